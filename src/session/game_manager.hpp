#pragma once
// The session manager of the gameplay scene: turns the stored mode, level and vehicle into a
// running mission (spawns, standings, finish, start lights), runs its clock, pause and scene
// changes, and settles its outcome with stars, coin counting and rewards.
#include <string>
#include <vector>

#include "outside/car/car_package.hpp"
#include "platform/ad_networks.hpp"
#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/material.hpp"
#include "platform/ref.hpp"
#include "platform/routine.hpp"
#include "platform/ui.hpp"
#include "race/ghost/ghost_run.hpp"
#include "race/position_manager.hpp"
#include "race/race_session.hpp"
#include "session/levels_info.hpp"
#include "session/track_info.hpp"

namespace seabed {

class InfoList;

class GameManager final : public RaceSession {
public:
    static inline Ref<GameManager> instance;

    static constexpr int kTimedRunSeconds = 150;
    static constexpr int kCoinsRunSeconds = 120;
    static constexpr int kCoinValue = 50;

    // Panels.
    Ref<GameObject> pausePanel, gameplayPanel, missionCompletePanel, missionFailPanel;
    // Vehicle, track and scenery.
    std::vector<Prefab> vehiclesPrefabs;
    Ref<Transform> vehcileStartPos;
    Ref<GameObject> bubbles;
    Ref<GameObject> coinsObj;
    Prefab coinsModePrefab;
    Ref<Transform> endPoint, endPointPositions, skyBox, fishesWaypoints;
    Vec3 pos{0};
    Ref<Material> arrowsMat, redLightsMat, greenLightsMat;
    Ref<KIV_Camera> kIV_Camera;
    Ref<TrackInfo> trackInfo;
    Ref<PositionManager> positionManager;
    std::vector<LevelsInfo> levelsInfo;
    Ref<GameObject> adsCallerEnd;
    Ref<GhostRun> ghost;  // the best run's ghost and the recording of this one
    // HUD.
    Ref<Text> countText, timerText, lapsText;
    Ref<GameObject> wrongWayText;
    Ref<Text> coinsTextGameplay;
    Ref<Image> nitroBar;
    Ref<Image> fadeCurtain;  // dips the view while the player's car is put back
    // Results.
    Ref<Text> coinsTextGameover, positionText, coinsEarnedText, levelCompleteRewardText,
        coinsTextGameComplete;
    std::vector<Ref<Image>> stars;
    std::string starYellow = "star_yellow", starGrey = "star_grey";

    // Run-time state.
    Ref<GameObject> vehicleObj;
    Ref<Transform> vehicleTransform;
    std::vector<Ref<KIV_CarController>> aiVehicles;
    int currentLevel = 0, currentVehicle = 0, currentMode = 0;
    int coins = 0, startCoins = 0;
    int totalLaps = 0, currentLap = 0;
    int timeLeft = 0;
    bool isGameOver = false;
    bool isPaused = false;
    int startTime = 0;
    RoutineHandle timerRoutine;
    std::string str;
    int coinsEarned = 0, levelReward = 0, levelEarning = 0;
    Vec3 velocity{0};
    Vec2 arrowMatOffset{0};
    std::string colonText = " : ";
    WaitForSeconds waitOneSecond{1};
    WaitForSeconds waitTemp{0.02f};
    // Shared by the three coin counts of the mission-complete routine.
    int counter = 0, inc = 0, temp = 0, totalCoins = 0;
    // The mission-complete panel's rewarded video pays once per mission.
    bool videoRewardPaid = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Flow.
    void Pause();
    void Resume();
    void Home();
    void Restart();
    void Next();
    void RespawnCar();
    // The race as the standings see it.
    Transform* checkPoints() const override;
    int lapsToRace() const override { return totalLaps; }
    bool isLapRace() const override { return currentMode == 1; }
    void ShowWrongWay(bool shown) override;
    void LapComplete() override;
    // Whether `car` may finish now: in a race only on its final lap with every checkpoint of
    // that lap but the one on the line passed in order (or all of them); elsewhere always.
    bool FinishCounts(const InfoList& car) const;
    // Results.
    void MissionComplete() override;
    void MissionFail(int reason);
    void CalculateGameTime();
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);
    void RewardUser();
    // The result panel's video reward: once per completed mission, the coins earned and the
    // level reward are paid again and shown doubled. Safe to call from any payout path.
    void PayRewardedVideo();

    // "m : s" without leading zeros.
    static std::string ClockText(int seconds, const std::string& colon);
    // "You Came at 1st Position"; no ordinal outside ranks 1 to 8.
    static std::string FinishingSentence(int rank);
    static int StarCount(int rank);

    InfoList* playerInfo() const;
    const LevelsInfo* currentLevelInfo() const;

    template <class V>
    void Reflect(V& v) {
        v.field("pausePanel", pausePanel);
        v.field("gameplayPanel", gameplayPanel);
        v.field("missionCompletePanel", missionCompletePanel);
        v.field("missionFailPanel", missionFailPanel);
        v.field("vehiclesPrefabs", vehiclesPrefabs);
        v.field("vehcileStartPos", vehcileStartPos);
        v.field("bubbles", bubbles);
        v.field("coinsObj", coinsObj);
        v.field("coinsModePrefab", coinsModePrefab);
        v.field("endPoint", endPoint);
        v.field("endPointPositions", endPointPositions);
        v.field("skyBox", skyBox);
        v.field("pos", pos);
        v.field("fishesWaypoints", fishesWaypoints);
        v.field("arrowsMat", arrowsMat);
        v.field("redLightsMat", redLightsMat);
        v.field("greenLightsMat", greenLightsMat);
        v.field("kIV_Camera", kIV_Camera);
        v.field("trackInfo", trackInfo);
        v.field("positionManager", positionManager);
        v.field("levelsInfo", levelsInfo);
        v.field("adsCallerEnd", adsCallerEnd);
        v.field("ghost", ghost);
        v.field("countText", countText);
        v.field("timerText", timerText);
        v.field("lapsText", lapsText);
        v.field("wrongWayText", wrongWayText);
        v.field("coinsTextGameplay", coinsTextGameplay);
        v.field("nitroBar", nitroBar);
        v.field("fadeCurtain", fadeCurtain);
        v.field("coinsTextGameover", coinsTextGameover);
        v.field("positionText", positionText);
        v.field("coinsEarnedText", coinsEarnedText);
        v.field("levelCompleteRewardText", levelCompleteRewardText);
        v.field("coinsTextGameComplete", coinsTextGameComplete);
        v.field("stars", stars);
        v.field("starYellow", starYellow);
        v.field("starGrey", starGrey);
        v.field("vehicleObj", vehicleObj);
        v.field("vehicleTransform", vehicleTransform);
        v.field("aiVehicles", aiVehicles);
        v.field("currentLevel", currentLevel);
        v.field("currentVehicle", currentVehicle);
        v.field("currentMode", currentMode);
        v.field("coins", coins);
        v.field("startCoins", startCoins);
        v.field("totalLaps", totalLaps);
        v.field("currentLap", currentLap);
        v.field("timeLeft", timeLeft);
        v.field("isGameOver", isGameOver);
        v.field("isPaused", isPaused);
        v.field("startTime", startTime);
        v.field("str", str);
        v.field("coinsEarned", coinsEarned);
        v.field("levelReward", levelReward);
        v.field("levelEarning", levelEarning);
        v.field("velocity", velocity);
        v.field("arrowMatOffset", arrowMatOffset);
        v.field("colonText", colonText);
        v.field("totalCoins", totalCoins);
        v.field("videoRewardPaid", videoRewardPaid);
        v.op("Pause", &GameManager::Pause);
        v.op("Resume", &GameManager::Resume);
        v.op("Home", &GameManager::Home);
        v.op("Restart", &GameManager::Restart);
        v.op("Next", &GameManager::Next);
        v.op("RespawnCar", &GameManager::RespawnCar);
        v.op("LapComplete", &GameManager::LapComplete);
        v.op("MissionComplete", &GameManager::MissionComplete);
        v.op("MissionFail", &GameManager::MissionFail);
        v.op("CalculateGameTime", &GameManager::CalculateGameTime);
        v.op("ShowRewardedAd", &GameManager::ShowRewardedAd);
        v.op("RewardUser", &GameManager::RewardUser);
        v.op("PayRewardedVideo", &GameManager::PayRewardedVideo);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("instance", instance);
    }

private:
    void SetUpRace(const LevelsInfo& level);
    void SetUpClockMode();
    void EngageAutopilot();
    // Offers this run to the ghost at the outcome: a race by its finishing time (only when
    // the car reached the finish), the timed runs by the coins picked up.
    void SettleGhost(bool finished);
    void ShowLapText();
    void ShowCount(const char* figure);
    // Leaves for `scene`; with the game-end placement, only once its probe has answered.
    void LeaveFor(const std::string& scene, bool gameEndPlacement);
    Routine LeaveWhenPlacementAnswered(std::string scene);
    static constexpr double kPlacementWaitCap = 2.0;
    Routine LightsAnim();
    Routine TimerRoutine();
    Routine MissionCompleteRoutine();
    Routine MissionFailRoutine();
    Routine CountCoins(Ref<Text> text, const char* prefix, int value);
    void ShowClock();
    void StopClock();
    // Halves the music under the results' stars, and puts it back exactly once, whether the
    // stars finish or the player leaves the panel (or the scene) first.
    void DuckMusic(bool duck);
    Ref<AudioSource> duckedMusic_;
    float musicBeforeDuck_ = 1;

    bool countsDone_ = false;  // the result counts have been shown and stored
    bool videoRewardPending_ = false;
};

}  // namespace seabed
