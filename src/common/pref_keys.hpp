#pragma once
// Every key the game keeps in the preference store, in one place. Components name keys only
// through these constants and builders, never through string literals of their own.
#include <string>
#include <string_view>

namespace seabed {
class Preferences;
}

namespace seabed::keys {

inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view CurrentVehicle = "CurrentVehicle";
inline constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";
inline constexpr std::string_view GameEarnings = "GameEarnings";
inline constexpr std::string_view GameTime = "GameTime";
inline constexpr std::string_view CoinsMode = "CoinsMode";
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Controls = "Controls";
inline constexpr std::string_view QualityLevel = "QualityLevel";
// Driving options: the gas held for the player (0/1), the tilt that counts as straight ahead
// (accelerometer x in thousandths of g; absent until the player calibrates), the tilt
// sensitivity step (1 to 5) and whether the ghost of the best run is shown (0/1, default on).
inline constexpr std::string_view AutoAccelerate = "AutoAccelerate";
inline constexpr std::string_view TiltCentre = "TiltCentre";
inline constexpr std::string_view TiltSensitivity = "TiltSensitivity";
inline constexpr std::string_view Ghost = "Ghost";
inline constexpr std::string_view Video2Count = "Video2Count";
inline constexpr std::string_view Video3Count = "Video3Count";
inline constexpr std::string_view LastSavedTime = "LastSavedTime";
inline constexpr std::string_view ScreenshotNumber = "ssNo";
inline constexpr std::string_view AdsShow = "AdsShow";
inline constexpr std::string_view RewardedApproval = "a";
// The daily reward calendar: the last claimed day (1 to 7) and the local date of that claim.
inline constexpr std::string_view DailyRewardDay = "DailyRewardDay";
inline constexpr std::string_view DailyRewardLastDate = "DailyRewardLastDate";

inline constexpr int kAchievementCount = 7;
inline constexpr int kDefaultQualityLevel = 2;
inline constexpr int kDefaultTiltSensitivity = 3;
inline constexpr int kMaxTiltSensitivity = 5;

// "Vehicle" + index: the vehicle is owned when not 0 (vehicle 0 always is).
std::string Vehicle(int index);
// The best lap driven on a level, in milliseconds (absent until a lap is completed there).
std::string BestLap(int level);
// "Achievement" + n + "Available" / "Claimed".
std::string AchievementAvailable(int n);
std::string AchievementClaimed(int n);

// "GhostRun" + mode + "_" + level: the best run of that level and mode, kept for its ghost.
std::string GhostRun(int mode, int level);

// Vehicle 0 counts as owned whatever is stored.
bool IsVehicleOwned(const Preferences& prefs, int index);
// Raises "Achievement" n "Available" to 1, but only while it has not been claimed.
void RaiseAchievement(Preferences& prefs, int n);
// Adds to the stored coin balance at once; stops at the largest int instead of wrapping.
int AddCoins(Preferences& prefs, int amount);
// a + b without wrapping past the largest (or smallest) int.
int SaturatingAdd(int a, int b);

}  // namespace seabed::keys
