/*
 * Builds a mission from the stored mode, level and vehicle and runs it until its outcome or a
 * scene change. Awake() brings the stored choices into range, spawns the player's car, then sets
 * up either a lap race or a run against the clock. LightsAnim() counts down and releases the
 * opponents, while in clock runs TimerRoutine() counts timeLeft down and ends in MissionFail().
 * The methods share currentMode, currentLevel and vehicleObj, and isGameOver marks a mission that
 * is already settled.
 */
#include "session/game_manager.hpp"

#include <algorithm>
#include <string>

#include "ads/ads_caller_vesk.hpp"
#include "ads/data_vesk.hpp"
#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "platform/app.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"
#include "race/info_list.hpp"
#include "race/track/circuit_info.hpp"
#include "session/count_pulse.hpp"
#include "settings/stored_settings.hpp"

namespace seabed {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the text's whole game object, not just the text component.
void SetObjectActive(const Ref<Text>& text, bool active) {
    if (text) text->gameObject().SetActive(active);
}

void SetLightColours(const Ref<Material>& red, const Color& r, const Ref<Material>& green,
                     const Color& g) {
    if (red) red->SetColor("_Color", r);
    if (green) green->SetColor("_Color", g);
}

}  // namespace

// With the default separator, 150 seconds gives "2 : 30" and 65 gives "1 : 5".
std::string GameManager::ClockText(int seconds, const std::string& colon) {
    return std::to_string(seconds / 60) + colon + std::to_string(seconds % 60);
}

// Null when the car could not be spawned or carries no InfoList, so callers have to check.
InfoList* GameManager::playerInfo() const {
    return vehicleObj ? vehicleObj->GetComponent<InfoList>() : nullptr;
}

// Null for an index outside levelsInfo; with an empty list even level 0 gives null.
const LevelsInfo* GameManager::currentLevelInfo() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelsInfo.size())) return nullptr;
    return &levelsInfo[static_cast<std::size_t>(currentLevel)];
}

// The order matters: the car has to exist before SetUpRace() or SetUpClockMode(), which both reach
// it through playerInfo(), and before the ghost, the camera and the autopilot are given it.
void GameManager::Awake() {
    World& w = world();
    Preferences& prefs = w.prefs();
    w.app().sleepTimeout = App::kSleepNever;
    instance = this;
    RaceSession::current = this;
    // Home() and Restart() leave from the pause panel without undoing the scale of 0 that Pause()
    // set, so each session starts by putting it back to 1.
    w.time().timeScale = 1;
    // The hook holds no pointer to this object. It asks instance when it is called and does
    // nothing if that is empty.
    Data_Vesk::scenePayout = [](World&) {
        if (GameManager* session = instance.Get()) session->PayRewardedVideo();
    };

    currentLevel = prefs.GetInt(keys::CurrentLevel);
    currentVehicle = prefs.GetInt(keys::CurrentVehicle);
    currentMode = prefs.GetInt(keys::Mode);
    // startCoins keeps the opening balance; coins - startCoins is later taken as the earnings of
    // this run.
    startCoins = coins = prefs.GetInt(keys::Coins);
    // Quality, sound, steering scheme and driving options hold from the first frame, whatever
    // scene ran before (or none: a race started straight from the command line).
    ApplyStoredSettings(w);
    // Stale or foreign stores must not stop the scene: play the first vehicle or level.
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(vehiclesPrefabs.size())) {
        log::Error("GameManager: no vehicle {} in vehiclesPrefabs, driving vehicle 0",
                   currentVehicle);
        currentVehicle = 0;
    }
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelsInfo.size())) {
        // As the track link does: the nearest level there is, so circuit and records agree.
        const int nearest =
            currentLevel < 0 ? 0 : std::max(0, static_cast<int>(levelsInfo.size()) - 1);
        log::Error("GameManager: no level {} in levelsInfo, playing level {}", currentLevel,
                   nearest);
        currentLevel = nearest;
    }

    // The level's circuit brings its own coins, coin layout and fish; the scene's are the
    // fallback for scenes without circuit templates.
    if (const CircuitInfo* circuit = CircuitInfo::Current()) {
        if (circuit->coins) {
            // Hidden while coinsObj still points at the scene's coins; after the next line the
            // handle means the circuit's set, which the set-up methods then show or hide.
            SetActive(coinsObj, false);
            coinsObj = circuit->coins;
        }
        if (!circuit->coinsModeLayout.Empty()) coinsModePrefab = circuit->coinsModeLayout;
        if (circuit->fishWaypoints) fishesWaypoints = circuit->fishWaypoints;
    }

    if (!vehiclesPrefabs.empty()) {
        const Vec3 at = vehcileStartPos ? vehcileStartPos->position() : Vec3(0);
        const Quat rot = vehcileStartPos ? vehcileStartPos->rotation() : Quat(1, 0, 0, 0);
        vehicleObj =
            w.Instantiate(vehiclesPrefabs[static_cast<std::size_t>(currentVehicle)], at, rot);
    }
    if (vehicleObj)
        vehicleTransform = &vehicleObj->transform();
    else
        log::Error("GameManager: the player's vehicle could not be spawned");

    if (bubbles && vehicleTransform) {
        // As a child of the car the bubbles travel with it, 15 units up its own y axis.
        bubbles->transform().SetParent(vehicleTransform.Get(), false);
        bubbles->transform().localPosition = Vec3(0, 15, 0);
    }
    if (coinsTextGameplay) coinsTextGameplay->text = std::to_string(coins);

    const LevelsInfo* level = currentLevelInfo();
    // A race needs a level record. Without one the clock set-up runs, and as currentMode is not 0
    // there, it takes the coin layout and kCoinsRunSeconds.
    if (currentMode == 1 && level)
        SetUpRace(*level);
    else
        SetUpClockMode();

    // The ghost knows three modes: 0 and 1 pass unchanged and any other value becomes 2. It is
    // enabled unless the stored setting is 0.
    if (ghost)
        ghost->Begin(vehicleObj.Get(), currentMode == 0 || currentMode == 1 ? currentMode : 2,
                     currentLevel, prefs.GetInt(keys::Ghost, 1) != 0);
    // Whole seconds; CalculateGameTime() measures play time from here and moves the mark on.
    startTime = static_cast<int>(w.time().time);
    StartCoroutine(LightsAnim());
    if (kIV_Camera && vehicleTransform) kIV_Camera->SetTarget(vehicleTransform.Get());
    // The car is spawned at run time, so the scene's nitro bar, curtain and camera are handed to
    // it here.
    if (auto* car = vehicleObj ? vehicleObj->GetComponent<KIV_CarController>() : nullptr) {
        car->nitroBar = nitroBar;
        car->fadeCurtain = fadeCurtain;
        car->followCamera = kIV_Camera;
    }
    if (w.app().autopilot) EngageAutopilot();
}

// totalVehicles counts the player too and must be at least 1: a value of 4 gives three opponent
// slots in aiVehicles and four expected standings entries. levelVehicles should hold no more than
// totalVehicles - 1 templates, since LightsAnim() releases only cars that have a slot.
void GameManager::SetUpRace(const LevelsInfo& level) {
    World& w = world();
    SetActive(coinsObj, true);
    if (positionManager) {
        positionManager->listOfCars.clear();
        positionManager->listOfCars.reserve(static_cast<std::size_t>(level.totalVehicles));
    }
    aiVehicles.assign(static_cast<std::size_t>(level.totalVehicles - 1), nullptr);
    for (std::size_t i = 0; i < level.levelVehicles.size(); ++i) {
        GameObject* car = w.Instantiate(level.levelVehicles[i]);
        // A failed spawn leaves its slot null, which LightsAnim() skips; the other cars keep the
        // slot and route of their own index.
        if (!car) {
            log::Error("GameManager: opponent template {} could not be spawned",
                       level.levelVehicles[i].name);
            continue;
        }
        if (positionManager) {
            CarPos entry;
            entry.infoList = car->GetComponent<InfoList>();
            positionManager->listOfCars.push_back(entry);
        }
        // The route is assigned before ResetRoute(), the same order EngageAutopilot() keeps. An
        // opponent with no route at its index keeps whatever container its template brought.
        if (auto* driver = car->GetComponent<KIV_AIController>()) {
            if (i < level.kIV_AIWaypointsContainer.size())
                driver->waypointsContainer = level.kIV_AIWaypointsContainer[i];
            driver->ResetRoute();
        }
        if (auto* controller = car->GetComponent<KIV_CarController>()) {
            // Opponents stand still during the countdown; LightsAnim() turns this back on at "Go".
            controller->controlEnabled = false;
            if (i < aiVehicles.size()) aiVehicles[i] = controller;
        }
    }
    // The player joins the standings last, behind the opponents that spawned.
    if (positionManager) {
        CarPos player;
        player.infoList = playerInfo();
        positionManager->listOfCars.push_back(player);
    }
    currentLap = 0;
    totalLaps = level.laps;
    ShowLapText();
    if (timerText && timerText->transform().parent())
        timerText->transform().parent()->gameObject().SetActive(false);
    if (endPoint) {
        // A level without its own marker leaves the finish where the scene placed it.
        if (endPointPositions && currentLevel < endPointPositions->childCount()) {
            const Transform* at = endPointPositions->GetChild(currentLevel);
            endPoint->SetPosition(at->position());
            endPoint->SetRotation(at->rotation());
        }
        // The finish only counts on the last lap; it appears when that lap begins.
        endPoint->gameObject().SetActive(totalLaps <= 1);
    }
    SetObjectActive(lapsText, true);
}

// Sets up the modes without laps: hides the lap text, finish and standings, picks the coins and
// the time for the mode, and starts the clock. Mode 0 uses the normal coins, other modes the
// special layout.
void GameManager::SetUpClockMode() {
    World& w = world();
    if (currentMode == 0) {
        SetActive(coinsObj, true);
        timeLeft = kTimedRunSeconds;
    } else {
        SetActive(coinsObj, false);
        // An empty prefab means there is no layout to spawn and is passed over silently; only a
        // failed spawn is logged.
        if (!coinsModePrefab.Empty() && !w.Instantiate(coinsModePrefab))
            log::Error("GameManager: the coin layout {} could not be spawned",
                       coinsModePrefab.name);
        timeLeft = kCoinsRunSeconds;
    }
    SetObjectActive(lapsText, false);
    if (endPoint) endPoint->gameObject().SetActive(false);
    if (positionManager) w.Destroy(positionManager.Get());
    // Cleared by hand so that nothing later in this class reaches the component just given up.
    positionManager.Reset();
    if (InfoList* info = playerInfo()) info->SetLabelVisible(false);
    if (timerText && timerText->transform().parent())
        timerText->transform().parent()->gameObject().SetActive(true);
    // The handle is kept so that StopClock() can end the countdown when the mission is settled
    // early.
    timerRoutine = StartCoroutine(TimerRoutine());
}

// Takes the level's first route, or failing that whichever container the scene search returns. A
// driver already on the car is reused, so the car does not end up with two.
void GameManager::EngageAutopilot() {
    if (!vehicleObj) return;
    KIV_AIWaypointsContainer* route = nullptr;
    if (const LevelsInfo* level = currentLevelInfo();
        level && !level->kIV_AIWaypointsContainer.empty())
        route = level->kIV_AIWaypointsContainer.front().Get();
    if (!route) route = world().FindObjectOfType<KIV_AIWaypointsContainer>();
    if (!route) {
        log::Error("GameManager: autopilot has no waypoint container to follow");
        return;
    }
    KIV_AIController* driver = vehicleObj->GetComponent<KIV_AIController>();
    if (!driver) driver = vehicleObj->AddComponent<KIV_AIController>();
    driver->waypointsContainer = route;
    driver->ResetRoute();
    log::Info("GameManager: autopilot drives the player's vehicle");
}

// currentLap counts finished laps from 0, hence the + 1: after one of three laps the text reads
// "Lap 2 / 3".
void GameManager::ShowLapText() {
    if (lapsText)
        lapsText->text =
            "Lap " + std::to_string(currentLap + 1) + " / " + std::to_string(totalLaps);
}

void GameManager::ShowCount(const char* figure) {
    if (!countText) return;
    countText->text = figure;
    // The pulse is optional; without the component the figure simply changes.
    if (auto* pulse = countText->gameObject().GetComponent<CountPulse>()) pulse->Restart();
}

// Counting from the start, "3", "2" and "1" appear at 0, 1 and 2 seconds, the long beep sounds at
// 3, "Go" releases the race at 3.5 and the figure disappears at 5.
Routine GameManager::LightsAnim() {
    SetLightColours(redLightsMat, {1, 0, 0, 1}, greenLightsMat, {0, 0.2f, 0, 1});
    ShowCount("3");
    PlaySound(&SoundManager::bipClip);
    co_await waitOneSecond;
    ShowCount("2");
    PlaySound(&SoundManager::bipClip);
    co_await waitOneSecond;
    ShowCount("1");
    PlaySound(&SoundManager::bipClip);
    co_await waitOneSecond;
    PlaySound(&SoundManager::beepClip);
    co_await WaitForSeconds{0.5f};
    ShowCount("Go");
    SetLightColours(redLightsMat, {0.5f, 0, 0, 1}, greenLightsMat, {0, 1, 0, 1});
    SetActive(gameplayPanel, true);
    if (currentMode == 1)
        for (auto& car : aiVehicles)
            if (car) car->controlEnabled = true;
    co_await WaitForSeconds{1.5f};
    SetObjectActive(countText, false);
}

void GameManager::ShowClock() {
    if (timerText) timerText->text = ClockText(timeLeft, colonText);
}

// The first value is shown, held for a second, and shown again as the loop begins, so a timeLeft
// of 150 lasts about 151 seconds. The last value drawn is one second, as the loop ends when
// timeLeft reaches 0.
Routine GameManager::TimerRoutine() {
    co_await NextFrame{};
    ShowClock();
    co_await waitOneSecond;
    while (timeLeft > 0) {
        ShowClock();
        co_await waitOneSecond;
        --timeLeft;
    }
    // Cleared before MissionFail(), which calls StopClock(): with the handle still set, this
    // routine would be asked to stop itself while running.
    timerRoutine = {};
    if (!isGameOver) MissionFail(1);
}

// With no clock running, as in a race or after an earlier call, the handle is empty and nothing is
// stopped.
void GameManager::StopClock() {
    if (timerRoutine) StopCoroutine(timerRoutine);
    timerRoutine = {};
}

void GameManager::Update() {
    World& w = world();
    arrowMatOffset.x += w.time().deltaTime;
    if (arrowsMat) arrowsMat->SetTextureOffset("_MainTex", {arrowMatOffset.x, 0});
    if (skyBox && vehicleTransform) {
        const Vec3 at = vehicleTransform->position();
        // Only x and z follow the car; the height stays at the configured pos.y, so the sky does
        // not bob with the terrain.
        pos.x = at.x;
        pos.z = at.z;
        skyBox->SetPosition(pos);
    }
    // P and O end the mission from the keyboard. P still goes through the rank check in
    // MissionComplete(), so it can end in a failure.
    if (w.input().GetKeyDown(Key::P))
        MissionComplete();
    else if (w.input().GetKeyDown(Key::O))
        MissionFail(1);
}

void GameManager::OnDestroy() {
    CalculateGameTime();
    // Puts the music back if the scene ends while the result stars are still appearing.
    DuckMusic(false);
    // A newer session may already have installed its own hook in Awake(). The hook is cleared only
    // when instance is this object or empty, so that one survives.
    if (instance.Get() == this || !instance) Data_Vesk::scenePayout = nullptr;
}

void GameManager::Pause() {
    world().time().timeScale = 0;
    isPaused = true;
    SetActive(pausePanel, true);
    SetActive(gameplayPanel, false);
    if (vehicleObj) {
        // The velocity is read before the car is deactivated, and Resume() gives it back only
        // after reactivating the car, so the car goes on at the speed it had.
        if (auto* body = vehicleObj->GetComponent<Rigidbody>()) velocity = body->velocity();
        vehicleObj->SetActive(false);
    }
    PlaySound(&SoundManager::buttonClickClip);
}

void GameManager::Resume() {
    world().time().timeScale = 1;
    isPaused = false;
    SetActive(pausePanel, false);
    SetActive(gameplayPanel, true);
    PlaySound(&SoundManager::buttonClickClip);
    if (vehicleObj) {
        vehicleObj->SetActive(true);
        if (auto* body = vehicleObj->GetComponent<Rigidbody>()) body->SetVelocity(velocity);
    }
}

// Leaving from the pause panel skips the game-end placement; leaving from anywhere else, such as a
// result panel, asks for it. Restart() follows the same rule.
void GameManager::Home() {
    LeaveFor("home", !isPaused);
    PlaySound(&SoundManager::buttonClickClip);
}

void GameManager::Restart() {
    LeaveFor(world().activeSceneName(), !isPaused);
    PlaySound(&SoundManager::buttonClickClip);
}

void GameManager::LeaveFor(const std::string& scene, bool gameEndPlacement) {
    // Activated before awaitingProbe() is read below, so that a probe started by the activation is
    // noticed.
    if (gameEndPlacement) SetActive(adsCallerEnd, true);
    const AdsCaller_Vesk* placement =
        gameEndPlacement && adsCallerEnd ? adsCallerEnd->GetComponent<AdsCaller_Vesk>() : nullptr;
    if (placement && placement->awaitingProbe())
        StartCoroutine(LeaveWhenPlacementAnswered(scene));
    else
        world().LoadScene(scene);
}

// The scene name is taken by value because the coroutine runs on after LeaveFor() has returned,
// when a reference could be dangling.
Routine GameManager::LeaveWhenPlacementAnswered(std::string scene) {
    // The placement and the probe it asked belong to this scene: leaving before the probe's
    // answer (a ping takes a few frames) would drop the game-end placement. The probe answers
    // within its timeout of real time; the cap only guards against a probe that never does.
    const double giveUpAt = world().time().unscaledTime + kPlacementWaitCap;
    const WaitForEndOfFrame endOfFrame;
    while (world().time().unscaledTime < giveUpAt) {
        // Looked up again each frame, as the object may disappear during the wait; in that case
        // the scene changes at once.
        const AdsCaller_Vesk* placement =
            adsCallerEnd ? adsCallerEnd->GetComponent<AdsCaller_Vesk>() : nullptr;
        if (!placement || !placement->awaitingProbe()) break;
        co_await endOfFrame;
    }
    world().LoadScene(scene);
}

// The new level is stored before the scene reloads, because Awake() reads it back from the
// preferences. On the last level the index stays put and that level is played again.
void GameManager::Next() {
    if (currentLevel < static_cast<int>(levelsInfo.size()) - 1) {
        ++currentLevel;
        world().prefs().SetInt(keys::CurrentLevel, currentLevel);
    }
    world().LoadScene(world().activeSceneName());
    PlaySound(&SoundManager::buttonClickClip);
}

void GameManager::RespawnCar() {
    if (!vehicleObj) return;
    if (auto* controller = vehicleObj->GetComponent<KIV_CarController>()) controller->Respawn();
}

Transform* GameManager::checkPoints() const {
    return trackInfo ? trackInfo->checkPoints.Get() : nullptr;
}

void GameManager::ShowWrongWay(bool shown) {
    if (wrongWayText) wrongWayText->SetActive(shown);
}

// With 3 laps and 10 checkpoints, a car with lapNo 2 may finish once triggerCount reaches 9; with
// lapNo 3 it may finish whatever the count.
bool GameManager::FinishCounts(const InfoList& car) const {
    if (currentMode != 1) return true;
    if (car.lapNo >= totalLaps) return true;
    return car.lapNo == totalLaps - 1 && car.triggerCount >= car.totalCheckPoints - 1;
}

// In a race of 3 laps the finish appears on the second call, when currentLap becomes 2 and 2 + 1
// reaches totalLaps. A race of one lap has it from SetUpRace().
void GameManager::LapComplete() {
    ++currentLap;
    ShowLapText();
    if (currentMode == 1 && currentLap + 1 >= totalLaps && endPoint)
        endPoint->gameObject().SetActive(true);
}

}  // namespace seabed
