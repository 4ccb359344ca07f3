#pragma once
// What a racer wants to see beside the lap and coin texts: the race clock from "Go", the
// current and best lap, the speed, the standings by name and a minimap with every car; at
// the end, the race time, the best lap and the finishing order on the result panels. Sits on
// the gameplay panel, which "Go" shows; the race-only parts are hidden in the other modes.
// The best lap of each level is kept in the store.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace seabed {

class InfoList;
class KIV_CarController;

class RaceHud final : public Component {
public:
    static constexpr int kMaxCars = 8;

    Ref<GameObject> raceOnly;  // clock, laps, standings and minimap: shown in a race only
    Ref<Text> clockText, lapText, speedText, standingsText;
    Ref<UiRect> minimap;
    std::vector<Ref<UiRect>> carDots;    // one per car, in set-up order (the player last)
    std::vector<Ref<UiRect>> trackDots;  // laid along the checkpoints at the start
    Ref<Text> resultTimeText, resultBestLapText, resultOrderText, failOrderText;
    Color playerDotColor{1, 0.8f, 0.1f, 1};
    // Shown with tilt steering: the marker slides along the bar as the phone is tilted.
    Ref<GameObject> tiltIndicator;
    Ref<UiRect> tiltMarker;
    float tiltTravel = 110;  // reference units from the centre at full lock

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // 83.456 s reads 1:23.45.
    static std::string FormatTime(double seconds);

    template <class V>
    void Reflect(V& v) {
        v.field("raceOnly", raceOnly);
        v.field("clockText", clockText);
        v.field("lapText", lapText);
        v.field("speedText", speedText);
        v.field("standingsText", standingsText);
        v.field("minimap", minimap);
        v.field("carDots", carDots);
        v.field("trackDots", trackDots);
        v.field("resultTimeText", resultTimeText);
        v.field("resultBestLapText", resultBestLapText);
        v.field("resultOrderText", resultOrderText);
        v.field("failOrderText", failOrderText);
        v.field("playerDotColor", playerDotColor);
        v.field("tiltIndicator", tiltIndicator);
        v.field("tiltMarker", tiltMarker);
        v.field("tiltTravel", tiltTravel);
        v.prop("raceTime", &RaceHud::raceTime);
        v.prop("bestLap", &RaceHud::bestLap);
    }

    double raceTime() const;
    double bestLap() const { return bestLap_; }

private:
    void Begin();
    void LayTrack();
    void ShowClockAndLaps(double now);
    void ShowStandings();
    void ShowMinimap();
    void LapDone(double lapSeconds);
    void Finish();
    Vec2 MapPoint(const Vec3& world) const;
    std::string Order() const;

    bool begun_ = false, finished_ = false, race_ = false;
    double startTime_ = 0, lapStart_ = 0, finishTime_ = 0;
    double bestLap_ = 0, storedBest_ = 0;  // 0: none yet
    int lapsSeen_ = 0;
    Vec2 mapMin_{0}, mapSize_{1};
    std::vector<Ref<InfoList>> cars_;       // set-up order, the player last
    std::vector<const InfoList*> carsNow_;  // cars_ as they stand this frame (kept: no allocation)
    std::string scratch_;                   // reused for the standings text
    int lastStandingsHash_ = -1;
    // The player's car as last looked up, and the speed its text shows.
    Ref<GameObject> carObject_;
    Ref<KIV_CarController> car_;
    Ref<InfoList> player_;
    long shownKmh_ = -1;
};

}  // namespace seabed
