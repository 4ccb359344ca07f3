/*
 * Turns body descriptions into Bullet collision objects and keeps them, with their shapes and mass
 * data, in numbered slots that are reused after removal. A moving body gets one rigid body, with
 * its origin at the centre of mass and its solid shapes in a compound; its triggers, and the
 * shapes of a static body, become separate collision objects placed from the body's pose. Callers
 * speak in the body's own pose, and the centre-of-mass shift is added and taken off here. The
 * world holds raw pointers to what the records own, so a record must leave the world before its
 * objects are freed. PrepareStep has to run before the world steps: it applies drag, notes
 * velocities and carries the triggers along.
 */
#include "engine/physics/body_store.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/bullet_convert.hpp"
#include "platform/log.hpp"

namespace seabed::physics_detail {
namespace {

constexpr float kMinSize = 0.001f;
constexpr float kPi = std::numbers::pi_v<float>;
// The contact solver multiplies the two frictions; static ground at 1 makes a moving body's
// own friction the pair's friction, as game content expects.
constexpr float kStaticFriction = 1.0f;
// Against static ground the pair's friction is 0.6 * 1.0 = 0.6; between two moving bodies it is
// 0.6 * 0.6 = 0.36.
constexpr float kMovingFriction = 0.6f;
// Low enough that a car coasting slowly does not freeze mid-roll.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Bullet keeps a pair only when each side's group is in the other side's mask, so both masks
// count. Statics leave out their own group, which spares the broadphase all pairs of static
// scenery.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kDynamicMask = btBroadphaseProxy::AllFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
// Neither static nor kinematic is in this mask, so a kinematic body pairs with dynamic bodies and
// triggers but passes through the rest.
constexpr int kKinematicMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
// The trigger group is in neither trigger mask, so triggers do not report each other. A trigger
// that stands still also leaves out statics, since that overlap could not change by motion; one
// that moves adds them.
constexpr int kStaticTriggerMask =
    btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter;
constexpr int kMovingTriggerMask = btBroadphaseProxy::DefaultFilter |
                                   btBroadphaseProxy::StaticFilter |
                                   btBroadphaseProxy::KinematicFilter;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Rejects NaN, infinity, zero, negatives and anything below kMinSize, so the shape builders and
// the volume sums get usable numbers. A half extent of 0.0005 comes back as the fallback 0.5,
// while 0.002 is kept.
float PositiveOr(float value, float fallback, const char* what) {
    if (std::isfinite(value) && value >= kMinSize) return value;
    log::Error("physics shape: {} {} is not a usable size, using {}", what, value, fallback);
    return fallback;
}

// Returns null for a triangle mesh, which BuildShapes makes itself through MakeMesh. The volume
// written here is the weight LocalInertia uses to share out the body's mass.
std::unique_ptr<btCollisionShape> MakeConvex(const ShapeDesc& s, float& volume,
                                             BoxFeatures& boxFeatures) {
    switch (s.type) {
        case ShapeType::Box: {
            const glm::vec3 h(PositiveOr(s.halfExtents.x, 0.5f, "box half extent"),
                              PositiveOr(s.halfExtents.y, 0.5f, "box half extent"),
                              PositiveOr(s.halfExtents.z, 0.5f, "box half extent"));
            // The sizes are half extents, hence the factor 8: halves of 0.5, 0.5 and 0.5 give a
            // volume of 1.
            volume = 8.0f * h.x * h.y * h.z;
            // A trigger only tells overlaps: it needs no face data.
            if (s.isTrigger) return std::make_unique<btBoxShape>(ToBt(h));
            return boxFeatures.MakeSolidBox(ToBt(h));
        }
        case ShapeType::Sphere: {
            const float r = PositiveOr(s.radius, 0.5f, "sphere radius");
            volume = 4.0f / 3.0f * kPi * r * r * r;
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeType::Capsule: {
            const float r = PositiveOr(s.radius, 0.5f, "capsule radius");
            // The description's height is the whole capsule with both caps, while Bullet wants the
            // straight part alone. Height 2 with radius 0.5 gives 1; height 0.8 with radius 0.5
            // would give -0.2, so it is held at 0 and the capsule becomes a ball.
            const float cylinder = std::max(0.0f, s.height - 2.0f * r);
            volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ShapeType::TriangleMesh:
            break;
    }
    return nullptr;
}

// Copies the triangles into storage that the Bullet array points into, after checking them all,
// and returns null when one index or vertex is bad. The indices are checked first because the
// bounds below read vertices through them without a test.
std::unique_ptr<MeshData> MakeMesh(const ShapeDesc& s) {
    const std::size_t vertexCount = s.vertices.size();
    if (s.indices.empty() || s.indices.size() % 3 != 0) {
        log::Error("physics mesh: index count {} is not a positive multiple of 3, shape skipped",
                   s.indices.size());
        return nullptr;
    }
    for (std::uint32_t index : s.indices) {
        if (index >= vertexCount) {
            log::Error("physics mesh: index {} is beyond the {} vertices, shape skipped", index,
                       vertexCount);
            return nullptr;
        }
    }
    auto mesh = std::make_unique<MeshData>();
    mesh->vertices.reserve(vertexCount * 3);
    for (const glm::vec3& v : s.vertices) {
        if (!Finite(v)) {
            log::Error("physics mesh: a vertex is not finite, shape skipped");
            return nullptr;
        }
        mesh->vertices.insert(mesh->vertices.end(), {v.x, v.y, v.z});
    }
    mesh->indices.assign(s.indices.begin(), s.indices.end());
    // The array keeps raw pointers to both vectors, so it is made after they are full and they
    // must not grow afterwards. The MeshData has to outlive any shape built on it.
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(vertexCount), mesh->vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    // The bounds of the corners the triangles use, handed over so the shape does not walk
    // every triangle six times to find them (the same box: the shape has no margin).
    btVector3 lo = ToBt(s.vertices[s.indices[0]]);
    // Both corners start from a vertex that is in use, so the box needs no artificial start value;
    // the index list was found to be non-empty above.
    btVector3 hi = lo;
    for (std::uint32_t index : s.indices) {
        lo.setMin(ToBt(s.vertices[index]));
        hi.setMax(ToBt(s.vertices[index]));
    }
    mesh->array->setPremadeAabb(lo, hi);
    return mesh;
}

// Gives a one-bit mask: layer 3 becomes 8. The range test also keeps the shift below 32, beyond
// which it would be undefined.
std::uint32_t LayerBit(int layer) {
    if (layer < 0 || layer > 31) {
        log::Error("physics shape: layer {} is outside 0..31, using layer 0", layer);
        return 1u;
    }
    return 1u << static_cast<unsigned>(layer);
}

}  // namespace

BodyStore::BodyStore(btDiscreteDynamicsWorld& world) : world_(world) {
    Intern("");  // tag 0: untagged
}

// Takes the objects out of the world while the records still own them. The world is held by
// reference and must therefore outlive the store. Disabled bodies have already left it.
BodyStore::~BodyStore() {
    for (auto& slot : slots_) {
        if (slot->alive && slot->enabled) RemoveFromWorld(*slot);
    }
}

// Equal tags share one index, so shapes can store a number in place of text. Indices are positions
// in tags_, and a new tag is appended so that earlier indices stay valid.
std::uint32_t BodyStore::Intern(std::string_view tag) {
    if (auto it = tagIndex_.find(tag); it != tagIndex_.end()) return it->second;
    tags_.emplace_back(tag);
    const auto index = static_cast<std::uint32_t>(tags_.size() - 1);
    tagIndex_.emplace(tags_.back(), index);
    return index;
}

// Accepts the -1 that ShapeOf gives when no shape is known, and answers tag 0, which the
// constructor makes sure exists.
std::string_view BodyStore::ShapeTag(const BodyRecord& record, int shape) const {
    if (shape < 0 || shape >= static_cast<int>(record.shapes.size())) return tags_[0];
    return tags_[record.shapes[static_cast<std::size_t>(shape)].tag];
}

// The order matters: kind, mass and centre of mass are set before the shapes, since BuildShapes
// reads them; the rigid body needs the finished compound; the objects take their place from the
// rigid body's pose; and the world gets everything last, already in position. Bad input is logged
// or replaced with a default, so a body is still made.
BodyId BodyStore::Add(const BodyDesc& desc) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        // Records sit behind pointers, so a BodyRecord keeps its address when slots_ grows.
        slots_.push_back(std::make_unique<BodyRecord>());
        slots_.back()->slot = slot;
    }
    BodyRecord& r = *slots_[slot];
    r.alive = true;
    r.enabled = true;
    // Raised on each use of the slot, so two bodies that occupy it one after the other differ in
    // generation.
    r.generation += 1;
    r.user = desc.user;
    r.drag = std::isfinite(desc.drag) ? std::max(0.0f, desc.drag) : 0.0f;
    r.angularDrag = std::isfinite(desc.angularDrag) ? std::max(0.0f, desc.angularDrag) : 0.0f;
    r.centerOfMass = Finite(desc.centerOfMass) ? ToBt(desc.centerOfMass) : btVector3(0, 0, 0);

    float mass = desc.mass;
    if (!std::isfinite(mass) || mass < 0.0f) {
        log::Error("physics body: mass {} is invalid, body made static", mass);
        mass = 0.0f;
    }
    if (desc.kinematic) {
        r.kind = BodyKind::Kinematic;
        // A kinematic body described with mass 0 gets 1 here, because SetKinematic may later make
        // it dynamic and it then needs a positive mass.
        r.mass = mass > 0.0f ? mass : 1.0f;  // kept for a later switch to dynamic
    } else {
        r.kind = mass > 0.0f ? BodyKind::Dynamic : BodyKind::Static;
        r.mass = mass;
    }

    glm::quat rotation = desc.rotation;
    const float len = glm::length(rotation);
    // Tested before the division: a quaternion of length near zero has no direction and would
    // scale up to garbage or NaN.
    if (!std::isfinite(len) || len < 1e-6f) {
        log::Error("physics body: rotation is not a usable quaternion, using identity");
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    } else {
        rotation /= len;
    }
    glm::vec3 position = desc.position;
    if (!Finite(position)) {
        log::Error("physics body: position is not finite, using the origin");
        position = glm::vec3(0.0f);
    }
    const btTransform pose = ToBt(position, rotation);
    r.staticPose = pose;

    BuildShapes(r, desc);
    if (r.IsMoving()) BuildRigidBody(r, pose);
    PlaceObjects(r);
    AddToWorld(r);
    return IdOf(r);
}

// Sorts shapes into two homes. Solid shapes of a moving body become children of its compound;
// triggers and static shapes get a collision object each. The record takes ownership of the shapes
// either way.
void BodyStore::BuildShapes(BodyRecord& r, const BodyDesc& desc) {
    // One entry per described shape, even for those skipped below, so a shape index keeps meaning
    // the position in the description.
    r.shapes.resize(desc.shapes.size());
    if (r.IsMoving()) r.compound = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < desc.shapes.size(); ++i) {
        const ShapeDesc& s = desc.shapes[i];
        ShapeInfo& info = r.shapes[i];
        info.type = s.type;
        info.isTrigger = s.isTrigger;
        info.layerBit = LayerBit(s.layer);
        info.tag = Intern(s.tag);
        glm::quat localRotation = s.localRotation;
        const float len = glm::length(localRotation);
        localRotation =
            (std::isfinite(len) && len > 1e-6f) ? localRotation / len : glm::quat(1, 0, 0, 0);
        info.local =
            ToBt(Finite(s.localPosition) ? s.localPosition : glm::vec3(0.0f), localRotation);

        std::unique_ptr<btCollisionShape> shape;
        if (s.type == ShapeType::TriangleMesh) {
            if (r.IsMoving()) {
                log::Error("physics body: triangle meshes are for static bodies, shape {} skipped",
                           i);
                continue;
            }
            auto mesh = MakeMesh(s);
            if (!mesh) continue;
            constexpr bool kPackedTree = false, kBuildTree = false;  // MeshTree's plain kind
            auto meshShape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(),
                                                                      kPackedTree, kBuildTree);
            // The shape was told not to build a tree, so one must be set before it is used. It is
            // passed as a raw pointer, and mesh->tree keeps hold of it.
            mesh->tree = meshTrees_.TreeFor(*mesh->array, mesh->vertices, mesh->indices);
            meshShape->setOptimizedBvh(mesh->tree.get());
            shape = std::move(meshShape);
            info.mesh = mesh.get();
            r.meshes.push_back(std::move(mesh));
        } else {
            shape = MakeConvex(s, info.volume, boxFeatures_);
        }
        if (!shape) continue;
        info.shape = shape.get();
        const int shapeIndex = static_cast<int>(i);

        if (s.isTrigger || !r.IsMoving()) {
            ShapeObject so;
            so.shape = shapeIndex;
            so.object = std::make_unique<btCollisionObject>();
            so.object->setCollisionShape(shape.get());
            // The user indices are the way back from a Bullet contact: the first is the slot for
            // FromObject, the second the shape for ShapeOf, and the third marks triggers for
            // AddToWorld.
            so.object->setUserIndex(static_cast<int>(r.slot));
            so.object->setUserIndex2(shapeIndex);
            so.object->setFriction(kStaticFriction);
            if (s.isTrigger) {
                so.object->setUserIndex3(kTriggerObjectMark);
                int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
                flags |= r.IsMoving() ? btCollisionObject::CF_KINEMATIC_OBJECT
                                      : btCollisionObject::CF_STATIC_OBJECT;
                so.object->setCollisionFlags(flags);
                r.triggerLayers |= info.layerBit;
            } else {
                r.solidLayers |= info.layerBit;
            }
            r.objects.push_back(std::move(so));
        } else {
            btTransform child;
            child.setIdentity();
            // The compound's origin is the centre of mass, so children are shifted the opposite
            // way. With the centre at y = -0.5, a shape at y = 0.2 becomes a child at y = 0.7.
            child.setOrigin(-r.centerOfMass);
            r.compound->addChildShape(child * info.local, shape.get());
            // Runs parallel to the compound's children: entry i is the described shape behind
            // child i. ShapeOf and SetCenterOfMass rely on this, so the two lists must grow
            // together.
            r.childShape.push_back(shapeIndex);
            r.solidLayers |= info.layerBit;
        }
        r.ownedShapes.push_back(std::move(shape));
    }
}

// Starts the body with mass 0 and leaves the real mass and inertia to UpdateMassProps at the end.
// There is no motion state, so Bullet takes the start transform given here, which is the pose
// moved to the centre of mass.
void BodyStore::BuildRigidBody(BodyRecord& r, const btTransform& pose) {
    btCollisionShape* shape = r.compound.get();
    const bool hasSolid = r.compound && r.compound->getNumChildShapes() > 0;
    if (!hasSolid) {
        // A body of triggers only: an empty shape carries its mass and never touches anything.
        r.ownedShapes.push_back(std::make_unique<btEmptyShape>());
        shape = r.ownedShapes.back().get();
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape, btVector3(0, 0, 0));
    btTransform comFrame;
    comFrame.setIdentity();
    comFrame.setOrigin(r.centerOfMass);
    info.m_startWorldTransform = pose * comFrame;
    info.m_friction = kMovingFriction;
    info.m_restitution = 0.0f;
    info.m_linearDamping = 0.0f;  // drag is applied our way in PrepareStep
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    r.rigid = std::make_unique<btRigidBody>(info);
    // Kept sorted, so PrepareStep visits bodies in slot order and ResetRecord can find the entry
    // by binary search.
    movingSlots_.insert(std::lower_bound(movingSlots_.begin(), movingSlots_.end(), r.slot), r.slot);
    r.rigid->setUserIndex(static_cast<int>(r.slot));
    // -1 says that the object stands for several shapes, which sends ShapeOf to the child list.
    r.rigid->setUserIndex2(-1);
    if (!hasSolid) {
        r.rigid->setCollisionFlags(r.rigid->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    UpdateMassProps(r);
}

// Brings mass, inertia, flags and activation in line with the record's kind; call it after a
// change of kind, mass or centre. Other flags, such as the missing contact response of a
// trigger-only body, are carried over.
void BodyStore::UpdateMassProps(BodyRecord& r) {
    if (!r.rigid) return;
    int flags = r.rigid->getCollisionFlags();
    if (r.kind == BodyKind::Dynamic) {
        r.rigid->setMassProps(r.mass, LocalInertia(r));
        // The flags were read before setMassProps and may still hold the static bit from mass 0,
        // so it is cleared here too.
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        r.rigid->setCollisionFlags(flags);
        // Forced, because a plain state change is ignored while DISABLE_DEACTIVATION is set, as it
        // is after a spell as kinematic.
        r.rigid->forceActivationState(ACTIVE_TAG);
    } else {
        // Mass 0 marks the body static inside the library; kinematic is set back on top.
        r.rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        flags &= ~btCollisionObject::CF_STATIC_OBJECT;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        r.rigid->setCollisionFlags(flags);
        r.rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    // setMassProps changes the local inertia alone; this refreshes the world-space tensor the
    // solver uses.
    r.rigid->updateInertiaTensor();
    r.sprungDirty = true;
}

btVector3 BodyStore::LocalInertia(const BodyRecord& r) const {
    // Mass spread over the solid shapes by volume; each shape's tensor turned into the body's
    // axes and moved to the centre of mass. Cross terms are dropped: the library wants a
    // diagonal tensor, and vehicle shapes are near symmetric.
    float totalVolume = 0.0f;
    int count = 0;
    for (int shapeIndex : r.childShape) {
        totalVolume += r.shapes[static_cast<std::size_t>(shapeIndex)].volume;
        ++count;
    }
    btVector3 result(0, 0, 0);
    for (int shapeIndex : r.childShape) {
        const ShapeInfo& s = r.shapes[static_cast<std::size_t>(shapeIndex)];
        // With mass 800 and volumes 1 and 3, the shares are 200 and 600. If no shape has a volume
        // the mass is split evenly; with no shapes at all the loop never runs, so count is not a
        // zero divisor.
        const float share = totalVolume > 0.0f ? s.volume / totalVolume : 1.0f / count;
        const float m = r.mass * share;
        btVector3 li(0, 0, 0);
        s.shape->calculateLocalInertia(m, li);
        const btMatrix3x3& rot = s.local.getBasis();
        const btVector3 d = s.local.getOrigin() - r.centerOfMass;
        const btScalar dd = d.dot(d);
        for (int a = 0; a < 3; ++a) {
            // Diagonal of rot * diag(li) * rot^T, plus the parallel-axis term.
            btScalar turned = 0;
            for (int k = 0; k < 3; ++k) turned += rot[a][k] * rot[a][k] * li[k];
            // Adds the mass times the squared distance from axis a. For m = 200 and d = (0, 2, 0),
            // x and z gain 200 * 4 = 800 and y gains nothing.
            result[a] += turned + m * (dd - d[a] * d[a]);
        }
    }
    const btScalar fallback = 0.1f * r.mass;  // a solid ball of radius 0.5
    for (int a = 0; a < 3; ++a) {
        // Written as a negation so that NaN takes the fallback as well. A zero entry would become
        // a zero inverse in Bullet and the body could not turn about that axis; a body of triggers
        // alone reaches this on all three.
        if (!(result[a] > 1e-6f)) result[a] = fallback;
    }
    return result;
}

// Group and mask are fixed at the moment of adding, so a change of kind means removing the body
// and adding it again.
void BodyStore::AddToWorld(BodyRecord& r) {
    StaticsChanged(r);
    if (r.rigid) {
        if (r.kind == BodyKind::Dynamic) {
            world_.addRigidBody(r.rigid.get(), kDynamicGroup, kDynamicMask);
        } else {
            world_.addRigidBody(r.rigid.get(), kKinematicGroup, kKinematicMask);
        }
    }
    for (ShapeObject& so : r.objects) {
        so.placed = false;  // the world takes its box afresh
        const bool trigger = so.object->getUserIndex3() == kTriggerObjectMark;
        if (!trigger) {
            world_.addCollisionObject(so.object.get(), kStaticGroup, kStaticMask);
            so.object->forceActivationState(ISLAND_SLEEPING);
        } else if (r.IsMoving()) {
            world_.addCollisionObject(so.object.get(), kTriggerGroup, kMovingTriggerMask);
            // Bullet skips a pair when both sides are inactive. Statics are put to sleep, so a
            // moving trigger must stay awake for its overlap with them to be tested.
            so.object->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            world_.addCollisionObject(so.object.get(), kTriggerGroup, kStaticTriggerMask);
            so.object->forceActivationState(ISLAND_SLEEPING);
        }
    }
}

void BodyStore::RemoveFromWorld(BodyRecord& r) {
    StaticsChanged(r);
    if (r.rigid) world_.removeRigidBody(r.rigid.get());
    for (ShapeObject& so : r.objects) world_.removeCollisionObject(so.object.get());
}

// Empties the record for reuse but keeps its slot and generation. Users go before what they point
// to: objects and rigid body first, then the shapes, then the mesh data under them. The body must
// be out of the world by now.
void BodyStore::ResetRecord(BodyRecord& r) {
    r.objects.clear();
    if (r.rigid) {
        movingSlots_.erase(std::lower_bound(movingSlots_.begin(), movingSlots_.end(), r.slot));
    }
    r.rigid.reset();
    r.compound.reset();
    r.childShape.clear();
    r.ownedShapes.clear();
    r.meshes.clear();
    r.shapes.clear();
    r.wheels.clear();
    r.solidLayers = 0;
    r.triggerLayers = 0;
    r.user = nullptr;
    r.alive = false;
    r.enabled = true;
    r.sprungDirty = true;
    r.preLinear = r.preAngular = r.preCenter = btVector3(0, 0, 0);
}

// An id that Find does not resolve is ignored. A disabled body was taken out of the world when it
// was disabled, so it is not removed twice.
void BodyStore::Remove(BodyId id) {
    BodyRecord* r = Find(id);
    if (!r) return;
    if (r->enabled) RemoveFromWorld(*r);
    ResetRecord(*r);
    free_.push_back(r->slot);
}

// Objects without a valid slot number, and those whose slot is not in use, give null.
BodyRecord* BodyStore::FromObject(const btCollisionObject* object) {
    if (!object) return nullptr;
    const int slot = object->getUserIndex();
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    BodyRecord& r = *slots_[static_cast<std::size_t>(slot)];
    return r.alive ? &r : nullptr;
}

const BodyRecord* BodyStore::FromObject(const btCollisionObject* object) const {
    return const_cast<BodyStore*>(this)->FromObject(object);
}

// Maps a contact to the index in the body's description. For shapes solid, trigger, solid the
// child list is {0, 2}, so child 1 gives 2. A child index out of range falls back to the first
// solid shape, and a body without solids gives -1.
int BodyStore::ShapeOf(const btCollisionObject& object, int childIndex) const {
    const int own = object.getUserIndex2();
    if (own >= 0) return own;
    const BodyRecord* r = FromObject(&object);
    if (!r || r->childShape.empty()) return -1;
    if (childIndex >= 0 && childIndex < static_cast<int>(r->childShape.size())) {
        return r->childShape[static_cast<std::size_t>(childIndex)];
    }
    return r->childShape.front();
}

void BodyStore::SetEnabled(BodyRecord& r, bool enabled) {
    if (r.enabled == enabled) return;
    r.enabled = enabled;
    if (enabled) {
        // The body may have moved while disabled without its objects, as MoveKinematic does not
        // place them, so they are set before the world takes their boxes.
        PlaceObjects(r);
        AddToWorld(r);
        if (r.rigid && r.kind == BodyKind::Dynamic) r.rigid->activate(true);
    } else {
        RemoveFromWorld(r);
    }
}

// Takes the centre-of-mass shift off again, turned by the body's rotation. Without rotation, a
// rigid body at y = 0.7 with its centre at y = -0.3 reports y = 1.
btTransform BodyStore::Pose(const BodyRecord& r) const {
    if (!r.rigid) return r.staticPose;
    const btTransform& t = r.rigid->getWorldTransform();
    return btTransform(t.getBasis(), t.getOrigin() - t.getBasis() * r.centerOfMass);
}

// A jump, not a motion: the interpolation transform is set too, so a kinematic body gets no
// velocity from the distance covered. A dynamic body is woken, since it might otherwise sleep on
// in mid-air.
void BodyStore::SetPose(BodyRecord& r, const btTransform& pose) {
    if (r.rigid) {
        btTransform t(pose.getBasis(), pose.getOrigin() + pose.getBasis() * r.centerOfMass);
        r.rigid->setWorldTransform(t);
        r.rigid->setInterpolationWorldTransform(t);
        if (r.enabled) {
            world_.updateSingleAabb(r.rigid.get());
            if (r.kind == BodyKind::Dynamic) r.rigid->activate(true);
        }
    } else {
        r.staticPose = pose;
    }
    PlaceObjects(r);
}

void BodyStore::MoveKinematic(BodyRecord& r, const btTransform& pose) {
    // The step derives the body's velocity from its last pose to this one.
    btTransform t(pose.getBasis(), pose.getOrigin() + pose.getBasis() * r.centerOfMass);
    // The interpolation transform is left alone on purpose, as it is the earlier pose for that
    // derivation. The body must have a rigid body. Its triggers follow at the next PrepareStep.
    r.rigid->setWorldTransform(t);
}

// Zero is refused, since mass 0 would mean static to Bullet. On a kinematic body the value is just
// stored, and UpdateMassProps uses it once the body turns dynamic.
void BodyStore::SetMass(BodyRecord& r, float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        log::Error("physics body: mass {} must be positive, ignored", mass);
        return;
    }
    if (r.mass == mass) return;
    r.mass = mass;
    if (r.kind == BodyKind::Dynamic) UpdateMassProps(r);
}

void BodyStore::SetCenterOfMass(BodyRecord& r, const btVector3& center) {
    if (r.centerOfMass == center) return;
    // Read before the centre changes, because Pose subtracts the centre; afterwards it would give
    // a shifted pose. The body therefore stays where it was while its rigid body's origin moves.
    const btTransform pose = Pose(r);
    r.centerOfMass = center;
    r.sprungDirty = true;
    if (!r.rigid) return;
    if (r.compound) {
        btTransform shift;
        shift.setIdentity();
        shift.setOrigin(-center);
        for (int i = 0; i < r.compound->getNumChildShapes(); ++i) {
            const ShapeInfo& s = r.shapes[static_cast<std::size_t>(r.childShape[i])];
            // The false puts off the compound's bounds, which are worked out once after the loop.
            r.compound->updateChildTransform(i, shift * s.local, false);
        }
        r.compound->recalculateLocalAabb();
    }
    const btTransform t(pose.getBasis(), pose.getOrigin() + pose.getBasis() * center);
    r.rigid->setWorldTransform(t);
    r.rigid->setInterpolationWorldTransform(t);
    // Inertia is measured about the centre of mass, so it has to follow the move.
    if (r.kind == BodyKind::Dynamic) UpdateMassProps(r);
    if (r.enabled) world_.updateSingleAabb(r.rigid.get());
}

void BodyStore::SetKinematic(BodyRecord& r, bool kinematic) {
    if (!r.rigid) {
        log::Error("physics body: a static body cannot change to or from kinematic");
        return;
    }
    if ((r.kind == BodyKind::Kinematic) == kinematic) return;
    // Must come before the kind changes, and AddToWorld after UpdateMassProps: adding picks the
    // filter by kind and hands gravity to bodies that are then dynamic.
    if (r.enabled) RemoveFromWorld(r);
    r.kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (kinematic) {
        r.rigid->setLinearVelocity(btVector3(0, 0, 0));
        r.rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    UpdateMassProps(r);
    // Clears the gap to an older pose, so the first step as kinematic does not derive a false
    // velocity.
    r.rigid->setInterpolationWorldTransform(r.rigid->getWorldTransform());
    if (r.enabled) AddToWorld(r);
}

// Puts the separate objects at body pose times shape offset. The pose comes from the rigid body
// when there is one, so call this after moving it.
void BodyStore::PlaceObjects(BodyRecord& r) {
    if (r.objects.empty()) return;
    StaticsChanged(r);
    const btTransform pose = Pose(r);
    for (ShapeObject& so : r.objects) {
        const btTransform t = pose * r.shapes[static_cast<std::size_t>(so.shape)].local;
        so.object->setWorldTransform(t);
        so.object->setInterpolationWorldTransform(t);
        // Outside the world an object has no broadphase entry to update; AddToWorld makes one from
        // the transform just set.
        if (!r.enabled || !so.object->getBroadphaseHandle()) continue;
        btVector3 lo, hi;
        so.object->getCollisionShape()->getAabb(t, lo, hi);
        // An unchanged box needs no broadphase update, which makes repeated calls for a resting
        // body cheap. The placed flag forces one update after each entry into the world.
        if (so.placed && lo == so.placedMin && hi == so.placedMax) continue;
        world_.updateSingleAabb(so.object.get());
        so.placed = true;
        so.placedMin = lo;
        so.placedMax = hi;
    }
}

void BodyStore::PrepareStep(float dt) {
    for (const std::uint32_t slot : movingSlots_) {
        BodyRecord& r = *slots_[slot];
        if (!r.alive || !r.enabled) continue;
        btRigidBody& body = *r.rigid;
        if (r.kind == BodyKind::Dynamic && body.isActive()) {
            if (r.drag > 0.0f) {
                // Dividing slows the body without ever reversing it, however large the drag. Speed
                // 10 with drag 0.5 and a step of 0.02 gives 10 / 1.01, about 9.9; drag 100 gives
                // 10 / 3, where subtracting 10 * 100 * 0.02 would give -10.
                body.setLinearVelocity(body.getLinearVelocity() / (1.0f + r.drag * dt));
            }
            if (r.angularDrag > 0.0f) {
                body.setAngularVelocity(body.getAngularVelocity() / (1.0f + r.angularDrag * dt));
            }
        }
        // Noted after drag and before the step, so these hold the motion as it was before contacts
        // changed it. Sleeping and kinematic bodies are noted too.
        r.preLinear = body.getLinearVelocity();
        r.preAngular = body.getAngularVelocity();
        r.preCenter = body.getWorldTransform().getOrigin();
        PlaceObjects(r);
    }
}

}  // namespace seabed::physics_detail
