#pragma once
namespace seabed {
// Registers the ad kit's components and the simulated networks' overlay types.
void RegisterAdsTypes();
}  // namespace seabed
