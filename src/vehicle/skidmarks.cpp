/*
 * Turns sideways wheel slip into strips of dark quads in one shared mesh. In each physics step a
 * wheel sensor works out an intensity and passes its previous index to AddSkidMark, which stores a
 * section in the ring and returns the new index. LateUpdate then rebuilds the mesh if the updated
 * flag is set. Indices keep growing and are reduced modulo the ring size on access, so an index
 * can outlive the section it named.
 */
#include "vehicle/skidmarks.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/rendering.hpp"
#include "platform/world.hpp"

namespace seabed {

void Skidmarks::Awake() {
    if (maxMarks < 1) maxMarks = 1;
    skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (r && r->mesh) mesh_ = r->mesh;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Skidmarks";
        if (r) r->mesh = mesh_;
    }
    // A section yields at most one quad, which takes four vertices and six indices, so this covers
    // a full ring.
    const auto cap = static_cast<std::size_t>(maxMarks) * 4;
    mesh_->vertices.reserve(cap);
    mesh_->normals.reserve(cap);
    mesh_->colors.reserve(cap);
    mesh_->uvs.reserve(cap);
    mesh_->indices.reserve(static_cast<std::size_t>(maxMarks) * 6);
}

void Skidmarks::Start() {
    // Marks are laid in world coordinates.
    transform().SetPosition(Vec3(0));
    transform().SetRotation(Quat(1, 0, 0, 0));
}

int Skidmarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) {
    if (intensity > 1) intensity = 1;
    if (intensity < 0) return -1;
    if (skidmarks.empty()) return -1;
    const auto ring = static_cast<int>(skidmarks.size());
    markSection& cur = skidmarks[static_cast<std::size_t>(numMarks % ring)];
    cur.pos = pos + normal * groundOffset;
    cur.normal = normal;
    cur.intensity = intensity;
    cur.lastIndex = lastIndex;
    // The strip edges lie half of markWidth to either side, along the cross product of travel and
    // ground normal. If the wheel has barely moved, that product has almost no length, and the X
    // axis stands in to avoid dividing by zero.
    if (lastIndex != -1) {
        markSection& last = skidmarks[static_cast<std::size_t>(lastIndex % ring)];
        const Vec3 dir = cur.pos - last.pos;
        Vec3 side = glm::cross(dir, normal);
        const float len = glm::length(side);
        side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
        const Vec3 half = side * markWidth * 0.5f;
        cur.posl = cur.pos + half;
        cur.posr = cur.pos - half;
        cur.tangent = Vec4(side, 1);
        // The first section of a strip had no direction when it was stored, so it borrows its
        // edges from the second one.
        if (last.lastIndex == -1) {
            last.tangent = cur.tangent;
            last.posl = last.pos + half;
            last.posr = last.pos - half;
        }
    }
    updated = true;
    return numMarks++;
}

void Skidmarks::RebuildMesh() {
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.colors.clear();
    m.uvs.clear();
    m.indices.clear();
    const int ring = static_cast<int>(skidmarks.size());
    const int count = std::min(numMarks, ring);
    std::uint32_t b = 0;
    for (int i = 0; i < count; ++i) {
        const markSection& s = skidmarks[static_cast<std::size_t>(i)];
        // Skips strip starts and sections whose predecessor has left the ring. With a ring of 1024
        // and numMarks at 1030, predecessors up to 6 are dropped and 7 is still joined.
        if (s.lastIndex == -1 || s.lastIndex <= numMarks - ring) continue;
        const markSection& p = skidmarks[static_cast<std::size_t>(s.lastIndex % ring)];
        m.vertices.insert(m.vertices.end(), {p.posl, p.posr, s.posl, s.posr});
        m.normals.insert(m.normals.end(), {p.normal, p.normal, s.normal, s.normal});
        m.colors.insert(m.colors.end(), {Vec4(0, 0, 0, p.intensity), Vec4(0, 0, 0, p.intensity),
                                         Vec4(0, 0, 0, s.intensity), Vec4(0, 0, 0, s.intensity)});
        m.uvs.insert(m.uvs.end(),
                     {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)});
        m.indices.insert(m.indices.end(), {b, b + 2, b + 1, b + 2, b + 3, b + 1});
        b += 4;
    }
    m.MarkChanged();
}

void Skidmarks::LateUpdate() {
    if (!skidmake) {
        skidmake = true;
        std::vector<WheelCollider*> wheels;
        for (const auto& o : world().objects())
            if (o->activeInHierarchy() && !o->destroyed())
                if (WheelCollider* w = o->GetComponent<WheelCollider>()) wheels.push_back(w);
        // Wheels are gathered before this loop so that no component is added while the object list
        // is being walked. The skidmake flag makes this a single pass, so wheels created later get
        // no sensor here.
        for (WheelCollider* w : wheels)
            if (!w->gameObject().GetComponent<WheelSkidmarks>())
                w->gameObject().AddComponent<WheelSkidmarks>();
    }
    if (updated) {
        updated = false;
        RebuildMesh();
    }
}

void WheelSkidmarks::Start() {
    Transform* t = &transform();
    while (t->parent()) t = t->parent();
    skidCaller = &t->gameObject();
    wheel_col = GetComponent<WheelCollider>();
    skidmarks = world().FindObjectOfType<Skidmarks>();
    if (!skidmarks) log::Info("No skidmarks object found. Skidmarks will not be drawn");
}

// With a threshold of 0.4, a slip of -0.6 gives 0.3, while exactly 0.4 gives -1. Slips above 2
// exceed 1 here and are capped in AddSkidMark.
float WheelSkidmarks::MarkIntensity(float sidewaysSlip, float startSlipValue) {
    const float slip = std::abs(sidewaysSlip);
    return slip > startSlipValue ? slip * 0.5f : -1.0f;
}

void WheelSkidmarks::FixedUpdate() {
    WheelCollider* wheel = wheel_col.Get();
    if (!wheel) return;
    WheelHit hit;
    const bool grounded = wheel->GetGroundHit(hit);
    const float intensity = MarkIntensity(grounded ? hit.sidewaysSlip : 0.0f, startSlipValue);
    Skidmarks* marks = skidmarks.Get();
    if (intensity >= 0 && marks) {
        Rigidbody* rb = wheel->attachedRigidbody();
        const Vec3 velocity = rb ? rb->velocity() : Vec3(0);
        // The mark is laid ahead of the contact by two steps of body travel: at 20 units per
        // second and a step of 0.02, that is 0.8 units.
        const Vec3 point = hit.point + velocity * 2.0f * world().time().deltaTime;
        lastSkidmark = marks->AddSkidMark(point, hit.normal, intensity, lastSkidmark);
    } else {
        // Forgetting the index ends the strip, so the next slide is not joined to this one across
        // the gap.
        lastSkidmark = -1;
    }
}

}  // namespace seabed
