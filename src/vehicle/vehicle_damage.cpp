/*
 * Turns a collision into lasting vertex offsets in the body meshes. Start gathers the meshes and
 * squares the range, so it has to run before a hit can dent anything. OnCollisionEnter reduces the
 * first contact to a strength and hands OnMeshForce a force between 0 and 1. OnMeshForce then
 * pushes the vertices near the point, and can also be called directly.
 */
#include "vehicle/vehicle_damage.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"

namespace seabed {

namespace {

// Spherical interpolation of directions, lengths blended linearly.
Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
    const Vec3 na = a / la, nb = b / lb;
    const float cosA = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float angle = std::acos(cosA);
    Vec3 dir;
    // Nearly parallel directions make sin(angle) almost zero, so this branch normalises a plain
    // mix instead of dividing by it.
    if (angle < 1e-4f) {
        dir = glm::normalize(glm::mix(na, nb, t));
    } else {
        const float s = std::sin(angle);
        dir = (std::sin((1 - t) * angle) * na + std::sin(t * angle) * nb) / s;
    }
    return dir * (la + (lb - la) * t);
}

}  // namespace

void VehicleDamage::Start() {
    meshes_.clear();
    if (!optionalMeshList.empty()) {
        meshes_ = optionalMeshList;
    } else {
        std::vector<MeshRenderer*> found;
        gameObject().GetComponentsInChildren(found, true);
        for (MeshRenderer* r : found) meshes_.emplace_back(r);
    }
    // Squared once here, so a later change to demolutionRange has no effect until Start runs
    // again.
    sqrRange_ = demolutionRange * demolutionRange;
}

void VehicleDamage::OnCollisionEnter(const Collision& collision) {
    Vec3 v = collision.relativeVelocity;
    v.y *= YforceDamp;
    if (collision.contactCount < 1) return;
    const ContactPoint& c = collision.contacts[0];
    const Vec3 toMe = transform().position() - c.position;
    const float len = glm::length(toMe);
    // Contacts within one unit of the vehicle's origin are ignored, which also keeps the division
    // by len away from zero.
    if (len <= 1) return;
    const float strength = glm::length(v) * glm::dot(c.normal, toMe / len);
    AudioSource* sound = crashSound.Get();
    if (sound && sound->isPlaying()) return;
    if (sound) {
        sound->volume = strength / 200.0f;
        sound->Play();
    }
    // With the default maximum of 50, a strength of 25 gives force 0.5, and anything above 50
    // dents no deeper.
    OnMeshForce(c.position, std::clamp(strength / maxCollisionStrength, 0.0f, 1.0f));
}

void VehicleDamage::OnMeshForce(const Vec3& point, float force) {
    force = std::clamp(force, 0.0f, 1.0f);
    const Vec3 centre = transform().position();
    const Quat inverse = glm::inverse(transform().rotation());
    const Vec3 scale = transform().localScale;
    for (auto& ref : meshes_) {
        MeshRenderer* r = ref.Get();
        if (!r || !r->mesh) continue;
        // A mesh shared with other vehicles gets a copy of its own before its first dent.
        if (r->mesh.use_count() > 1) r->mesh = std::make_shared<Mesh>(*r->mesh);
        Mesh& mesh = *r->mesh;
        const Vec3 meshPos = r->transform().position();
        const Quat meshRot = r->transform().rotation();
        bool moved = false;
        for (Vec3& vertex : mesh.vertices) {
            const Vec3 world = meshPos + meshRot * (vertex * scale);
            const Vec3 d = world - point;
            const float d2 = glm::dot(d, d);
            if (d2 >= sqrRange_) continue;
            const float t = std::clamp(d2 / sqrRange_, 0.0f, 1.0f);
            // The push fades with squared distance: 0.25 from the point with range 0.5, t is
            // 0.0625 / 0.25 = 0.25, leaving three quarters of the full move.
            const float move = maxMoveDelta * force * (1 - t);
            Vec3 toCentre = centre - world;
            toCentre.y = 0;
            // At impactDirManipulator 0 the vertex moves straight away from the impact point, at 1
            // level towards the vehicle's centre. Only the direction matters, since move replaces
            // the length.
            Vec3 dir = SlerpVector(d, toCentre, impactDirManipulator);
            const float dl = glm::length(dir);
            if (dl < 1e-6f) continue;
            dir = dir / dl * move;
            vertex += inverse * dir;
            moved = true;
        }
        if (moved) mesh.MarkChanged();
    }
}

}  // namespace seabed
