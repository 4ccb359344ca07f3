/*
 * Turns a closed loop of control points into a drivable circuit: road, verges, barriers and sea
 * floor, then checkpoints and lanes of waypoints. CheckLoaded limits the size of the content, and
 * Awake runs Build, which replaces unusable settings before it builds spline_, since everything
 * after that samples the spline. The spline is in this object's own space, and SampleCentre and
 * SampleTangent take it to world space. The top object of each generated part is listed in
 * generated_, which lets Rebuild clear the old circuit before making a new one.
 */
#include "race/track/track_builder.hpp"

#include <algorithm>
#include <cmath>

#include "common/layers.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"
#include "platform/reflect_values.hpp"
#include "platform/rendering.hpp"
#include "platform/world.hpp"
#include "race/ai_node.hpp"
#include "race/ai_path.hpp"
#include "race/track/circuit_info.hpp"

namespace seabed {

void TrackBuilder::CheckLoaded(LoadContext& ctx) const {
    if (controlPoints.size() > kMaxControlPoints)
        ctx.Fail("controlPoints",
                 "at most " + std::to_string(kMaxControlPoints) + " control points");
    float perimeter = 0;
    for (std::size_t i = 0; i < controlPoints.size(); ++i) {
        const Vec3& p = controlPoints[i];
        if (std::fabs(p.x) > kMaxExtent || std::fabs(p.y) > kMaxExtent ||
            std::fabs(p.z) > kMaxExtent)
            ctx.Fail("controlPoints" + value_detail::IndexStep(i),
                     "a control point must lie within " + std::to_string(int(kMaxExtent)) +
                         " m of the track's origin");
        // The modulo closes the loop: with 4 points, the last side runs from point 3 back to point
        // 0.
        perimeter += glm::distance(p, controlPoints[(i + 1) % controlPoints.size()]);
    }
    if (checkpointCount < 1 || checkpointCount > kMaxCheckpoints)
        ctx.Fail("checkpointCount",
                 "expected 1 to " + std::to_string(kMaxCheckpoints) + " checkpoints");
    if (laneOffsets.size() > kMaxLanes)
        ctx.Fail("laneOffsets", "at most " + std::to_string(kMaxLanes) + " lanes");
    // The spline runs close to the control polygon, so its perimeter tells the work ahead.
    if (waypointSpacing > 0.5f && perimeter / waypointSpacing > kMaxWaypoints)
        ctx.Fail("waypointSpacing", "the circuit would need more than " +
                                        std::to_string(kMaxWaypoints) +
                                        " waypoints a lane; space them wider");
    // The floor of 0.25 keeps a zero spacing from dividing by zero and a negative one from passing
    // as a negative count: 1000 m at a spacing of 0 counts as 4000 samples.
    if (perimeter / std::max(sampleSpacing, 0.25f) > kMaxSamples)
        ctx.Fail("sampleSpacing", "the circuit would need more than " +
                                      std::to_string(kMaxSamples) + " samples; space them wider");
}

void TrackBuilder::Awake() { Build(); }

void TrackBuilder::Build() {
    if (built_) return;
    // Set before the point check, so a failed build is not tried again by another call to Build;
    // after a change of settings, Rebuild is the way in.
    built_ = true;
    if (controlPoints.size() < 3) {
        log::Error("TrackBuilder on '{}': controlPoints needs at least 3 points; no circuit built",
                   gameObject().name);
        return;
    }
    // The negated comparison also catches NaN, which a plain roadWidth <= 0 would let through.
    if (!(roadWidth > 0)) roadWidth = 12;
    if (kerbWidth < 0) kerbWidth = 0;
    if (vergeWidth < 0) vergeWidth = 0;
    if (!(barrierHeight >= 0)) barrierHeight = 0;
    if (!(waypointSpacing > 0.5f)) waypointSpacing = 12;
    if (laneOffsets.empty()) laneOffsets.push_back(0);
    spline_.Build(controlPoints, sampleSpacing);

    const TrackProfile profile{roadWidth, kerbWidth, vergeWidth, 0.02f, vergeColor};
    auto road = std::make_shared<Mesh>();
    road->name = "TrackRoad";
    BuildRoadMesh(spline_, profile, *road);
    MakeSurface("Road", roadTag, road, roadMaterial, {1, 1, 1, 1});
    if (vergeWidth > 0) {
        auto verge = std::make_shared<Mesh>();
        verge->name = "TrackVerge";
        BuildVergeMesh(spline_, profile, *verge);
        MakeSurface("Verges", vergeTag, verge, vergeMaterial, {1, 1, 1, 1});
    }
    if (barrierHeight > 0) {
        auto barrier = std::make_shared<Mesh>();
        barrier->name = "TrackBarrier";
        int gaps = 0;
        BuildBarrierMesh(spline_, profile, barrierHeight, barrierColor, *barrier, &gaps);
        MakeSurface("Barriers", barrierTag, barrier, barrierMaterial, {1, 1, 1, 1}, kBarrierLayer);
        if (gaps > 0)
            log::Debug(
                "TrackBuilder on '{}': barriers left open at {} samples where the track "
                "passes close to itself",
                gameObject().name, gaps);
    }
    auto floor = std::make_shared<Mesh>();
    floor->name = "TrackFloor";
    BuildFloorMesh(spline_, floorMargin, 0.02f, floorCells, floorColor, *floor);
    MakeSurface("SeaFloor", floorTag, floor, floorMaterial, {1, 1, 1, 1});
    MakeCheckpoints();
    MakeWaypoints();
}

void TrackBuilder::Rebuild() {
    ClearGenerated();
    built_ = false;
    Build();
}

void TrackBuilder::ClearGenerated() {
    for (auto& ref : generated_) {
        if (GameObject* o = ref.Get()) {
            o->SetActive(false);  // out of the physics world at once, destroyed at frame end
            world().Destroy(o);
        }
    }
    generated_.clear();
    checkpoints_.Reset();
    waypoints_.clear();
}

// Renderer and collider share one mesh, so what is drawn is also what is hit. A negative layer
// stands for this object's own; the barriers pass a layer of their own. The new object joins
// generated_ so that ClearGenerated can remove it.
GameObject* TrackBuilder::MakeSurface(const std::string& name, const std::string& tag,
                                      std::shared_ptr<Mesh> mesh, const std::string& material,
                                      Color colour, int layer) {
    GameObject* o = world().CreateObject(name, &transform());
    o->tag = tag;
    o->layer = layer >= 0 ? layer : gameObject().layer;
    if (auto* r = o->AddComponent<MeshRenderer>()) {
        Material& m = world().GetOrCreateMaterial(material);
        m.vertexColors = true;
        r->material = &m;
        r->color = colour;
        r->mesh = mesh;
    }
    if (auto* c = o->AddComponent<MeshCollider>()) c->SetMesh(mesh);
    generated_.emplace_back(o);
    return o;
}

void TrackBuilder::MakeCheckpoints() {
    GameObject* root = world().CreateObject("CheckPoints", &transform());
    generated_.emplace_back(root);
    checkpoints_ = &root->transform();
    const int count = std::clamp(checkpointCount, 1, kMaxCheckpoints);
    // The trigger reaches across the road to the outer edges of both verges: a 12 m road with 1 m
    // kerbs and 3 m verges gives 12 + 2 * 4 = 20.
    const float span = roadWidth + 2 * (kerbWidth + vergeWidth);
    for (int i = 0; i < count; ++i) {
        // The last one sits on the start/finish line, so a lap ends where it began.
        const float t = static_cast<float>(i + 1) / static_cast<float>(count);
        GameObject* cp = world().CreateObject("CheckPoint" + std::to_string(i), &root->transform());
        cp->tag = checkpointTag;
        cp->transform().SetPosition(SampleCentre(t) + Vec3(0, 2, 0));
        // InfoList checks a moving car's velocity against the checkpoint's forward axis, so that
        // axis has to point in the driving direction.
        cp->transform().SetRotation(glm::quatLookAtLH(SampleTangent(t), Vec3(0, 1, 0)));
        if (auto* box = cp->AddComponent<BoxCollider>()) {
            box->isTrigger = true;
            box->size = Vec3(span, 4, 2);
        }
    }
}

void TrackBuilder::MakeWaypoints() {
    const float length = spline_.length();
    // Content was checked at load; a circuit changed later by code is held to the same limit.
    const int count =
        std::clamp(static_cast<int>(std::floor(length / waypointSpacing)), 4, kMaxWaypoints);
    for (std::size_t lane = 0; lane < laneOffsets.size(); ++lane) {
        GameObject* root = world().CreateObject("Waypoints" + std::to_string(lane), &transform());
        generated_.emplace_back(root);
        waypoints_.emplace_back(&root->transform());
        AIPath* path = root->AddComponent<AIPath>();
        for (int i = 0; i < count; ++i) {
            // t stops short of 1, where the last node would fall on the first. A length of 1000 at
            // a spacing of 12 gives 83 nodes, about 12.05 apart.
            const float t = static_cast<float>(i) / static_cast<float>(count);
            const Vec3 tangent = SampleTangent(t);
            const Vec3 right = TrackSpline::RightOf(tangent);
            GameObject* node = world().CreateObject(std::to_string(i), &root->transform());
            node->transform().SetPosition(SampleCentre(t) + right * laneOffsets[lane] +
                                          Vec3(0, 0.5f, 0));
            AINode* n = node->AddComponent<AINode>();
            // Braking where the road turns sharply within the next 20 m.
            const float ahead = 20.0f / std::max(length, 1.0f);
            const Vec3 a = SampleTangent(t), b = SampleTangent(t + ahead);
            // Rounding can take the dot product of two unit vectors just past 1, where acos gives
            // NaN; the clamp prevents that.
            const float turn = glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
            if (n) n->nodeSetting.brakeing = turn > brakeTurnDegrees;
        }
        if (!path) continue;
        path->BuildPath();
        // The two ends are joined here, so that the links run on from the last node into the next
        // lap. count is at least 4, so both children exist.
        Transform* first = root->transform().GetChild(0);
        Transform* last = root->transform().GetChild(count - 1);
        path->firstNode = first;
        if (AINode* n = last->gameObject().GetComponent<AINode>()) n->nextNode = first;
        if (AINode* n = first->gameObject().GetComponent<AINode>()) n->previousNode = last;
        last->LookAt(first->position());
    }
}

// There is one root per entry of laneOffsets, in that order; a lane out of range, or a circuit not
// built yet, gives null.
Transform* TrackBuilder::waypointsRoot(int lane) const {
    if (lane < 0 || lane >= static_cast<int>(waypoints_.size())) return nullptr;
    return waypoints_[static_cast<std::size_t>(lane)].Get();
}

// t is a share of the lap, so 0.5 is halfway round by the spline's measure, whatever the circuit's
// length.
Vec3 TrackBuilder::SampleCentre(float t) const {
    return transform().TransformPoint(spline_.Centre(t));
}

Vec3 TrackBuilder::SampleTangent(float t) const {
    return transform().TransformDirection(spline_.Tangent(t));
}

// Cars line up two abreast, even slots on the left, with rows 8 m apart going back from
// startDistance. With startDistance 30 and a 12 m road, slot 3 is in row 1 on the right: 22 m
// along and, on level road, 2.64 m from the centre line.
void TrackBuilder::StartPose(int slot, Vec3& position, Quat& rotation) const {
    slot = std::max(0, slot);
    const float length = std::max(spline_.length(), 1.0f);
    const int row = slot / 2;
    const float side = (slot % 2 == 0) ? -1.0f : 1.0f;
    const float t = (startDistance - static_cast<float>(row) * 8.0f) / length;
    const Vec3 tangent = SampleTangent(t);
    const Vec3 right(tangent.z, 0, -tangent.x);
    position = SampleCentre(t) + right * side * (roadWidth * 0.22f) + Vec3(0, 1.0f, 0);
    rotation = glm::quatLookAtLH(tangent, Vec3(0, 1, 0));
}

Vec3 TrackBuilder::StartPosition() const {
    Vec3 p;
    Quat q;
    StartPose(0, p, q);
    return p;
}

// Measured to the nearest sample rather than to the line between samples, and with height ignored:
// an offset of (3, 5, 4) counts as 5. Squares are compared, leaving one root for the end; an empty
// spline gives 0.
float TrackBuilder::DistanceFromCentre(const Vec3& world) const {
    const Vec3 local = transform().InverseTransformPoint(world);
    float best = 1e30f;
    for (int i = 0; i < spline_.sampleCount(); ++i) {
        Vec3 d = spline_.sample(i) - local;
        d.y = 0;
        best = std::min(best, glm::dot(d, d));
    }
    return spline_.empty() ? 0.0f : std::sqrt(best);
}

void RegisterTrackTypes() {
    Register<TrackBuilder>("TrackBuilder");
    Register<CircuitInfo>("CircuitInfo");
}

}  // namespace seabed
