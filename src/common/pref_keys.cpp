/*
 * Builds the numbered preference keys and applies the rules for ownership, achievements and coins
 * on top of the store. The coin balance is read, summed with saturation and written back in one
 * call.
 */
#include "common/pref_keys.hpp"

#include <limits>

#include "platform/preferences.hpp"

namespace seabed::keys {

std::string Vehicle(int index) { return "Vehicle" + std::to_string(index); }
std::string BestLap(int level) { return "BestLap" + std::to_string(level); }

std::string AchievementAvailable(int n) { return "Achievement" + std::to_string(n) + "Available"; }

std::string AchievementClaimed(int n) { return "Achievement" + std::to_string(n) + "Claimed"; }

std::string GhostRun(int mode, int level) {
    // The underscore keeps the two numbers apart: mode 1 with level 12 gives "GhostRun1_12", mode
    // 11 with level 2 gives "GhostRun11_2".
    return "GhostRun" + std::to_string(mode) + "_" + std::to_string(level);
}

bool IsVehicleOwned(const Preferences& prefs, int index) {
    return index == 0 || prefs.GetInt(Vehicle(index)) != 0;
}

void RaiseAchievement(Preferences& prefs, int n) {
    if (prefs.GetInt(AchievementClaimed(n)) == 0) prefs.SetInt(AchievementAvailable(n), 1);
}

int SaturatingAdd(int a, int b) {
    // Summed in the wider type because overflowing an int is undefined. 2147483647 + 1 is held
    // exactly here and then cut back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int AddCoins(Preferences& prefs, int amount) {
    const int total = SaturatingAdd(prefs.GetInt(Coins), amount);
    prefs.SetInt(Coins, total);
    return total;
}

}  // namespace seabed::keys
