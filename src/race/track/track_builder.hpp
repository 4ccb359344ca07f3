#pragma once
// TrackBuilder: makes a whole circuit from a closed curve of control points when created - the
// road ribbon with kerbs ("Road"), grass verges ("Grass"), low barriers at the verges' outer
// edges ("Barrier") that hold a car running wide on the track, the sea floor ("Sand"), a static
// mesh collider for each, checkpoint triggers ("CheckPoint") in lap order under one container, and
// waypoint chains (AINode children of an AIPath) for each lane. Build is idempotent; Rebuild
// throws the generated objects away and starts again.
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/mesh.hpp"
#include "platform/transform.hpp"
#include "race/track/track_meshes.hpp"
#include "race/track/track_spline.hpp"

namespace seabed {

class LoadContext;

class TrackBuilder final : public Component {
public:
    // What one circuit may ask for. Every generated object and sample costs time at load and
    // memory for the whole race, so content beyond these is refused, not slowly built.
    static constexpr std::size_t kMaxControlPoints = 1024;
    static constexpr float kMaxExtent = 10000;  // metres from the track's origin, any axis
    static constexpr int kMaxCheckpoints = 256;
    static constexpr int kMaxWaypoints = 4096;  // per lane
    static constexpr int kMaxSamples = 100000;  // of the centre line
    static constexpr std::size_t kMaxLanes = 16;

    std::vector<Vec3> controlPoints;  // track-local, driven in this order
    float roadWidth = 12;
    float kerbWidth = 1;
    float vergeWidth = 6;
    float barrierHeight = 1.5f;  // 0 leaves the verges open to the sea floor
    int checkpointCount = 8;
    float waypointSpacing = 12;
    std::vector<float> laneOffsets{0};  // metres right of the centre line, one chain each
    float sampleSpacing = 2;
    float floorMargin = 400;
    int floorCells = 24;
    float startDistance = 30;     // the grid's front row, metres past the start/finish line
    float brakeTurnDegrees = 25;  // waypoints at sharper turns than this (over 20 m) are braking
    std::string roadTag = "Road";
    std::string vergeTag = "Grass";
    std::string barrierTag = "Barrier";
    std::string floorTag = "Sand";
    std::string checkpointTag = "CheckPoint";
    // The materials the surfaces are drawn with, so each circuit can colour its own.
    std::string roadMaterial = "TrackRoad";
    std::string vergeMaterial = "TrackVerge";
    std::string barrierMaterial = "TrackBarrier";
    std::string floorMaterial = "TrackFloor";
    Color vergeColor{0.25f, 0.55f, 0.3f, 1};    // sea grass by default
    Color barrierColor{0.45f, 0.42f, 0.4f, 1};  // weathered stone
    Color floorColor{0.76f, 0.7f, 0.5f, 1};     // pale sand

    // Refuses content beyond the limits above (naming the field).
    void CheckLoaded(LoadContext& ctx) const;
    void Awake() override;
    void Build();
    void Rebuild();

    bool built() const { return built_; }
    float length() const { return spline_.length(); }
    const TrackSpline& spline() const { return spline_; }
    Transform* checkpointsRoot() const { return checkpoints_.Get(); }
    Transform* waypointsRoot(int lane) const;
    int laneCount() const { return static_cast<int>(waypoints_.size()); }
    // World position of the centre line at a fraction t of the lap (wraps).
    Vec3 SampleCentre(float t) const;
    Vec3 SampleTangent(float t) const;  // world direction of travel
    // Grid slot 0 is the front row's left; two cars a row, rows 8 m apart.
    void StartPose(int slot, Vec3& position, Quat& rotation) const;
    Vec3 StartPosition() const;  // slot 0, for the harness
    // Distance from a world point to the centre line, metres (ground plane).
    float DistanceFromCentre(const Vec3& world) const;

    template <class V>
    void Reflect(V& v) {
        v.field("controlPoints", controlPoints);
        v.field("roadWidth", roadWidth);
        v.field("kerbWidth", kerbWidth);
        v.field("vergeWidth", vergeWidth);
        v.field("barrierHeight", barrierHeight);
        v.field("checkpointCount", checkpointCount);
        v.field("waypointSpacing", waypointSpacing);
        v.field("laneOffsets", laneOffsets);
        v.field("sampleSpacing", sampleSpacing);
        v.field("floorMargin", floorMargin);
        v.field("floorCells", floorCells);
        v.field("startDistance", startDistance);
        v.field("brakeTurnDegrees", brakeTurnDegrees);
        v.field("roadTag", roadTag);
        v.field("vergeTag", vergeTag);
        v.field("barrierTag", barrierTag);
        v.field("floorTag", floorTag);
        v.field("checkpointTag", checkpointTag);
        v.field("roadMaterial", roadMaterial);
        v.field("vergeMaterial", vergeMaterial);
        v.field("barrierMaterial", barrierMaterial);
        v.field("floorMaterial", floorMaterial);
        v.field("vergeColor", vergeColor);
        v.field("barrierColor", barrierColor);
        v.field("floorColor", floorColor);
        v.prop("length", &TrackBuilder::length);
        v.prop("StartPosition", &TrackBuilder::StartPosition);
        v.op("Build", &TrackBuilder::Build);
        v.op("Rebuild", &TrackBuilder::Rebuild);
    }

private:
    GameObject* MakeSurface(const std::string& name, const std::string& tag,
                            std::shared_ptr<Mesh> mesh, const std::string& material, Color colour,
                            int layer = -1);  // -1: the track's own
    void MakeCheckpoints();
    void MakeWaypoints();
    void ClearGenerated();

    bool built_ = false;
    TrackSpline spline_;
    std::vector<Ref<GameObject>> generated_;
    Ref<Transform> checkpoints_;
    std::vector<Ref<Transform>> waypoints_;
};

void RegisterTrackTypes();

}  // namespace seabed
