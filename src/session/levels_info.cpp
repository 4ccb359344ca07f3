/*
 * Loads one level record and then checks its fields against each other, reporting a mismatch under
 * the field to correct. The record is filled first because the checks compare the loaded values.
 */
#include "session/levels_info.hpp"

#include <cstdio>
#include <string>

namespace seabed {

namespace {
// Text beyond 159 characters is cut off, not overrun. A format with one %d leaves b unused, which
// printf formatting permits.
std::string Say(const char* format, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
}  // namespace

void ValueIO<LevelsInfo>::Read(const Value& j, LevelsInfo& level, LoadContext& ctx) {
    RecordIO<LevelsInfo>::Read(j, level, ctx);
    const int opponents = static_cast<int>(level.levelVehicles.size());
    const int routes = static_cast<int>(level.kIV_AIWaypointsContainer.size());
    if (level.totalVehicles < 1 || level.totalVehicles > LevelsInfo::kMaxCars)
        ctx.Fail("totalVehicles", Say("must be 1 to 8, got %d", level.totalVehicles));
    // totalVehicles includes the player's car, so 4 vehicles need exactly 3 templates.
    if (opponents != level.totalVehicles - 1)
        ctx.Fail("levelVehicles", Say("holds %d templates where totalVehicles needs %d", opponents,
                                      level.totalVehicles - 1));
    // Spare routes are accepted. This comes before the loop below, which indexes the routes by
    // opponent.
    if (routes < opponents)
        ctx.Fail("kIV_AIWaypointsContainer",
                 Say("holds %d routes for %d opponents", routes, opponents));
    if (level.laps < 1) ctx.Fail("laps", Say("must be at least 1, got %d", level.laps));
    for (int i = 0; i < opponents; ++i)
        if (!level.kIV_AIWaypointsContainer[static_cast<std::size_t>(i)])
            ctx.Fail("kIV_AIWaypointsContainer", Say("route %d is empty", i));
}

}  // namespace seabed
