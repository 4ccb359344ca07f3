#pragma once
namespace seabed {
// The component types of the menus, the rewarded-video payout entry, the delayed scene switch
// and the menu's outside services (calendar, toast panel).
void RegisterMenuTypes();
}  // namespace seabed
