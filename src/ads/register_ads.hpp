#pragma once
namespace seabed {
// Registers the ad kit's components.
void RegisterAdsTypes();
}  // namespace seabed
