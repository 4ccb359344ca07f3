#include "engine/physics/ground_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/float4.hpp"

namespace seabed::physics_detail {
namespace {

// How far past its last ray a wheel's box reaches on every side: only the suspension's play,
// as the stretch below follows the wheel.
constexpr btScalar kReach = 0.25f;
// The box also stretches the way the wheel went over its last step, as far as it would go in
// this many steps more (but no further than kMaxAhead): a wheel at speed keeps its box for
// over a dozen steps instead of a few, for a handful more triangles, most of them passed over
// on their bounds alone. Renewing a box costs about as much as testing a hundred triangles;
// these sizes make a race's rays cheapest.
constexpr btScalar kAheadSteps = 16.0f;
constexpr btScalar kMaxAhead = 12.0f;
// How far round a vehicle's box its wheels' rays are looked for among the moving bodies: past
// where its wheels hang and their rays reach.
constexpr btScalar kVehicleReach = 3.0f;
// Triangles one wheel keeps; a mesh that would pass this is asked whole instead.
constexpr std::size_t kMaxTriangles = 96;

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& boxMin,
            const btVector3& boxMax) {
    return lo.x() >= boxMin.x() && lo.y() >= boxMin.y() && lo.z() >= boxMin.z() &&
           hi.x() <= boxMax.x() && hi.y() <= boxMax.y() && hi.z() <= boxMax.z();
}

bool Overlap(const btVector3& lo, const btVector3& hi, const btVector3& boxMin,
             const btVector3& boxMax) {
    return lo.x() <= boxMax.x() && lo.y() <= boxMax.y() && lo.z() <= boxMax.z() &&
           hi.x() >= boxMin.x() && hi.y() >= boxMin.y() && hi.z() >= boxMin.z();
}

// A triangle steeper than this (its normal's share of up) keeps no outline from above.
constexpr btScalar kOutlineMinUp = 0.25f;

// The triangle's outline from above, so the ray test can pass over triangles a wheel ray
// cannot reach. A ray that, seen from above, stays further than the slack outside an edge
// cannot hit the triangle: the slack covers the hit test's edge tolerance (a ten-thousandth of
// the triangle's size) and the rounding of coordinates some hundred metres out, with room.
void TakeOutline(WheelGround::Triangle& t, btScalar size) {
    const btVector3& n = t.normal;
    if (!(n.y() * n.y() > kOutlineMinUp * kOutlineMinUp * n.length2())) return;
    const btScalar turn = n.y() > 0 ? btScalar(-1) : btScalar(1);  // inward either way round
    for (int i = 0; i < 3; ++i) {
        const btVector3& from = t.corners[i];
        const btVector3& to = t.corners[(i + 1) % 3];
        const btScalar dx = to.x() - from.x();
        const btScalar dz = to.z() - from.z();
        const btScalar length = std::sqrt(dx * dx + dz * dz);
        if (!(length > 0)) continue;
        const btScalar scale = turn / length;
        t.edgeX[i] = -dz * scale;
        t.edgeZ[i] = dx * scale;
    }
    t.edgeSlack = btScalar(2e-3) * size + btScalar(1e-3);
}

// Whether the ray, seen from above as the box around `centre` reaching `reach` (x plus z
// half-size) each way, may cross the triangle's outline.
bool UnderOutline(const WheelGround::Triangle& t, btScalar centreX, btScalar centreZ,
                  btScalar reach) {
    const btScalar limit = -(t.edgeSlack + reach);
    for (int i = 0; i < 3; ++i) {
        const btScalar inside =
            t.edgeX[i] * (centreX - t.corners[i].x()) + t.edgeZ[i] * (centreZ - t.corners[i].z());
        if (inside < limit) return false;
    }
    return true;
}

// The ray test's record of a triangle with these corners.
void MakeTriangle(const btVector3* corners, WheelGround::Triangle& t) {
    btVector3 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 3; ++i) {
        lo.setMin(corners[i]);
        hi.setMax(corners[i]);
    }
    for (int i = 0; i < 3; ++i) t.corners[i] = corners[i];
    t.normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    t.plane = corners[0].dot(t.normal);
    // The hit test lets a point a ten-thousandth of the triangle's size past an edge count.
    const btVector3 size = hi - lo;
    const btScalar margin = btScalar(1e-3) * size[size.maxAxis()] + btScalar(1e-4);
    t.lo = lo - btVector3(margin, margin, margin);
    t.hi = hi + btVector3(margin, margin, margin);
    TakeOutline(t, size[size.maxAxis()]);
}

// A box as the tree walk below tests it: the fourth lanes never keep boxes apart.
struct WalkBox {
    Float4 lo, hi;
    WalkBox(const btVector3& boxLo, const btVector3& boxHi)
        : lo{boxLo.x(), boxLo.y(), boxLo.z(), -std::numeric_limits<float>::infinity()},
          hi{boxHi.x(), boxHi.y(), boxHi.z(), std::numeric_limits<float>::infinity()} {}
};

// Whether a tree node's box meets the box, as the library's tree walk works it out (apart on
// no axis, a NaN keeping nothing apart), the three axes at once.
bool Meets(const WalkBox& box, const btOptimizedBvhNode& node) {
    Float4 nodeLo, nodeHi;
    std::memcpy(&nodeLo, &node.m_aabbMinOrg, sizeof nodeLo);
    std::memcpy(&nodeHi, &node.m_aabbMaxOrg, sizeof nodeHi);
    return !AnyLane((box.lo > nodeHi) | (box.hi < nodeLo));
}

// Copies the triangles of a mesh that lie in the (mesh-space) box into `out`, each made once
// for the mesh and copied from there; false when they would pass kMaxTriangles. The triangles
// are the ones the library's walk of the mesh's tree reports, in its order (its leaves' boxes
// are the triangles' own bounds), with their corners as it reads them; but a triangle already
// made is copied without reading its corners, and nothing is called through the library's
// callbacks.
bool CopyTriangles(const MeshData& mesh, GroundRays::MeshTriangles& made, const btVector3& lo,
                   const btVector3& hi, std::vector<WheelGround::Triangle>& out) {
    const MeshTree& tree = *mesh.tree;
    const btVector3& scaling = mesh.array->getScaling();
    const int count = tree.NodeCount();
    const WalkBox box(lo, hi);
    // The tree is kept in walking order: a node that misses the box is passed over together
    // with everything under it by its escape index.
    for (int i = 0; i < count;) {
        const btOptimizedBvhNode& node = tree.Node(i);
        const bool overlap = Meets(box, node);
        const bool leaf = node.m_escapeIndex == -1;
        if (leaf && overlap) {
            if (out.size() >= kMaxTriangles) return false;
            const auto index = static_cast<std::size_t>(node.m_triangleIndex);
            if (index >= made.made.size())
                made.made.resize(std::max(index + 1, made.made.size() * 2), 0);
            std::uint32_t& at = made.made[index];
            if (at == 0) {
                btVector3 corners[3];
                for (int j = 2; j >= 0; --j) {
                    const int vertex = mesh.indices[3 * index + static_cast<std::size_t>(j)];
                    const btScalar* v = &mesh.vertices[3 * static_cast<std::size_t>(vertex)];
                    corners[j] =
                        btVector3(v[0] * scaling.x(), v[1] * scaling.y(), v[2] * scaling.z());
                }
                MakeTriangle(corners, made.triangles.emplace_back());
                at = static_cast<std::uint32_t>(made.triangles.size());
            }
            out.push_back(made.triangles[at - 1]);
        }
        i += (overlap || leaf) ? 1 : node.m_escapeIndex;
    }
    return true;
}

// The static solids whose boxes overlap the wheel's box.
class StaticSolids final : public btBroadphaseAabbCallback {
public:
    StaticSolids(GroundRays& rays, const BodyStore& store, const RayFilter& filter,
                 WheelGround& ground)
        : rays_(rays), store_(store), filter_(filter), ground_(ground) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const BodyRecord* r = store_.FromObject(object);
        if (!r || r->IsMoving() || object->getUserIndex3() == kTriggerObjectMark) return true;
        if (!RayMayHit(store_, filter_, *object)) return true;
        const int shape = object->getUserIndex2();
        if (shape < 0 || shape >= static_cast<int>(r->shapes.size())) return true;
        if ((r->shapes[static_cast<std::size_t>(shape)].layerBit & filter_.layerMask) == 0) {
            return true;
        }
        const MeshData* mesh = r->shapes[static_cast<std::size_t>(shape)].mesh;
        if (!mesh || object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            ground_.solids.push_back(object);
            return true;
        }
        WheelGround::MeshPart part;
        part.object = object;
        part.worldToMesh = object->getWorldTransform().inverse();
        part.inWorldSpace = part.worldToMesh.getOrigin() == btVector3(0, 0, 0) &&
                            part.worldToMesh.getBasis() == btMatrix3x3::getIdentity();
        part.hit.body = store_.IdOf(*r);
        part.hit.shape = shape;
        part.hit.tag = store_.ShapeTag(*r, shape);
        part.first = static_cast<std::uint32_t>(ground_.triangles.size());
        // The wheel's box seen from the mesh: the box around the rotated box.
        const btVector3 centre = part.worldToMesh * ((ground_.boxMin + ground_.boxMax) * 0.5f);
        const btVector3 half =
            part.worldToMesh.getBasis().absolute() * ((ground_.boxMax - ground_.boxMin) * 0.5f);
        const bool fits = CopyTriangles(*mesh, rays_.TrianglesOf(object->getCollisionShape()),
                                        centre - half, centre + half, ground_.triangles);
        part.count = static_cast<std::uint32_t>(ground_.triangles.size()) - part.first;
        if (!fits) {
            ground_.triangles.resize(part.first);
            ground_.solids.push_back(object);
        } else if (part.count > 0) {
            ground_.meshes.push_back(part);
        }
        return true;
    }

private:
    GroundRays& rays_;
    const BodyStore& store_;
    const RayFilter& filter_;
    WheelGround& ground_;
};

}  // namespace

GroundRays::GroundRays(btCollisionWorld& world, const BodyStore& store)
    : world_(world), store_(store) {
    moving_.reserve(16);
    near_.reserve(16);
}

void GroundRays::TakeMovingBoxes() {
    moving_.clear();
    hasNear_ = false;
    for (const std::uint32_t slot : store_.MovingSlots()) {
        const BodyRecord& r = store_.Slot(slot);
        if (!r.alive || !r.enabled || !r.rigid || r.solidLayers == 0) continue;
        MovingBox& box = moving_.emplace_back();
        box.object = r.rigid.get();
        box.slot = r.slot;
        box.solidLayers = r.solidLayers;
        r.rigid->getCollisionShape()->getAabb(r.rigid->getWorldTransform(), box.min, box.max);
    }
}

void GroundRays::NearVehicle(std::uint32_t slot) {
    hasNear_ = false;
    const MovingBox* own = nullptr;
    for (const MovingBox& m : moving_) {
        if (m.slot == slot) own = &m;
    }
    if (!own) return;
    const btVector3 reach(kVehicleReach, kVehicleReach, kVehicleReach);
    nearLo_ = own->min - reach;
    nearHi_ = own->max + reach;
    nearSlot_ = slot;
    near_.clear();
    for (const MovingBox& m : moving_) {
        if (m.slot != slot && Overlap(m.min, m.max, nearLo_, nearHi_)) near_.push_back(m);
    }
    hasNear_ = true;
}

void GroundRays::Gather(const btVector3& from, const btVector3& to, const btVector3& ahead,
                        const RayFilter& filter, WheelGround& ground) {
    ground.meshes.clear();
    ground.triangles.clear();
    ground.solids.clear();
    ground.triangles.reserve(kMaxTriangles);
    const btVector3 reach(kReach, kReach, kReach);
    ground.boxMin = from;
    ground.boxMin.setMin(to);
    ground.boxMin -= reach;
    ground.boxMax = from;
    ground.boxMax.setMax(to);
    ground.boxMax += reach;
    // Stretched only on the side the wheel is heading to.
    ground.boxMin.setMin(ground.boxMin + ahead);
    ground.boxMax.setMax(ground.boxMax + ahead);
    ground.staticsVersion = store_.StaticsVersion();
    ground.layerMask = filter.layerMask;
    ground.ignoreSlot = filter.ignoreSlot;
    StaticSolids solids(*this, store_, filter, ground);
    world_.getBroadphase()->aabbTest(ground.boxMin, ground.boxMax, solids);
}

GroundRays::MeshTriangles& GroundRays::TrianglesOf(const btCollisionShape* mesh) {
    if (madeVersion_ != store_.StaticsVersion()) {
        made_.clear();
        madeVersion_ = store_.StaticsVersion();
    }
    return made_[mesh];
}

bool GroundRays::Cast(const btVector3& from, const btVector3& direction, float maxDistance,
                      const RayFilter& filter, WheelGround& ground, RayResult& out) {
    const btVector3 to = from + direction * maxDistance;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    if (ground.staticsVersion != store_.StaticsVersion() || ground.layerMask != filter.layerMask ||
        ground.ignoreSlot != filter.ignoreSlot || !Inside(lo, hi, ground.boxMin, ground.boxMax)) {
        btVector3 ahead(0, 0, 0);
        if (ground.hasLastFrom) {
            ahead = (from - ground.lastFrom) * kAheadSteps;
            const btScalar length = ahead.length();
            if (!(length <= kMaxAhead))
                ahead = length > 0 ? ahead * (kMaxAhead / length) : btVector3(0, 0, 0);
        }
        Gather(from, to, ahead, filter, ground);
    }
    ground.lastFrom = from;
    ground.hasLastFrom = true;

    // The triangles, as the library's ray test against a mesh does it (in the mesh's space,
    // the same edge tolerance), so the hits are the ones a cast through the world finds.
    btScalar closest = 1;
    const WheelGround::MeshPart* bestMesh = nullptr;
    const WheelGround::Triangle* bestTriangle = nullptr;
    btScalar bestFrom = 0;
    for (const WheelGround::MeshPart& part : ground.meshes) {
        // A circuit's meshes stand in the world's axes: the ray needs no turning into them.
        const btVector3 a = part.inWorldSpace ? from : part.worldToMesh * from;
        const btVector3 b = part.inWorldSpace ? to : part.worldToMesh * to;
        btVector3 rayLo = a, rayHi = a;
        rayLo.setMin(b);
        rayHi.setMax(b);
        const btScalar centreX = (rayLo.x() + rayHi.x()) * btScalar(0.5);
        const btScalar centreZ = (rayLo.z() + rayHi.z()) * btScalar(0.5);
        const btScalar reach = (rayHi.x() - rayLo.x() + rayHi.z() - rayLo.z()) * btScalar(0.5);
        const WheelGround::Triangle* end = ground.triangles.data() + part.first + part.count;
        for (const WheelGround::Triangle* t = ground.triangles.data() + part.first; t != end; ++t) {
            if (!Overlap(rayLo, rayHi, t->lo, t->hi)) continue;
            if (!UnderOutline(*t, centreX, centreZ, reach)) continue;
            const btScalar da = t->normal.dot(a) - t->plane;
            const btScalar db = t->normal.dot(b) - t->plane;
            if (da * db >= 0) continue;
            const btScalar fraction = da / (da - db);
            if (!(fraction < closest)) continue;
            btVector3 p;
            p.setInterpolate3(a, b, fraction);
            const btScalar tolerance = t->normal.length2() * btScalar(-0.0001);
            const btVector3 v0p = t->corners[0] - p;
            const btVector3 v1p = t->corners[1] - p;
            if (v0p.cross(v1p).dot(t->normal) < tolerance) continue;
            const btVector3 v2p = t->corners[2] - p;
            if (v1p.cross(v2p).dot(t->normal) < tolerance) continue;
            if (v2p.cross(v0p).dot(t->normal) < tolerance) continue;
            closest = fraction;
            bestMesh = &part;
            bestTriangle = t;
            bestFrom = da;
        }
    }
    bool found = bestMesh != nullptr;
    if (found) {
        // Facing the side the ray comes from; normalised before and after the turn to the
        // world, as the library's mesh ray test and CastRay do.
        btVector3 local = bestTriangle->normal.normalized();
        if (!(bestFrom > 0)) local = -local;
        btVector3 normal = bestMesh->object->getWorldTransform().getBasis() * local;
        if (normal.length2() > 0) normal.normalize();
        out.hit = bestMesh->hit;
        out.hit.point = ToGlm(from.lerp(to, closest));
        out.hit.normal = ToGlm(normal);
        out.hit.distance = static_cast<float>((to - from).length() * closest);
        out.object = bestMesh->object;
    }

    for (const btCollisionObject* solid : ground.solids) {
        const btBroadphaseProxy* proxy = solid->getBroadphaseHandle();
        if (proxy && !Overlap(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        found |= CastRayAt(store_, *solid, from, to, filter, closest, out);
    }
    // A moving body the ray's box meets lies near the vehicle when the ray does.
    const bool nearVehicle =
        hasNear_ && filter.ignoreSlot == nearSlot_ && Inside(lo, hi, nearLo_, nearHi_);
    for (const MovingBox& m : nearVehicle ? near_ : moving_) {
        if (m.slot == filter.ignoreSlot || (m.solidLayers & filter.layerMask) == 0) continue;
        if (!Overlap(lo, hi, m.min, m.max)) continue;
        found |= CastRayAt(store_, *m.object, from, to, filter, closest, out);
    }
    return found;
}

}  // namespace seabed::physics_detail
