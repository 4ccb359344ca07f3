// The physics components' side of the seam: they forward to the world's PhysicsService and read
// back from its PhysicsWorld; without a service they keep their fields and do nothing.
#include <cmath>

#include "engine/physics_bridge/physics_service.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "platform/rendering.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {

// The search starts at the object itself, so the nearest Rigidbody wins and a nested one takes the
// colliders below it away from the outer one. CollectColliders in PhysicsService keeps the same
// rule from the top down; the two must agree on who owns a collider.
Rigidbody* FindRigidbodyUp(const GameObject& o) {
    for (Transform* t = &o.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

// Sizes must stay positive on mirrored objects: a scale of (-2, 1, 1) gives (2, 1, 1). The shapes'
// centres use the signed scale instead.
Vec3 AbsScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

}  // namespace

// --- Rigidbody ----------------------------------------------------------------------------------

PhysicsService* Rigidbody::Service() const { return world().Service<PhysicsService>(); }

// May build the body on the spot through EnsureBody. The id can still be invalid afterwards, for
// instance while the component is inactive, because Sync builds active ones only.
BodyId Rigidbody::body() const {
    PhysicsService* s = Service();
    if (!s) return {};
    s->EnsureBody(*this);
    return body_;
}

// Returns from the enclosing method with the fallback when there is no service or no body, and
// otherwise leaves s and pw in scope for the lines after it. Void methods pass an empty argument.
// EnsureBody comes before the id check so that a body still waiting to be built can be used right
// after its component was added.
#define SEABED_RB_BODY(fallback)           \
    PhysicsService* s = Service();         \
    if (!s) return fallback;               \
    s->EnsureBody(*this);                  \
    if (!body_.IsValid()) return fallback; \
    PhysicsWorld& pw = s->physics();

Vec3 Rigidbody::velocity() const {
    SEABED_RB_BODY(Vec3(0))
    return pw.GetLinearVelocity(body_);
}
void Rigidbody::SetVelocity(const Vec3& v) {
    SEABED_RB_BODY()
    pw.SetLinearVelocity(body_, v);
}
Vec3 Rigidbody::angularVelocity() const {
    SEABED_RB_BODY(Vec3(0))
    return pw.GetAngularVelocity(body_);
}
void Rigidbody::SetAngularVelocity(const Vec3& w) {
    SEABED_RB_BODY()
    pw.SetAngularVelocity(body_, w);
}
Vec3 Rigidbody::worldCenterOfMass() const {
    // Without a body the answer still follows from the component's own field, so it is not zero as
    // for the velocities.
    SEABED_RB_BODY(transform().TransformPoint(centerOfMass))
    return pw.GetWorldCenterOfMass(body_);
}
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    SEABED_RB_BODY()
    pw.AddForce(body_, force, mode);
}
void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    // No body check is needed here, since AddForce does its own.
    AddForce(transform().TransformDirection(localForce), mode);
}
void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    SEABED_RB_BODY()
    pw.AddForceAtPosition(body_, force, worldPoint, mode);
}
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    SEABED_RB_BODY()
    pw.AddTorque(body_, torque, mode);
}
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    SEABED_RB_BODY(Vec3(0))
    return pw.GetPointVelocity(body_, worldPoint);
}
// Leaves a request that PushBeforeStep takes up once, at the next step. A kinematic body's
// transform stays where it is until then; any other body's transform moves at once.
void Rigidbody::MovePosition(const Vec3& position) {
    movePosition_ = position;
    // The request always carries a full pose. The rotation is filled in only when none is pending,
    // so MoveRotation followed by MovePosition before the same step keeps both.
    if (!hasMove_) moveRotation_ = transform().rotation();
    hasMove_ = true;
    if (!isKinematic) transform().SetPosition(position);
}
void Rigidbody::MoveRotation(const Quat& rotation) {
    moveRotation_ = rotation;
    // The mirror case of MovePosition: a position asked for earlier in the same step must not be
    // overwritten with the current one.
    if (!hasMove_) movePosition_ = transform().position();
    hasMove_ = true;
    if (!isKinematic) transform().SetRotation(rotation);
}
void Rigidbody::Sleep() {
    SEABED_RB_BODY()
    pw.Sleep(body_);
}
void Rigidbody::WakeUp() {
    SEABED_RB_BODY()
    pw.WakeUp(body_);
}
bool Rigidbody::IsSleeping() const {
    SEABED_RB_BODY(false)
    return pw.IsSleeping(body_);
}
float Rigidbody::speed() const { return glm::length(velocity()); }

#undef SEABED_RB_BODY

void Rigidbody::OnEnable() {
    if (PhysicsService* s = Service()) s->RigidbodyEnabled(*this);
}
void Rigidbody::OnDisable() {
    if (PhysicsService* s = Service()) s->RigidbodyDisabled(*this);
}
void Rigidbody::OnDestroy() {
    if (PhysicsService* s = Service()) s->RigidbodyDestroyed(*this);
}

// --- Colliders ----------------------------------------------------------------------------------

Rigidbody* Collider::attachedRigidbody() const { return FindRigidbodyUp(gameObject()); }

// Only marks the collider. The rebuild waits for the next Sync, so several changes in a row cost
// one rebuild.
void Collider::MarkChanged() {
    if (PhysicsService* s = PhysicsService::Of(world())) s->ColliderChanged(*this);
}
// Enabling and disabling are reported alike, because the rebuild itself checks which colliders are
// active and leaves the others out.
void Collider::OnEnable() { MarkChanged(); }
void Collider::OnDisable() { MarkChanged(); }
void Collider::OnDestroy() {
    if (PhysicsService* s = PhysicsService::Of(world())) s->ColliderDestroyed(*this);
}

bool BoxCollider::BuildShape(ShapeDesc& out) const {
    const Vec3 scale = AbsScale(transform());
    // Half extents: a size of 2 at scale 3 gives 3. The lower bound keeps a flat or zero-sized box
    // from losing its thickness altogether.
    out = ShapeDesc::Box(glm::max(glm::abs(size) * scale * 0.5f, Vec3(0.001f)));
    // The signed scale puts the centre on the mirrored side when the object is mirrored. The
    // offset is in the collider's own frame; BuildRigidbody carries it over to the body's.
    out.localPosition = center * transform().lossyScale();
    return true;
}

bool SphereCollider::BuildShape(ShapeDesc& out) const {
    const Vec3 scale = AbsScale(transform());
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3) gives
    // 1.5.
    const float s = std::max(scale.x, std::max(scale.y, scale.z));
    out = ShapeDesc::Sphere(std::max(radius * s, 0.001f));
    out.localPosition = center * transform().lossyScale();
    return true;
}

bool CapsuleCollider::BuildShape(ShapeDesc& out) const {
    const Vec3 scale = AbsScale(transform());
    // 0, 1 and 2 stand for x, y and z; a value outside that range falls back to y.
    const int axis = direction < 0 || direction > 2 ? 1 : direction;
    const float along = scale[axis];
    // The round cross-section takes the larger scale of the two axes other than the capsule's own.
    const float across =
        axis == 1 ? std::max(scale.x, scale.z)
                  : (axis == 0 ? std::max(scale.y, scale.z) : std::max(scale.x, scale.y));
    const float r = std::max(radius * across, 0.001f);
    // The length is at least the diameter: radius 0.5 and height 0.5 at scale 1 give 1.0.
    out = ShapeDesc::Capsule(r, std::max(height * along, 2 * r));
    out.localPosition = center * transform().lossyScale();
    // The unturned capsule stands along y; a quarter turn about z lays it along x, and one about x
    // lays it along z.
    if (axis == 0) out.localRotation = EulerDegrees({0, 0, 90});
    if (axis == 2) out.localRotation = EulerDegrees({90, 0, 0});
    return true;
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // An inactive collider needs no mark now, as OnEnable marks it later.
    if (isActiveAndEnabled()) MarkChanged();
}

bool MeshCollider::BuildShape(ShapeDesc& out) const {
    std::shared_ptr<Mesh> mesh = mesh_;
    if (!mesh)
        if (auto* r = gameObject().GetComponent<MeshRenderer>()) mesh = r->mesh;
    // Fewer than three indices make no triangle. Returning false means the collider adds no shape:
    // BuildRigidbody skips it and BuildStatic makes no body.
    if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return false;
    const Vec3 scale = transform().lossyScale();
    std::vector<glm::vec3> vertices(mesh->vertices.size());
    // The scale is baked into a copy of the vertices, and the shared mesh stays untouched.
    for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = mesh->vertices[i] * scale;
    out = ShapeDesc::Mesh(std::move(vertices), mesh->indices);
    return true;
}

// --- WheelCollider ----------------------------------------------------------------------------

PhysicsService* WheelCollider::Service() const { return world().Service<PhysicsService>(); }

Rigidbody* WheelCollider::attachedRigidbody() const { return FindRigidbodyUp(gameObject()); }

float WheelCollider::rpm() const {
    PhysicsService* s = Service();
    if (!s) return 0;
    s->EnsureWheel(*this);
    return wheel_.IsValid() ? s->physics().GetRpm(wheel_) : 0.0f;
}

bool WheelCollider::isGrounded() const {
    PhysicsService* s = Service();
    if (!s) return false;
    s->EnsureWheel(*this);
    return wheel_.IsValid() && s->physics().IsGrounded(wheel_);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    PhysicsService* s = Service();
    if (!s) return false;
    s->EnsureWheel(*this);
    // Without a wheel the caller's hit is left as it was passed in.
    return wheel_.IsValid() && s->physics().GetGroundHit(wheel_, hit);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    PhysicsService* s = Service();
    if (s) s->EnsureWheel(*this);
    // With no wheel the component's own transform stands in, so the caller gets a pose in every
    // case.
    if (!s || !wheel_.IsValid()) {
        position = transform().position();
        rotation = transform().rotation();
        return;
    }
    s->physics().GetWorldPose(wheel_, position, rotation);
}

void WheelCollider::OnEnable() {
    if (PhysicsService* s = Service()) s->WheelEnabled(*this);
}
void WheelCollider::OnDisable() {
    if (PhysicsService* s = Service()) s->WheelDisabled(*this);
}
void WheelCollider::OnDestroy() {
    // Destroying can follow disabling; WheelDisabled clears the id, so a second call finds nothing
    // to remove.
    if (PhysicsService* s = Service()) s->WheelDisabled(*this);
}

// --- Queries
// --------------------------------------------------------------------------------------

bool Physics::Raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit) {
    PhysicsService* s = PhysicsService::Of(world);
    if (!s) return false;
    // Brings in colliders and bodies added or changed since the last step. Moved transforms of
    // bodies already built are not sent here but in PushBeforeStep, so the ray meets those where
    // the world last had them.
    s->Sync();
    seabed::RaycastHit raw;
    if (!s->physics().Raycast(origin, direction, maxDistance, layerMask, raw)) return false;
    hit.point = raw.point;
    hit.normal = raw.normal;
    hit.distance = raw.distance;
    hit.collider = s->ColliderOf(raw.body, raw.shape);
    hit.rigidbody = s->RigidbodyOf(raw.body);
    hit.tag = raw.tag;
    return true;
}

Vec3 Physics::Gravity(World& world) {
    PhysicsService* s = PhysicsService::Of(world);
    return s ? s->physics().Gravity() : Vec3(0, -9.81f, 0);
}

void RegisterPhysicsTypes() {
    Register<Rigidbody>("Rigidbody");
    Register<BoxCollider>("BoxCollider");
    Register<SphereCollider>("SphereCollider");
    Register<CapsuleCollider>("CapsuleCollider");
    Register<MeshCollider>("MeshCollider");
    Register<WheelCollider>("WheelCollider");
}

}  // namespace seabed
