/*
 * Turns each wheel into a downward ray and works out the suspension and tyre forces it puts on its
 * body. Step takes the listed vehicles one or two at a time: BeginVehicle casts the rays, loads
 * the springs and prepares the tyre rows, SolveWheel then iterates on predicted velocities, and
 * EndVehicle hands the result to the rigid bodies as forces. Bodies refer to their wheels by slot,
 * and a vehicle's contacts run parallel to that slot list, so the list must not change during a
 * step. A body is listed as a vehicle exactly while it has wheels.
 */
#include "engine/physics/wheel_solver.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <numbers>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_raycast.hpp"
#include "platform/log.hpp"

namespace seabed::physics_detail {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// Wheels of one car disturb each other through the shared body velocities, so one pass over them
// is not enough; each pass starts from the impulses of the last.
constexpr int kSolverIterations = 4;
// Slips are ratios to the rolling speed; below this speed they are measured against it instead,
// so a car at rest grips firmly rather than through a division by almost nothing.
constexpr float kSlipFloorSpeed = 0.1f;
constexpr float kMaxSpin = 1000.0f;  // rad/s; a free wheel under torque stays finite

// A solid disc about its axle: mass 20 and radius 0.5 give 2.5. The solver divides by this, so
// mass and radius must both be above zero.
float SpinInertia(const WheelDesc& d) { return 0.5f * d.mass * d.radius * d.radius; }

}  // namespace

WheelSolver::WheelSolver(BodyStore& store, btCollisionWorld& world)
    : store_(store), rays_(world, store) {
    wheels_.reserve(32);
    vehicles_.reserve(8);
    for (auto& contacts : contacts_) contacts.reserve(8);
}

// Takes the most recently freed slot, or grows the array when none is free. The id pairs the slot
// with a generation one higher than that of its former wheel, so an id from before the reuse
// differs from the new one.
WheelId WheelSolver::Add(BodyRecord& body, const WheelDesc& desc) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(wheels_.size());
        wheels_.emplace_back();
    }
    WheelState& w = wheels_[slot];
    // Read before the reset below, which would wipe the slot's count.
    const std::uint32_t generation = w.generation + 1;
    w = WheelState{};
    w.generation = generation;
    w.alive = true;
    w.bodySlot = body.slot;
    w.desc = SanitizedWheelDesc(desc);
    // Hangs at full travel until the first ray finds ground.
    w.travel = w.desc.suspensionDistance;
    // Must be tested before the slot is pushed: only a body's first wheel enters it in the vehicle
    // list, which keeps the body from being stepped twice.
    if (body.wheels.empty()) vehicles_.push_back(body.slot);
    body.wheels.push_back(slot);
    UpdateSprungMasses(body);
    return {slot, generation};
}

// The remaining wheels' weight shares are only marked stale here; the next BeginVehicle that finds
// the body enabled and dynamic works them out. The slot keeps its generation for Add to count on
// from.
void WheelSolver::Remove(WheelId id) {
    WheelState* w = Find(id);
    if (!w) return;
    BodyRecord& body = store_.Slot(w->bodySlot);
    std::erase(body.wheels, id.index);
    body.sprungDirty = true;
    if (body.wheels.empty()) std::erase(vehicles_, body.slot);
    w->alive = false;
    free_.push_back(id.index);
}

void WheelSolver::RemoveAllOf(BodyRecord& body) {
    for (std::uint32_t slot : body.wheels) {
        wheels_[slot].alive = false;
        free_.push_back(slot);
    }
    // Comes before the clear, since an empty wheel list means the body is not among the vehicles.
    if (!body.wheels.empty()) std::erase(vehicles_, body.slot);
    body.wheels.clear();
}

// Puts the wheels in the air at full travel. Spin and controls are left alone.
void WheelSolver::Lift(BodyRecord& body) {
    for (std::uint32_t slot : body.wheels) {
        WheelState& w = wheels_[slot];
        w.grounded = false;
        w.travel = w.desc.suspensionDistance;
    }
}

// With mass 900 and wheels 1 ahead of and 2 behind the centre of mass, the sums are n = 2, sz =
// -1, szz = 5. That solves to y.x = 500 and y.z = 100, so the shares are 600 and 300.
void WheelSolver::UpdateSprungMasses(BodyRecord& body) {
    // Weight shares that balance the body about its centre of mass: the smallest shares w with
    // sum w = mass and sum w * (x, z) = 0, from the normal equations of that system.
    body.sprungDirty = false;
    const std::size_t n = body.wheels.size();
    if (n == 0) return;
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (std::uint32_t slot : body.wheels) {
        const btVector3 p = ToBt(wheels_[slot].desc.attachPoint) - body.centerOfMass;
        sx += p.x();
        sz += p.z();
        sxx += p.x() * p.x();
        szz += p.z() * p.z();
        sxz += p.x() * p.z();
    }
    // Wheels in a single line, or just one wheel, would make the matrix singular. This small term
    // on the diagonal keeps it invertible, and it grows with the layout so that it stays small
    // beside the sums.
    const double eps = 1e-6 * (1.0 + sxx + szz);
    const glm::dmat3 m(static_cast<double>(n) + eps, sx, sz, sx, sxx + eps, sxz, sz, sxz,
                       szz + eps);
    const glm::dvec3 y = glm::inverse(m) * glm::dvec3(body.mass, 0.0, 0.0);
    double total = 0;
    for (std::uint32_t slot : body.wheels) {
        const btVector3 p = ToBt(wheels_[slot].desc.attachPoint) - body.centerOfMass;
        double share = y.x + y.y * p.x() + y.z * p.z();
        // A centre of mass outside the wheels asks some of them to pull. With mass 900 and wheels
        // 1 and 2 ahead of it the shares come out as 1800 and -900; the negative one becomes 0 and
        // the scaling below brings the other back to 900.
        if (!std::isfinite(share) || share < 0) share = 0;
        wheels_[slot].sprungMass = static_cast<float>(share);
        total += share;
    }
    for (std::uint32_t slot : body.wheels) {
        WheelState& w = wheels_[slot];
        w.sprungMass = total > 0 ? static_cast<float>(w.sprungMass * body.mass / total)
                                 : body.mass / static_cast<float>(n);
    }
}

// Inlined into Step, so the velocities stay in registers through the iterations.
[[gnu::always_inline]] inline void WheelSolver::SolveWheel(Contact& c, WheelState& wheel, Float4& v,
                                                           Float4& w,
                                                           const Columns3& inverseInertia,
                                                           float invMass) {
    // Both rows work on total impulses: take the row's own earlier impulse out of the slip, solve
    // for the new total, and apply only the difference to v and w. Repeated passes therefore
    // correct an impulse instead of piling it up.
    const Contact::Lanes& l = c.lanes;
    const float r = wheel.desc.radius;
    {
        // Tyre and brake of one wheel solved together: the wheel's own inertia is tiny
        // next to the car's, and iterating the two separately would let a braked car
        // creep down a slope.
        const Float4 u = v + Cross(w, l.rel) - l.groundVelocity;
        // The slip as it would be without this row's impulse. With slip 0.2, kBody 0.001 and an
        // impulse of -500 so far, it is 0.7.
        const float bodySlip = Dot3(u, l.forward) - c.kBody * c.impulseLong;
        float tyre = 0.0f;
        float spin = 0.0f;
        bool locked = false;
        if (c.brakeLimit > 0.0f) {
            // Locked wheel: the tyre meets the ground at body speed; the brake must
            // absorb the wheel's momentum and the tyre's reaction.
            tyre = c.lockedRow.Impulse(bodySlip);
            // The impulse the brake needs to stop the wheel. With inertia 2.5, spin 10, radius 0.5
            // and tyre -40 it is 25 + 20 = 45: a limit of 50 locks the wheel, while a limit of 30
            // leaves spin 10 - 30 / 2.5 = -2 before the tyre is solved again below.
            const float hold = c.spinStart * c.inertia - r * tyre;
            locked = std::fabs(hold) <= c.brakeLimit;
            if (!locked) {
                spin = c.spinStart - std::copysign(c.brakeLimit, hold) / c.inertia;
            }
        } else {
            spin = c.spinStart;
        }
        if (!locked) {
            // A turning wheel yields as well as the body, so the tyre is solved against the
            // tread's speed over the ground with the row that includes the wheel's inertia. The
            // reaction then changes the spin.
            tyre = c.rollingRow.Impulse(bodySlip - spin * r);
            spin -= r * tyre / c.inertia;
        }
        const float delta = tyre - c.impulseLong;
        c.impulseLong = tyre;
        v += l.forward * Splat(delta * invMass);
        w += inverseInertia * (l.armLong * Splat(delta));
        // Rebuilt from spinStart on each pass, so the spin does not accumulate over the
        // iterations.
        wheel.angularVelocity = locked ? 0.0f : spin;
    }
    {
        // Measured afresh, because the impulse along the wheel has just changed v and w.
        const Float4 u = v + Cross(w, l.rel) - l.groundVelocity;
        const float slip = Dot3(u, l.side);
        const float free = slip - c.kSide * c.impulseSide;
        const float total = c.sideRow.Impulse(free);
        const float delta = total - c.impulseSide;
        c.impulseSide = total;
        v += l.side * Splat(delta * invMass);
        w += inverseInertia * (l.armSide * Splat(delta));
    }
}

void WheelSolver::Step(float dt) {
    if (vehicles_.empty()) return;
    rays_.TakeMovingBoxes();
    // A vehicle's solver iterations are one long chain of float operations, each waiting for
    // the one before; two vehicles' chains side by side keep the processor busy with the one
    // while the other waits. Each does the same operations as on its own. The second begins
    // before the first ends, which changes nothing (the end only adds forces, which nothing
    // at the beginning reads) unless the first stands on the second: its reaction then wakes
    // the second, which a parked second must see before it begins, so the two go one after
    // the other.
    VehicleStep first, second;
    // The index moves inside the loop, as a pass uses up one vehicle or two.
    for (std::size_t i = 0; i < vehicles_.size();) {
        if (!BeginVehicle(store_.Slot(vehicles_[i]), dt, contacts_[0], first)) {
            ++i;
            continue;
        }
        bool paired = false;
        if (i + 1 < vehicles_.size()) {
            BodyRecord& next = store_.Slot(vehicles_[i + 1]);
            bool standsOnNext = false;
            for (const Contact& c : contacts_[0]) {
                standsOnNext |= c.groundBody && c.groundBody == next.rigid.get();
            }
            if (!standsOnNext) {
                paired = BeginVehicle(next, dt, contacts_[1], second);
                i += 1;  // begun; if it had nothing to do, it is done
            }
        }
        i += 1;
        std::vector<Contact>& contactsA = contacts_[0];
        std::vector<Contact>& contactsB = contacts_[1];
        const std::vector<std::uint32_t>& wheelsA = first.body->wheels;
        // Without a partner this only gives the reference something to bind to; countB is then 0,
        // so it is not indexed.
        const std::vector<std::uint32_t>& wheelsB = paired ? second.body->wheels : wheelsA;
        const std::size_t countA = contactsA.size();
        const std::size_t countB = paired ? contactsB.size() : 0;
        const std::size_t wheels = std::max(countA, countB);
        Float4 vA = first.v, wA = first.w, vB = second.v, wB = second.w;
        for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
            for (std::size_t k = 0; k < wheels; ++k) {
                if (k < countA && contactsA[k].grounded) {
                    SolveWheel(contactsA[k], wheels_[wheelsA[k]], vA, wA, first.inverseInertia,
                               first.invMass);
                }
                if (k < countB && contactsB[k].grounded) {
                    SolveWheel(contactsB[k], wheels_[wheelsB[k]], vB, wB, second.inverseInertia,
                               second.invMass);
                }
            }
        }
        first.v = vA;
        first.w = wA;
        second.v = vB;
        second.w = wB;
        EndVehicle(first, dt);
        if (paired) EndVehicle(second, dt);
    }
}

// Returns true only when contacts and step are ready for the solver. The work takes two passes
// over the wheels, because the tyre rows need velocities that already contain the suspension push
// of all wheels. False means there is nothing to solve: the body is out of play, or asleep with no
// motor torque on its wheels.
bool WheelSolver::BeginVehicle(BodyRecord& body, float dt, std::vector<Contact>& contacts,
                               VehicleStep& step) {
    if (!body.enabled || body.kind != BodyKind::Dynamic || !body.rigid) {
        Lift(body);
        return false;
    }
    if (body.sprungDirty) UpdateSprungMasses(body);
    btRigidBody& rb = *body.rigid;
    if (!rb.isActive()) {
        bool driven = false;
        // Of the wheel controls only motor torque wakes a sleeping body; brake and steer changes
        // do not.
        for (std::uint32_t slot : body.wheels) driven |= wheels_[slot].motorTorque != 0.0f;
        if (!driven) {
            // Parked: the last ground hits still hold, nothing moves.
            for (std::uint32_t slot : body.wheels) wheels_[slot].angularVelocity = 0.0f;
            return false;
        }
        rb.activate(true);
    }

    const btTransform& frame = rb.getWorldTransform();
    const btMatrix3x3& basis = frame.getBasis();
    const btVector3 center = frame.getOrigin();
    const btVector3 up = basis.getColumn(1);
    const btVector3 bodyForward = basis.getColumn(2);
    const btVector3 bodyRight = basis.getColumn(0);
    const btVector3 down = -up;
    const btScalar invMass = rb.getInvMass();
    const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
    const btVector3 gravity = rb.getGravity();
    const float g = static_cast<float>(gravity.length());
    // Velocities as they will be at the end of the step; the tyres work against these. They
    // sum in lanes, the same float operations on x, y and z as btVector3's.
    Float4 v = ToFloat4(rb.getLinearVelocity() + gravity * dt);
    Float4 w = ToFloat4(rb.getAngularVelocity());
    const Columns3 inverseInertia(invInertia);
    // An equal share of the mass, used for the spring's response; the static weight uses
    // sprungMass instead. Bodies reach this point through the vehicle list, so there is at least
    // one wheel to divide by.
    const float refMass = body.mass / static_cast<float>(body.wheels.size());

    contacts.resize(body.wheels.size());
    rays_.NearVehicle(body.slot);
    for (std::size_t k = 0; k < body.wheels.size(); ++k) {
        WheelState& wheel = wheels_[body.wheels[k]];
        Contact& c = contacts[k];
        // The buffer is reused between vehicles and steps, so old impulses and ground bodies must
        // be cleared.
        c = Contact{};
        const WheelDesc& d = wheel.desc;
        c.inertia = SpinInertia(d);
        // Bullet's body frame has its origin at the centre of mass, while attach points are given
        // in the body's own frame, hence the subtraction.
        const btVector3 attach = frame * (ToBt(d.attachPoint) - body.centerOfMass);
        RayFilter filter;
        filter.layerMask = d.layerMask;
        filter.ignoreSlot = body.slot;
        RayResult ray;
        // The ray reaches the bottom of the tyre at full travel. With suspension 0.3 and radius
        // 0.35 it is 0.65 long, and a hit at 0.5 leaves a travel of 0.15. A hit nearer than the
        // radius counts as fully compressed.
        if (!rays_.Cast(attach, down, d.suspensionDistance + d.radius, filter, wheel.ground, ray)) {
            wheel.grounded = false;
            wheel.travel = d.suspensionDistance;
            continue;
        }
        c.grounded = true;
        wheel.grounded = true;
        wheel.travel = std::clamp(ray.hit.distance - d.radius, 0.0f, d.suspensionDistance);
        c.point = ToBt(ray.hit.point);
        c.normal = ToBt(ray.hit.normal);
        c.rel = c.point - center;
        if (const BodyRecord* ground = store_.FromObject(ray.object);
            ground && ground->rigid && ground->enabled) {
            btRigidBody* gb = ground->rigid.get();
            // Bullet expects the offset from the centre of mass in world axes. Kinematic ground
            // carries the wheel along through this velocity, but only dynamic ground is kept for
            // the reaction force.
            c.groundVelocity = gb->getVelocityInLocalPoint(c.point - gb->getCenterOfMassPosition());
            if (ground->kind == BodyKind::Dynamic) c.groundBody = gb;
        }
        wheel.hit.collider = ray.hit.body;
        wheel.hit.shape = ray.hit.shape;
        wheel.hit.tag = ray.hit.tag;
        wheel.hit.point = ray.hit.point;
        wheel.hit.normal = ray.hit.normal;

        // Suspension: hold the carried weight at the target position; spring and damper about
        // it, integrated implicitly against the body's mass per wheel.
        const btVector3 u =
            rb.getLinearVelocity() + rb.getAngularVelocity().cross(c.rel) - c.groundVelocity;
        const float compression = d.suspensionDistance - wheel.travel;
        // Zero at the target: with distance 0.3 and targetPosition 0.5 that is a compression of
        // 0.15, where a wheel at rest carries exactly its sprung weight.
        const float offset = compression - d.targetPosition * d.suspensionDistance;
        const float rate = -static_cast<float>(u.dot(c.normal));
        const float denom = 1.0f + dt * d.damper / refMass + dt * dt * d.spring / refMass;
        // The compression rate at the end of the step, with spring and damper taken at that end,
        // so stiff settings do not overshoot. With refMass 300, spring 30000, damper 3000, dt
        // 0.02, offset 0.031 and rate 0, denom is 1.24, newRate -0.05 and the force 750, where the
        // plain spring would give 930.
        const float newRate = (rate - dt * d.spring * offset / refMass) / denom;
        const float springForce = -refMass * (newRate - rate) / dt;
        // The ground can push but not pull, so a fast rebound ends at zero load.
        c.load = std::max(0.0f, wheel.sprungMass * g + springForce);
        wheel.hit.force = c.load;
        const Float4 normal = ToFloat4(c.normal);
        v += normal * Splat(c.load * invMass * dt);
        w += (inverseInertia * (Cross(ToFloat4(c.rel), normal) * Splat(c.load))) * Splat(dt);
    }

    for (std::size_t k = 0; k < body.wheels.size(); ++k) {
        WheelState& wheel = wheels_[body.wheels[k]];
        Contact& c = contacts[k];
        // Comes before spinStart is taken, so the tyre solve sees the motor's effect in the same
        // step.
        wheel.angularVelocity += wheel.motorTorque / c.inertia * dt;
        if (!c.grounded) {
            const float brake = wheel.brakeTorque * dt / c.inertia;
            const float spin = wheel.angularVelocity;
            // The brake may stop a wheel in the air but not reverse it: with a brake change of 3,
            // a spin of 2 becomes 0 and a spin of 5 becomes 2.
            wheel.angularVelocity =
                std::fabs(spin) <= brake ? 0.0f : spin - std::copysign(brake, spin);
            continue;
        }
        const float steer = wheel.steerAngle * kPi / 180.0f;
        const btVector3 heading = bodyForward * std::cos(steer) + bodyRight * std::sin(steer);
        // Laid into the ground plane so that tyre forces have no part along the normal. If the
        // heading points almost straight along the normal nothing is left to normalize, and the
        // body's right axis supplies a direction instead.
        c.forward = heading - c.normal * heading.dot(c.normal);
        if (c.forward.length2() < 1e-8f) c.forward = bodyRight.cross(c.normal);
        c.forward.normalize();
        c.side = c.normal.cross(c.forward);
        c.armLong = c.rel.cross(c.forward);
        c.armSide = c.rel.cross(c.side);
        const float r = wheel.desc.radius;
        c.lanes = {ToFloat4(c.rel),     ToFloat4(c.forward), ToFloat4(c.side),
                   ToFloat4(c.armLong), ToFloat4(c.armSide), ToFloat4(c.groundVelocity)};
        const Contact::Lanes& l = c.lanes;
        // Speed gained at the contact along forward per unit impulse, from the body's mass and its
        // turning.
        c.kBody = invMass + Dot3(l.armLong, inverseInertia * l.armLong);
        // The wheel's own part usually dominates: radius 0.5 and inertia 2.5 add 0.1, against
        // about 0.0008 for the mass of a 1200 kg body.
        c.kLong = c.kBody + r * r / c.inertia;
        c.spinStart = wheel.angularVelocity;
        c.kSide = invMass + Dot3(l.armSide, inverseInertia * l.armSide);
        const Float4 u = v + Cross(w, l.rel) - l.groundVelocity;
        // Held fixed through the iterations, as the rows require. The side row uses it too, so
        // sideways slip is relative to forward speed: 1 m/s sideways at 20 m/s is 0.05.
        c.slipSpeed = std::max(std::fabs(Dot3(u, l.forward)), kSlipFloorSpeed);
        const float limitLong = wheel.desc.forwardFriction.stiffness * c.load * dt;
        const float limitSide = wheel.desc.sidewaysFriction.stiffness * c.load * dt;
        c.brakeLimit = wheel.brakeTorque * dt;
        // SolveWheel reads the locked row under this same condition.
        if (c.brakeLimit > 0.0f) {
            c.lockedRow = TyreRow(c.kBody, limitLong, wheel.desc.forwardFriction, c.slipSpeed);
        }
        c.rollingRow = TyreRow(c.kLong, limitLong, wheel.desc.forwardFriction, c.slipSpeed);
        c.sideRow = TyreRow(c.kSide, limitSide, wheel.desc.sidewaysFriction, c.slipSpeed);
    }

    step.body = &body;
    step.rb = &rb;
    step.contacts = &contacts;
    step.v = v;
    step.w = w;
    step.inverseInertia = inverseInertia;
    step.invMass = invMass;
    return true;
}

// The body's own velocities were not touched while solving. The forces applied here make the
// change when the rigid-body step integrates them; v and w serve only for the reported slips.
void WheelSolver::EndVehicle(VehicleStep& step, float dt) {
    const BodyRecord& body = *step.body;
    btRigidBody& rb = *step.rb;
    const Float4 v = step.v;
    const Float4 w = step.w;
    for (std::size_t k = 0; k < body.wheels.size(); ++k) {
        WheelState& wheel = wheels_[body.wheels[k]];
        const Contact& c = (*step.contacts)[k];
        // Checked before the clamp, which would let a NaN through.
        if (!std::isfinite(wheel.angularVelocity)) {
            log::Error("wheel collider: spin became invalid, reset to rest");
            wheel.angularVelocity = 0.0f;
        }
        wheel.angularVelocity = std::clamp(wheel.angularVelocity, -kMaxSpin, kMaxSpin);
        // Keeps the angle within one turn. fmod keeps the sign, so 0.1 - 0.5 = -0.4 needs a full
        // turn added and becomes about 5.88.
        wheel.spinAngle = std::fmod(wheel.spinAngle + wheel.angularVelocity * dt, kTwoPi);
        if (wheel.spinAngle < 0.0f) wheel.spinAngle += kTwoPi;
        if (!c.grounded) continue;

        // The load is already a force, while the tyre results are impulses and must be divided by
        // dt. A non-finite sum is dropped for both bodies.
        const btVector3 force =
            c.normal * c.load + (c.forward * c.impulseLong + c.side * c.impulseSide) / dt;
        if (std::isfinite(force.x()) && std::isfinite(force.y()) && std::isfinite(force.z())) {
            rb.applyForce(force, c.rel);
            if (c.groundBody) {
                c.groundBody->applyForce(-force, c.point - c.groundBody->getCenterOfMassPosition());
                // A sleeping ground body has to be woken for the reaction to move it.
                c.groundBody->activate(true);
            }
        }
        const Float4 u = v + Cross(w, c.lanes.rel) - c.lanes.groundVelocity;
        const float rolling = Dot3(u, c.lanes.forward);
        const float speed = std::max(std::fabs(rolling), kSlipFloorSpeed);
        wheel.hit.forwardDir = ToGlm(c.forward);
        wheel.hit.sidewaysDir = ToGlm(c.side);
        // Positive when the tread outruns the ground, negative under braking: a locked wheel at 10
        // m/s gives -1. It uses the solved speed, not the slipSpeed the rows were built with.
        wheel.hit.forwardSlip = (wheel.angularVelocity * wheel.desc.radius - rolling) / speed;
        wheel.hit.sidewaysSlip = Dot3(u, c.lanes.side) / speed;
    }
}

// The wheel centre hangs below the attach point by the travel, along the body's down axis. Pose
// takes the attach point as given, without the centre-of-mass shift used for the ray.
void WheelSolver::WorldPose(const WheelState& wheel, glm::vec3& position,
                            glm::quat& rotation) const {
    const BodyRecord& body = store_.Slot(wheel.bodySlot);
    const btTransform pose = store_.Pose(body);
    const glm::quat bodyRotation = ToGlm(pose.getRotation());
    const glm::vec3 attach = ToGlm(pose * ToBt(wheel.desc.attachPoint));
    position = attach - bodyRotation * glm::vec3(0.0f, wheel.travel, 0.0f);
    const glm::quat steer =
        glm::angleAxis(glm::radians(wheel.steerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat spin = glm::angleAxis(wheel.spinAngle, glm::vec3(1.0f, 0.0f, 0.0f));
    // Applied from right to left: spin about the axle first, then steer, then the body. In another
    // order the axle would not follow the steering.
    rotation = bodyRotation * steer * spin;
}

}  // namespace seabed::physics_detail
