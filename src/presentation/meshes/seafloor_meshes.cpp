/*
 * Builds rocks, corals, kelp clumps and wrecks as single meshes, with their variation drawn from a
 * generator seeded by the caller's number. Each maker first replaces or limits unusable sizes and
 * counts, then adds its geometry while drawing as it goes. The draws form one running sequence, so
 * adding, removing or moving one changes what follows it for existing seeds. Rocks deform a
 * sphere, corals grow by recursion, kelp writes its vertices directly, and wrecks join simple
 * solids before tilting them as one.
 */
#include "presentation/meshes/seafloor_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/primitives.hpp"
#include "presentation/meshes/seeded_random.hpp"

namespace seabed::meshes {

namespace {

// NaN, infinity, zero and negatives take the fallback, so infinity does not become the 500 cap,
// while a finite 800 does.
float Size(float v, float fallback) {
    return std::isfinite(v) && v > 0 ? std::min(v, 500.0f) : fallback;
}

// One factor scales red, green and blue together, so the tint holds until a channel is cut off at
// 1. Alpha is untouched, and each call uses one draw.
glm::vec4 Vary(const glm::vec4& c, SeededRandom& rng, float amount) {
    const float k = 1.0f + rng.Range(-amount, amount);
    return {glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), c.a};
}

// `level` counts down to 1, where a ball of 0.9 radius covers the branch's open end, which has
// tapered to 0.7. The frustum is centred on its own origin, so it is moved to the branch's
// midpoint, not its base.
void AddBranch(Mesh& m, SeededRandom& rng, const glm::vec3& base, const glm::quat& dir,
               float length, float radius, int level, const glm::vec4& color) {
    const glm::vec3 axis = dir * glm::vec3(0, 1, 0);
    const glm::vec3 mid = base + axis * (length * 0.5f);
    const Mesh piece = MakeFrustum(radius, radius * 0.7f, length, 6, false, color);
    Append(m, piece, glm::translate(glm::mat4(1.0f), mid) * glm::mat4_cast(dir));
    const glm::vec3 tip = base + axis * length;
    if (level <= 1) {
        Append(m, MakeSphere(radius * 0.9f, 6, 3, color * glm::vec4(1.15f, 1.15f, 1.15f, 1.0f)),
               glm::translate(glm::mat4(1.0f), tip));
        return;
    }
    // Two or three children, about equally likely. At three per fork, a depth of 4 gives at most 1
    // + 3 + 9 + 27 = 40 branches.
    const int forks = 2 + (rng.Unit() > 0.5f ? 1 : 0);
    const float turn = rng.Range(0.0f, 6.2831853f);
    for (int i = 0; i < forks; ++i) {
        const float around = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(forks);
        const float tilt = rng.Range(0.45f, 0.85f);
        // Read from the right: the tilt of 0.45 to 0.85 radians leans the child off its parent's
        // axis, then the turn swings it round that axis. Swapping the two would lose the even
        // spread.
        const glm::quat child = dir * glm::angleAxis(around, glm::vec3(0, 1, 0)) *
                                glm::angleAxis(tilt, glm::vec3(1, 0, 0));
        // The child's 0.72 radius is slightly more than the parent's 0.7 at its tip, so the joint
        // shows no step inwards.
        AddBranch(m, rng, tip, child, length * rng.Range(0.7f, 0.9f), radius * 0.72f, level - 1,
                  Vary(color, rng, 0.08f));
    }
}

}  // namespace

Mesh MakeRock(const Vec3& size, int seed, float roughness, const Color& color) {
    const Vec3 s(Size(size.x, 2.0f), Size(size.y, 1.2f), Size(size.z, 1.6f));
    roughness = std::clamp(std::isfinite(roughness) ? roughness : 0.3f, 0.0f, 0.6f);
    SeededRandom rng(seed);
    Mesh m = MakeSphere(0.5f, 9, 6, ToVec4(color));
    m.name = "rock";
    // Push each lattice point in or out; the seam column shares the first column's push so the
    // rock stays closed.
    const int row = 10;
    // `row` must stay one more than the 9 segments given to MakeSphere, since the last column
    // repeats the first. That last column still makes its own draw before `first` replaces it.
    float first = 1.0f;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const int column = static_cast<int>(i) % row;
        float k = 1.0f + rng.Range(-roughness, roughness);
        if (column == 0) first = k;
        if (column == row - 1) k = first;
        m.vertices[i] *= k;
        m.colors[i] = Vary(m.colors[i], rng, 0.12f);
    }
    // Weld the poles: every vertex of a pole row must sit at one point.
    for (int pole : {0, static_cast<int>(m.vertices.size()) - row})
        for (int c = 1; c < row; ++c)
            m.vertices[static_cast<std::size_t>(pole + c)] =
                m.vertices[static_cast<std::size_t>(pole)];
    // With a height of 1.2 and no roughness, y runs from -0.6 to 0.6, is lifted by 0.42, and ends
    // between 0 and 1.02.
    for (auto& v : m.vertices) {
        v *= s;
        v.y = std::max(v.y + s.y * 0.35f, 0.0f);  // sunk into the sand, flat underneath
    }
    // The centre given here is the sphere's old origin after the same 0.35 lift, so the two
    // factors must change together.
    OrientOutward(m, Vec3(0, s.y * 0.35f, 0));
    FlatShade(m);
    return m;
}

Mesh MakeCoral(float height, int seed, int depth, const Color& color) {
    height = Size(height, 1.5f);
    depth = std::clamp(depth, 1, 4);
    SeededRandom rng(seed);
    Mesh m;
    m.name = "coral";
    const glm::vec4 c = ToVec4(color);
    // The trunk's share of the height shrinks with more levels so the total stays near `height`.
    const float trunk = height / (1.0f + 0.8f * static_cast<float>(depth - 1));
    // The identity rotation starts the trunk straight up. For a height of 1.5 and a depth of 3 the
    // trunk is 1.5 / 2.6, about 0.58; the 0.8 in that divisor is the middle of the 0.7 to 0.9
    // length factor in AddBranch.
    AddBranch(m, rng, Vec3(0), glm::quat(1, 0, 0, 0), trunk, height * 0.1f, depth, c);
    ShadeByHeight(m, 0, height, 0.7f, 1.1f);
    return m;
}

Mesh MakeKelp(float height, int blades, int seed, const Color& color) {
    height = Size(height, 4.0f);
    blades = std::clamp(blades, 1, 12);
    SeededRandom rng(seed);
    Mesh m;
    m.name = "kelp";
    const glm::vec4 base = ToVec4(color);
    const int segments = 6;
    for (int b = 0; b < blades; ++b) {
        const float bladeHeight = height * rng.Range(0.6f, 1.0f);
        const float width = height * rng.Range(0.07f, 0.11f);
        const float angle = rng.Range(0.0f, 6.2831853f);
        const glm::vec3 across(std::cos(angle), 0, std::sin(angle));
        // A quarter turn from `across` in the ground plane, so sway and lean bend the blade
        // through its flat side and never stretch its width.
        const glm::vec3 facing(-across.z, 0, across.x);
        const glm::vec3 root =
            glm::vec3(rng.Range(-0.3f, 0.3f), 0, rng.Range(-0.3f, 0.3f)) * (height * 0.15f);
        const float lean = rng.Range(-0.15f, 0.15f);
        // Indices count from the whole clump's vertices, so each blade needs its own offset. A
        // blade adds seven rows of two vertices.
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            // The width factor is 0.6 at the root, about 0.78 halfway and 0.16 at the tip. Lean
            // grows with t squared, so the lower part stays nearly upright.
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            // Blades widen a little towards the middle, wave sideways, and taper to a point.
            const float w =
                width * (0.6f + 0.8f * std::sin(3.14159f * t * 0.8f)) * (1.0f - 0.85f * t);
            const glm::vec3 centre =
                root + glm::vec3(0, bladeHeight * t, 0) +
                facing * (std::sin(t * 5.0f + angle) * width * 0.6f + lean * bladeHeight * t * t);
            const glm::vec4 c(glm::min(glm::vec3(base) * (0.65f + 0.7f * t), glm::vec3(1.0f)),
                              base.a);
            for (float side : {-0.5f, 0.5f}) {
                m.vertices.push_back(centre + across * (w * side));
                m.normals.push_back(facing);
                m.colors.push_back(c);
                m.uvs.push_back({side + 0.5f, t});
            }
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(s * 2);
            m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    FixWinding(m);
    MakeDoubleSided(m);
    return m;
}

Mesh MakeWreck(float length, int seed, const Color& color) {
    length = Size(length, 12.0f);
    SeededRandom rng(seed);
    const glm::vec4 hullColor = ToVec4(color);
    const glm::vec4 deck{0.35f, 0.3f, 0.22f, 1};
    const float beam = length * 0.3f, depthOfHull = length * 0.22f;
    Mesh hull;
    // Side profile of the hull: a raked bow, a keel and a square stern.
    const Vec2 side[] = {
        {-length * 0.5f, depthOfHull},
        {-length * 0.5f, depthOfHull * 0.35f},
        {-length * 0.3f, 0},
        {length * 0.3f, 0},
        {length * 0.5f, depthOfHull * 1.15f},
    };
    Append(hull, MakeProfileExtrusion(side, 5, beam, hullColor));
    // A narrower deck house and a mast snapped off part-way.
    Append(hull, MakeBox({beam * 0.6f, depthOfHull * 0.6f, length * 0.22f}, deck),
           Pose({0, depthOfHull * 1.3f, -length * 0.15f}));
    Append(hull, MakeBox({beam * 0.9f, depthOfHull * 0.04f, length * 0.75f}, deck),
           Pose({0, depthOfHull * 0.99f, 0}));
    // The mast's centre is 0.45 of its height above the hull depth, not 0.5, so its foot still
    // meets the deck at the full 25 degree tilt.
    const float mastHeight = length * rng.Range(0.3f, 0.45f);
    Append(hull, MakeCylinder(length * 0.02f, mastHeight, 6, true, deck),
           Pose({0, depthOfHull + mastHeight * 0.45f, length * 0.12f},
                {rng.Range(-25.0f, -10.0f), 0, 0}));
    for (auto& c : hull.colors) c = Vary(c, rng, 0.15f);  // rust patches
    // A second mesh lets one pose sink and roll all the parts together, keeping house and mast
    // fixed to the hull.
    Mesh wreck;
    wreck.name = "wreck";
    // Settled on its side in the sand, half buried.
    Append(wreck, hull, Pose({0, -depthOfHull * 0.25f, 0}, {0, 0, rng.Range(18.0f, 32.0f)}));
    return wreck;
}

}  // namespace seabed::meshes
