#pragma once
// The bodies of a physics world and their physics-library objects. Private to the physics folder.
//
// A moving body (dynamic or kinematic) is one rigid body holding its solid shapes in a compound
// shifted by the centre of mass. Static solid shapes and every trigger shape are collision
// objects of their own, so a ray or a contact always names the exact shape; trigger objects of a
// moving body follow it before each step.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/physics/box_features.hpp"
#include "engine/physics/mesh_tree.hpp"
#include "platform/physics_types.hpp"

namespace seabed::physics_detail {

enum class BodyKind : std::uint8_t { Static, Dynamic, Kinematic };

struct MeshData;

struct ShapeInfo {
    ShapeType type = ShapeType::Box;
    bool isTrigger = false;
    std::uint32_t layerBit = 1;
    std::uint32_t tag = 0;
    btTransform local = btTransform::getIdentity();  // in the body origin's frame
    float volume = 0.0f;
    btCollisionShape* shape = nullptr;  // null when the shape was rejected
    const MeshData* mesh = nullptr;     // a triangle mesh's corners and tree
};

// One collision object standing for one shape (static solids, triggers).
struct ShapeObject {
    std::unique_ptr<btCollisionObject> object;
    int shape = -1;
    // The shape's box where the broadphase last took it, so a turn that leaves the box as it
    // was (a spinning coin's sphere) does not move it in the broadphase's tree again.
    bool placed = false;
    btVector3 placedMin{0, 0, 0}, placedMax{0, 0, 0};
};

struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<MeshTree> tree;  // the shape's, which only borrows it
};

struct BodyRecord {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool alive = false;
    bool enabled = true;
    BodyKind kind = BodyKind::Static;
    float mass = 0.0f;
    btVector3 centerOfMass{0, 0, 0};  // body-local
    float drag = 0.0f;
    float angularDrag = 0.0f;
    void* user = nullptr;
    btTransform staticPose = btTransform::getIdentity();  // static bodies only

    std::vector<ShapeInfo> shapes;
    std::vector<std::unique_ptr<btCollisionShape>> ownedShapes;
    std::vector<std::unique_ptr<MeshData>> meshes;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int> childShape;  // compound child index -> shape index
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ShapeObject> objects;
    std::uint32_t solidLayers = 0;    // union of the layer bits of solid shapes
    std::uint32_t triggerLayers = 0;  // same for trigger shapes

    // Taken before each step for contact reports.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    btVector3 preCenter{0, 0, 0};

    std::vector<std::uint32_t> wheels;  // wheel slots hanging from this body
    bool sprungDirty = true;            // wheel weight shares need recomputing

    bool IsMoving() const { return kind != BodyKind::Static; }
};

// userIndex3 of a collision object that is a trigger shape.
inline constexpr int kTriggerObjectMark = 1;

class BodyStore {
public:
    explicit BodyStore(btDiscreteDynamicsWorld& world);
    ~BodyStore();
    BodyStore(const BodyStore&) = delete;
    BodyStore& operator=(const BodyStore&) = delete;

    BodyId Add(const BodyDesc& desc);
    void Remove(BodyId id);
    // Inline: every call on a body id starts here.
    BodyRecord* Find(BodyId id) {
        if (id.index >= slots_.size()) return nullptr;
        BodyRecord& r = *slots_[id.index];
        return (r.alive && r.generation == id.generation) ? &r : nullptr;
    }
    const BodyRecord* Find(BodyId id) const { return const_cast<BodyStore*>(this)->Find(id); }
    const BodyRecord* FromObject(const btCollisionObject* object) const;
    BodyRecord* FromObject(const btCollisionObject* object);
    BodyId IdOf(const BodyRecord& record) const { return {record.slot, record.generation}; }
    std::size_t SlotCount() const { return slots_.size(); }
    // The slots of the moving (dynamic and kinematic) bodies, in slot order: a race's world
    // holds eight cars among a thousand static solids.
    const std::vector<std::uint32_t>& MovingSlots() const { return movingSlots_; }
    BodyRecord& Slot(std::size_t index) { return *slots_[index]; }
    const BodyRecord& Slot(std::size_t index) const { return *slots_[index]; }

    // Which shape of the body an object stands for; childIndex is the compound child a ray or
    // contact reported (ignored for single-shape objects).
    int ShapeOf(const btCollisionObject& object, int childIndex) const;
    std::string_view Tag(std::uint32_t tag) const { return tags_[tag]; }
    std::string_view ShapeTag(const BodyRecord& record, int shape) const;

    void SetEnabled(BodyRecord& record, bool enabled);
    btTransform Pose(const BodyRecord& record) const;  // the body origin's frame
    void SetPose(BodyRecord& record, const btTransform& pose);
    void MoveKinematic(BodyRecord& record, const btTransform& pose);
    void SetMass(BodyRecord& record, float mass);
    void SetCenterOfMass(BodyRecord& record, const btVector3& center);
    void SetKinematic(BodyRecord& record, bool kinematic);

    // Applies drag, snapshots velocities and moves trigger objects to their bodies.
    void PrepareStep(float dt);

    // Counts changes to the static solids (added, removed, moved, switched on or off), so
    // what was gathered from them can tell when it is out of date. Never 0.
    std::uint64_t StaticsVersion() const { return staticsVersion_; }

    // Where the trees of triangle meshes are read from (and, baking, written to).
    MeshTreeFolder& meshTrees() { return meshTrees_; }
    const MeshTreeFolder& meshTrees() const { return meshTrees_; }

private:
    void BuildShapes(BodyRecord& record, const BodyDesc& desc);
    void BuildRigidBody(BodyRecord& record, const btTransform& pose);
    void AddToWorld(BodyRecord& record);
    void RemoveFromWorld(BodyRecord& record);
    void UpdateMassProps(BodyRecord& record);
    btVector3 LocalInertia(const BodyRecord& record) const;
    void PlaceObjects(BodyRecord& record);
    void ResetRecord(BodyRecord& record);
    std::uint32_t Intern(std::string_view tag);
    void StaticsChanged(const BodyRecord& record) {
        if (!record.rigid && record.solidLayers != 0) ++staticsVersion_;
    }

    btDiscreteDynamicsWorld& world_;
    std::vector<std::unique_ptr<BodyRecord>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> movingSlots_;  // sorted
    std::deque<std::string> tags_;            // deque: views into it stay valid as it grows
    std::unordered_map<std::string_view, std::uint32_t> tagIndex_;
    std::uint64_t staticsVersion_ = 1;
    MeshTreeFolder meshTrees_;
    BoxFeatures boxFeatures_;
};

}  // namespace seabed::physics_detail
