#include "engine/physics/mesh_pair_dispatcher.hpp"

#include <cmath>
#include <limits>

namespace seabed::physics_detail {
namespace {

// Added to the searched box on every side, beyond the library's own margins, so rounding in
// the two ways of working the box out can never make ours the smaller.
constexpr btScalar kSlack = 0.01f;
// A pair's free box is searched for reaching where the body's box would be this many steps on
// at the pace of its last move, and this far round on every side.
constexpr btScalar kAheadSteps = 8.0f;
constexpr btScalar kMaxAhead = 8.0f;
constexpr btScalar kRoom = 0.25f;
// Pairs come and go as bodies cross meshes; the list is started again past this many.
constexpr std::size_t kMaxFreeSpaces = 1024;

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

bool IsStaticMesh(const btCollisionObject& object) {
    return object.isStaticObject() &&
           object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// Inclusive on every side, as the mesh's tree tests its boxes.
bool Overlap(const btVector3& lo, const btVector3& hi, const btVector3& boxLo,
             const btVector3& boxHi) {
    return lo.x() <= boxHi.x() && lo.y() <= boxHi.y() && lo.z() <= boxHi.z() &&
           hi.x() >= boxLo.x() && hi.y() >= boxLo.y() && hi.z() >= boxLo.z();
}

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& boxLo,
            const btVector3& boxHi) {
    return lo.x() >= boxLo.x() && lo.y() >= boxLo.y() && lo.z() >= boxLo.z() &&
           hi.x() <= boxHi.x() && hi.y() <= boxHi.y() && hi.z() <= boxHi.z();
}

// Takes the triangles the tree finds in the searched box and cuts a free box (starting as the
// searched one) clear of each, keeping the body's box inside it: each is cut off on the side
// where it lies apart from the body's box that costs the free box least. The tree's leaves'
// boxes are the triangles' own bounds, so a triangle the walk did not report lies outside the
// searched box and so outside the free one. A triangle meeting the body's box itself makes
// the pair busy.
class FreeSpaceCutter final : public btTriangleCallback {
public:
    FreeSpaceCutter(const btVector3& bodyLo, const btVector3& bodyHi, const btVector3& searchLo,
                    const btVector3& searchHi)
        : lo(searchLo), hi(searchHi), bodyLo_(bodyLo), bodyHi_(bodyHi) {}

    void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override {
        if (busy) return;
        btVector3 triLo = corners[0], triHi = corners[0];
        for (int i = 1; i < 3; ++i) {
            triLo.setMin(corners[i]);
            triHi.setMax(corners[i]);
        }
        if (Overlap(triLo, triHi, bodyLo_, bodyHi_)) {
            busy = true;
            return;
        }
        if (!Overlap(triLo, triHi, lo, hi)) return;  // already cut off
        constexpr btScalar kUp = std::numeric_limits<btScalar>::infinity();
        int bestAxis = -1;
        bool bestBelow = false;
        btScalar bestShare = 2, bestCut = 0;
        for (int a = 0; a < 3; ++a) {
            const btScalar extent = hi[a] - lo[a];
            if (triHi[a] < bodyLo_[a]) {  // the free box's low side rises past the triangle
                const btScalar cut = std::nextafter(triHi[a], kUp);
                const btScalar share = (cut - lo[a]) / extent;
                if (share < bestShare) {
                    bestShare = share, bestAxis = a, bestBelow = true, bestCut = cut;
                }
            }
            if (triLo[a] > bodyHi_[a]) {  // its high side drops below it
                const btScalar cut = std::nextafter(triLo[a], -kUp);
                const btScalar share = (hi[a] - cut) / extent;
                if (share < bestShare) {
                    bestShare = share, bestAxis = a, bestBelow = false, bestCut = cut;
                }
            }
        }
        if (bestAxis < 0) {  // cannot happen: it lies apart from the body's box on some side
            busy = true;
            return;
        }
        if (bestBelow)
            lo[bestAxis] = bestCut;
        else
            hi[bestAxis] = bestCut;
    }

    bool busy = false;
    btVector3 lo, hi;

private:
    btVector3 bodyLo_, bodyHi_;
};

}  // namespace

MeshPairDispatcher::MeshPairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&MeshPairDispatcher::NearCallback);
    free_.reserve(kMaxFreeSpaces);
}

void MeshPairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    if (static_cast<MeshPairDispatcher&>(dispatcher).Quiet(pair)) return;
    defaultNearCallback(pair, dispatcher, info);
}

MeshPairDispatcher::FreeSpace* MeshPairDispatcher::FreeSpaceOf(btBroadphasePair& pair,
                                                               const btCollisionObject& mesh,
                                                               const btCollisionObject& body,
                                                               bool& fresh) {
    const int kept = pair.m_internalTmpValue;
    if (kept > 0 && static_cast<std::size_t>(kept) <= free_.size()) {
        FreeSpace& f = free_[static_cast<std::size_t>(kept - 1)];
        if (f.mesh == &mesh && f.body == &body) {
            fresh = false;
            return &f;
        }
    }
    if (free_.size() >= kMaxFreeSpaces) free_.clear();
    FreeSpace& f = free_.emplace_back();
    f.mesh = &mesh;
    f.body = &body;
    f.lo = btVector3(1, 1, 1);
    f.hi = btVector3(0, 0, 0);
    pair.m_internalTmpValue = static_cast<int>(free_.size());
    fresh = true;
    return &f;
}

bool MeshPairDispatcher::Quiet(btBroadphasePair& pair) {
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
    const btVector3 bodyLo = centre - half, bodyHi = centre + half;

    bool fresh = false;
    FreeSpace& free = *FreeSpaceOf(pair, mesh, body, fresh);
    if (Inside(bodyLo, bodyHi, free.lo, free.hi)) return true;

    // Search round the body's box stretched the way it went over its last step.
    btVector3 ahead(0, 0, 0);
    if (!fresh) {
        ahead = (centre - free.lastCentre) * kAheadSteps;
        const btScalar length = ahead.length();
        if (!(length <= kMaxAhead))
            ahead = length > 0 ? ahead * (kMaxAhead / length) : btVector3(0, 0, 0);
    }
    free.lastCentre = centre;
    const btVector3 room(kRoom, kRoom, kRoom);
    btVector3 searchLo = bodyLo - room, searchHi = bodyHi + room;
    searchLo.setMin(searchLo + ahead);
    searchHi.setMax(searchHi + ahead);
    FreeSpaceCutter cutter(bodyLo, bodyHi, searchLo, searchHi);
    static_cast<const btConcaveShape*>(mesh.getCollisionShape())
        ->processAllTriangles(&cutter, searchLo, searchHi);
    if (cutter.busy) {
        free.lo = btVector3(1, 1, 1);
        free.hi = btVector3(0, 0, 0);
        return false;
    }
    free.lo = cutter.lo;
    free.hi = cutter.hi;
    return true;
}

}  // namespace seabed::physics_detail
