/*
 * Runs the race display from a single start to a single finish. OnEnable calls Begin the first
 * time the panel appears, which fixes the start time, the car list and the minimap scale. Update
 * then follows the session each frame and closes a lap when the player's lap number rises. Finish
 * is reached from Update or OnDisable, whichever sees the game over first, and freezes the clock
 * before the result texts are written. The order of cars_ ties each car to its dot and its
 * standings digit, and race_ decides whether Update goes beyond speed and tilt.
 */
#include "session/race_hud.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/pref_keys.hpp"
#include "outside/car/car_package.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"
#include "race/info_list.hpp"
#include "race/position_manager.hpp"
#include "session/game_manager.hpp"
#include "session/track_info.hpp"

namespace seabed {

namespace {
// A text that is not set is skipped, so each label is optional.
void SetText(const Ref<Text>& text, const char* value) {
    if (Text* t = text.Get()) t->text.assign(value);  // keeps its buffer: no allocation
}

// The fallback is static because the function returns a reference that must outlive the call.
const std::string& NameOf(const InfoList& car) {
    static const std::string you = "You";
    return car.isPlayerCar || car.racerName.empty() ? you : car.racerName;
}
}  // namespace

namespace {
// "M:SS.hh" at `out`, nul-terminated; returns where the nul is. Needs 27 characters.
char* WriteTime(char* out, double seconds) {
    // Rounds once, before splitting, so the carry reaches the minutes: 59.996 s becomes 6000
    // hundredths and reads 1:00.00, not 0:60.00. Negative times read as zero.
    const long hundredths = std::lround(std::max(0.0, seconds) * 100.0);
    out = std::to_chars(out, out + 20, hundredths / 6000).ptr;
    const long secs = (hundredths / 100) % 60, rest = hundredths % 100;
    *out++ = ':';
    *out++ = static_cast<char>('0' + secs / 10);
    *out++ = static_cast<char>('0' + secs % 10);
    *out++ = '.';
    *out++ = static_cast<char>('0' + rest / 10);
    *out++ = static_cast<char>('0' + rest % 10);
    *out = '\0';
    return out;
}

// Adds no nul: the caller must end the text and leave enough room in the buffer.
char* Append(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }
}  // namespace

std::string RaceHud::FormatTime(double seconds) {
    char buf[32];
    WriteTime(buf, seconds);
    return buf;
}

// Zero before the start, running during the race, and fixed once finishTime_ is taken.
double RaceHud::raceTime() const {
    if (!begun_) return 0;
    return (finished_ ? finishTime_ : world().time().time) - startTime_;
}

void RaceHud::OnEnable() {
    // The gameplay panel appears at "Go" and again after each pause; the race begins once.
    if (!begun_) Begin();
}

void RaceHud::Begin() {
    begun_ = true;
    GameManager* session = GameManager::instance.Get();
    // Mode 1 alone is not enough: without a position manager there are no cars to list, and the
    // race-only group stays hidden.
    race_ = session && session->currentMode == 1 && session->positionManager;
    if (GameObject* group = raceOnly.Get()) group->SetActive(race_);
    if (GameObject* tilt = tiltIndicator.Get()) tilt->SetActive(KIV_Settings::useTiltSteering);
    startTime_ = lapStart_ = world().time().time;
    if (!race_) return;
    // Copies the order as it stands now; the manager's list is read again later for the ranking,
    // while this one stays put.
    for (const CarPos& entry : session->positionManager->listOfCars)
        if (entry.infoList) cars_.push_back(entry.infoList);
    // Stored in whole milliseconds, so 83456 is 83.456 s; zero or less means no best lap yet.
    const int stored = world().prefs().GetInt(keys::BestLap(session->currentLevel), 0);
    storedBest_ = stored > 0 ? stored / 1000.0 : 0.0;
    for (std::size_t i = 0; i < carDots.size(); ++i) {
        GameObject* dot = carDots[i] ? &carDots[i]->gameObject() : nullptr;
        if (!dot) continue;
        // Dots beyond the number of cars are hidden: 5 cars with 8 dots leave the last three off.
        dot->SetActive(i < cars_.size());
        if (i < cars_.size() && cars_[i]->isPlayerCar)
            if (Image* image = dot->GetComponent<Image>()) image->color = playerDotColor;
    }
    LayTrack();
}

void RaceHud::LayTrack() {
    GameManager* session = GameManager::instance.Get();
    const Transform* points =
        session && session->trackInfo ? session->trackInfo->checkPoints.Get() : nullptr;
    const int n = points ? points->childCount() : 0;
    if (n < 2 || !minimap) return;
    // Starts inside out so that the first checkpoint sets both corners. The y of these vectors
    // holds the world's z.
    Vec2 lo{1e9f}, hi{-1e9f};
    for (int i = 0; i < n; ++i) {
        const Vec3 p = points->GetChild(i)->position();
        lo = glm::min(lo, Vec2(p.x, p.z));
        hi = glm::max(hi, Vec2(p.x, p.z));
    }
    // One scale for both axes keeps the circuit's shape; a margin keeps dots inside.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * 1.15f + 1.0f;
    // Centres a square on the circuit: checkpoints spanning 200 by 100 give an extent of 231 on
    // both axes. The added 1 keeps it above zero for the division in MapPoint.
    mapMin_ = (lo + hi) * 0.5f - Vec2(extent * 0.5f);
    mapSize_ = Vec2(extent);
    for (std::size_t k = 0; k < trackDots.size(); ++k) {
        if (!trackDots[k]) continue;
        // Spreads the dots evenly by checkpoint number, not by distance. With 10 checkpoints and
        // 40 dots, dot 6 is at 1.5, halfway between checkpoints 1 and 2; the modulo below joins
        // the last one to the first.
        const float at = static_cast<float>(k) * n / static_cast<float>(trackDots.size());
        const int i = static_cast<int>(at);
        const Vec3 a = points->GetChild(i % n)->position();
        const Vec3 b = points->GetChild((i + 1) % n)->position();
        const Vec3 p = a + (b - a) * (at - static_cast<float>(i));
        trackDots[k]->anchoredPosition = MapPoint(p);
    }
}

Vec2 RaceHud::MapPoint(const Vec3& world) const {
    const UiRect* area = minimap.Get();
    if (!area) return Vec2(0);
    const Vec2 size = area->sizeDelta;
    // Gives the offset from the middle of the map, -0.5 to 0.5 across the mapped square.
    const Vec2 f = (Vec2(world.x, world.z) - mapMin_) / mapSize_ - Vec2(0.5f);
    // North (+z) is up on the map; +x runs to the right as seen from above.
    return Vec2(-f.x * size.x, f.y * size.y);
}

void RaceHud::OnDisable() {
    // The mission's outcome hides the panel (a failure at once): settle the race now.
    const GameManager* session = GameManager::instance.Get();
    // A pause also hides the panel, but without isGameOver the race stays open.
    if (begun_ && !finished_ && session && session->isGameOver) Finish();
}

void RaceHud::Update() {
    GameManager* session = GameManager::instance.Get();
    if (!session) return;
    // Comes before now is chosen, so the closing frame already shows the frozen time.
    if (!finished_ && session->isGameOver) Finish();
    const double now = finished_ ? finishTime_ : world().time().time;
    if (session->vehicleObj.Get() != carObject_.Get()) {
        // A new car to show: its parts are looked up once, not every frame.
        GameObject* object = session->vehicleObj.Get();
        carObject_ = object;
        car_ = object ? object->GetComponent<KIV_CarController>() : nullptr;
        player_ = session->playerInfo();
        // No standing car shows -1, so even 0 km/h is written for the new car.
        shownKmh_ = -1;
    }
    if (const KIV_CarController* car = car_.Get()) {
        // Metres per second to km/h: 25 gives 90. The text is touched only when the rounded figure
        // changes.
        const long kmh = std::lround(car->speed() * 3.6f);
        if (kmh != shownKmh_) {
            shownKmh_ = kmh;
            char buf[32];
            *Append(std::to_chars(buf, buf + 20, kmh).ptr, " km/h") = '\0';
            SetText(speedText, buf);
        }
        if (UiRect* marker = tiltMarker.Get())
            marker->anchoredPosition.x = std::clamp(car->steerInput, -1.0f, 1.0f) * tiltTravel;
    }
    if (!race_) return;
    const InfoList* player = player_.Get();
    // The new lap starts at the same now that closed the old one, so no time falls between laps.
    if (player && !finished_ && player->lapNo > lapsSeen_) {
        lapsSeen_ = player->lapNo;
        LapDone(now - lapStart_);
        lapStart_ = now;
    }
    ShowClockAndLaps(now);
    ShowStandings();
    ShowMinimap();
}

// Keeps two records: bestLap_ for this race and storedBest_ across races. Only an improvement on
// the second is written to the store.
void RaceHud::LapDone(double lapSeconds) {
    if (lapSeconds <= 0) return;
    if (bestLap_ <= 0 || lapSeconds < bestLap_) bestLap_ = lapSeconds;
    if (storedBest_ <= 0 || lapSeconds < storedBest_) {
        storedBest_ = lapSeconds;
        if (const GameManager* session = GameManager::instance.Get())
            world().prefs().SetInt(keys::BestLap(session->currentLevel),
                                   static_cast<int>(std::lround(lapSeconds * 1000.0)));
    }
}

void RaceHud::ShowClockAndLaps(double now) {
    // Written by hand into one buffer: these change every frame.
    char buf[96];
    WriteTime(buf, now - startTime_);
    SetText(clockText, buf);
    // end points at the nul, which the "Best" part overwrites; without a best lap that nul ends
    // the text.
    char* end = WriteTime(Append(buf, "Lap "), now - lapStart_);
    if (storedBest_ > 0) WriteTime(Append(end, "   Best "), storedBest_);
    SetText(lapText, buf);
}

void RaceHud::ShowStandings() {
    const GameManager* session = GameManager::instance.Get();
    const PositionManager* ranking = session ? session->positionManager.Get() : nullptr;
    if (!ranking) return;
    // Rebuilt only when the order changes, not every frame. Each car is looked up once, then
    // matched by address.
    carsNow_.clear();
    for (const Ref<InfoList>& car : cars_) carsNow_.push_back(car.Get());
    int hash = 0;
    for (const CarPos& entry : ranking->listOfCars) {
        const auto at = std::find(carsNow_.begin(), carsNow_.end(), entry.infoList.Get());
        // Packs the order into base-9 digits, each a car's place in cars_ plus one. Cars 2, 0, 1
        // give 3, then 28, then 254, while 0, 1, 2 give 102. An empty list gives 0, which still
        // differs from the initial -1.
        hash = hash * 9 + static_cast<int>(at - carsNow_.begin()) + 1;
    }
    if (hash == lastStandingsHash_) return;
    lastStandingsHash_ = hash;
    if (Text* t = standingsText.Get()) t->text = Order();
}

std::string RaceHud::Order() const {
    const GameManager* session = GameManager::instance.Get();
    const PositionManager* ranking = session ? session->positionManager.Get() : nullptr;
    std::string out;
    if (!ranking) return out;
    int place = 0;
    for (const CarPos& entry : ranking->listOfCars) {
        const InfoList* car = entry.infoList.Get();
        // Cars that are gone take no place number, so the places stay consecutive.
        if (!car) continue;
        if (!out.empty()) out += '\n';
        out += std::to_string(++place) + "  " + NameOf(*car);
    }
    return out;
}

void RaceHud::ShowMinimap() {
    for (std::size_t i = 0; i < cars_.size() && i < carDots.size(); ++i) {
        const InfoList* car = cars_[i].Get();
        UiRect* dot = carDots[i].Get();
        // A car that is gone leaves its dot where it last was.
        if (car && dot) dot->anchoredPosition = MapPoint(car->transform().position());
    }
}

void RaceHud::Finish() {
    // Set first together with the time, because raceTime() below reads both and the callers use
    // the flag to finish only once.
    finished_ = true;
    finishTime_ = world().time().time;
    GameManager* session = GameManager::instance.Get();
    if (!race_ || !session) return;
    // The last lap ends at the finish line, which settles the race before the checkpoint
    // chain can count it.
    // Only a lap driven most of the way round counts (a developer key can end a race at once).
    const InfoList* player = session->playerInfo();
    // In a 3-lap race with 12 checkpoints, two laps must have been seen and at least 6 triggers
    // counted. The minimum of 1 still asks for some progress on very short chains.
    const bool lastLapDriven = player && lapsSeen_ == session->totalLaps - 1 &&
                               player->triggerCount >= std::max(1, player->totalCheckPoints / 2);
    if (lastLapDriven) LapDone(finishTime_ - lapStart_);
    const std::string order = "Finishing order\n" + Order();
    if (Text* t = resultOrderText.Get()) t->text = order;
    if (Text* t = failOrderText.Get()) t->text = order;
    if (Text* t = resultTimeText.Get()) t->text = "Race time: " + FormatTime(raceTime());
    // LapDone lowers storedBest_ to a new record, so the two being equal marks one; a stored 80.0
    // s against a best of 81.2 s gets no mark.
    if (Text* t = resultBestLapText.Get())
        t->text = bestLap_ > 0 ? "Best lap: " + FormatTime(bestLap_) +
                                     (bestLap_ <= storedBest_ + 1e-6 ? "  (record)" : "")
                               : "Best lap: -";
}

}  // namespace seabed
