#include "engine/physics/mesh_pair_dispatcher.hpp"

namespace seabed::physics_detail {
namespace {

// Added to the searched box on every side, beyond the library's own margins, so rounding in
// the two ways of working the box out can never make ours the smaller.
constexpr btScalar kSlack = 0.01f;

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

bool IsStaticMesh(const btCollisionObject& object) {
    return object.isStaticObject() &&
           object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// Notes whether the mesh's tree has any triangle in a box.
class AnyTriangle final : public btTriangleCallback {
public:
    void processTriangle(btVector3* /*corners*/, int /*part*/, int /*index*/) override {
        found = true;
    }
    bool found = false;
};

}  // namespace

MeshPairDispatcher::MeshPairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&MeshPairDispatcher::NearCallback);
}

void MeshPairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    if (static_cast<MeshPairDispatcher&>(dispatcher).Quiet(pair)) return;
    defaultNearCallback(pair, dispatcher, info);
}

bool MeshPairDispatcher::Quiet(const btBroadphasePair& pair) {
    // A pair met for the first time is always processed, so it sets up its contact store in
    // the same order as it would without this filter.
    if (!pair.m_algorithm) return false;
    const btBroadphaseProxy* meshProxy = pair.m_pProxy0;
    const btBroadphaseProxy* bodyProxy = pair.m_pProxy1;
    if (!IsStaticMesh(*ObjectOf(meshProxy))) std::swap(meshProxy, bodyProxy);
    const btCollisionObject& mesh = *ObjectOf(meshProxy);
    const btCollisionObject& body = *ObjectOf(bodyProxy);
    if (!IsStaticMesh(mesh) || IsStaticMesh(body)) return false;

    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) {
        if (manifolds_[i]->getNumContacts() > 0) return false;
    }

    // The body's broadphase box holds every one of its shapes where the narrow phase takes
    // them; seen from the mesh it is the box around the turned box (the same box for a mesh
    // standing in the world's axes, as a circuit's do).
    btVector3 centre = (bodyProxy->m_aabbMin + bodyProxy->m_aabbMax) * 0.5f;
    btVector3 half = (bodyProxy->m_aabbMax - bodyProxy->m_aabbMin) * 0.5f;
    const btTransform& meshToWorld = mesh.getWorldTransform();
    if (meshToWorld.getOrigin() != btVector3(0, 0, 0) ||
        !(meshToWorld.getBasis() == btMatrix3x3::getIdentity())) {
        const btTransform worldToMesh = meshToWorld.inverse();
        centre = worldToMesh * centre;
        half = worldToMesh.getBasis().absolute() * half;
    }
    const btScalar grow = mesh.getCollisionShape()->getMargin() + kSlack;
    half += btVector3(grow, grow, grow);
    AnyTriangle any;
    static_cast<const btConcaveShape*>(mesh.getCollisionShape())
        ->processAllTriangles(&any, centre - half, centre + half);
    return !any.found;
}

}  // namespace seabed::physics_detail
