/*
 * Keeps a position, rotation and scale relative to the parent and works out world values by
 * walking the parents at each read, with no cache to refresh. A point is scaled, then rotated,
 * then moved at each level; the inverse undoes these steps from the root down. The world setters
 * turn their value into the parent's space and store it as local. SetParent changes the parent
 * pointer and the child lists together, as the walks and searches rely on both.
 */
#include "platform/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

// With three children, indices 0 to 2 are valid; -1 or 3 gives null.
Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child of each name and does not go back: if two children are called "arm",
// "arm/hand" is sought only under the first. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The walk up from the new parent refuses this transform and its descendants, since a cycle would
// make the parent walks endless. The child goes to the end of the new parent's list.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (const Transform* p = newParent; p; p = p->parent_)
        if (p == this) {
            log::Error("SetParent: {} cannot go under its own child", gameObject().name);
            return;
        }
    // Read while the old parent is still linked; afterwards these would give the pose under the
    // new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5. Without
        // worldPositionStays the local values stay and the object moves with its new parent.
        localScale = worldScale / ps;
    }
    gameObject().world().ActivationChanged(gameObject());
}

// Local (1,0,0) under an unrotated parent of scale 2 at (5,0,0) gives 1 * 2 + 5, so (7,0,0).
Vec3 Transform::position() const {
    // Folded in parent by parent from here up, in the order TransformPoint applies them.
    Vec3 p = localPosition;
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localRotation * (t->localScale * p) + t->localPosition;
    return p;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

// World is parent * local, so the parent's inverse has to stand on the left.
void Transform::SetRotation(const Quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

void Transform::GetPositionAndRotation(Vec3& worldPosition, Quat& worldRotation) const {
    // The position folds in each parent from the bottom up, as TransformPoint does; the
    // rotation is multiplied from the root down, as rotation() does, so both round alike.
    constexpr int kChain = 32;
    const Transform* chain[kChain];
    int depth = 0;
    worldPosition = localPosition;
    for (const Transform* p = parent_; p; p = p->parent_) {
        worldPosition = p->localRotation * (p->localScale * worldPosition) + p->localPosition;
        // Reached at the 33rd parent, when the array is full; both results are then computed again
        // from the start.
        if (depth == kChain) {  // deeper than any scene goes: the plain walks
            worldPosition = position();
            worldRotation = rotation();
            return;
        }
        chain[depth++] = p;
    }
    // The last entry is the root. With two parents the product is root, then parent, then the
    // local rotation; the order matters, as quaternion products do not commute.
    worldRotation = depth > 0 ? chain[depth - 1]->localRotation : localRotation;
    for (int i = depth - 2; i >= 0; --i) worldRotation = worldRotation * chain[i]->localRotation;
    if (depth > 0) worldRotation = worldRotation * localRotation;
}

// Multiplies the scales axis by axis and leaves out the rotations between the levels.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation * (t->localScale * p) + t->localPosition;
    return p;
}

// The parents are undone first, from the root down, then this level in reverse order: world x 7
// under position 5 and scale 2 gives (7 - 5) / 2 = 1.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

// Multiplied on the right, so the turn is about the transform's own axes and not the parent's.
void Transform::Rotate(const Vec3& eulerDegrees) {
    localRotation = localRotation * EulerDegrees(eulerDegrees);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // Compares the squared length, so a target nearer than about 1e-6 leaves the rotation alone;
    // normalizing a zero vector would give no direction.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // Our forward is +Z; quatLookAtLH builds exactly that convention.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace seabed
