#include "race/track/track_meshes.hpp"

#include <algorithm>
#include <cmath>

namespace seabed {

namespace {

constexpr glm::vec4 kRoadColour{0.22f, 0.24f, 0.28f, 1};
constexpr glm::vec4 kKerbRed{0.8f, 0.15f, 0.12f, 1};
constexpr glm::vec4 kKerbWhite{0.92f, 0.92f, 0.9f, 1};

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

void Begin(Mesh& out, std::size_t vertices, std::size_t indices) {
    out.vertices.clear();
    out.normals.clear();
    out.colors.clear();
    out.uvs.clear();
    out.indices.clear();
    out.vertices.reserve(vertices);
    out.normals.reserve(vertices);
    out.colors.reserve(vertices);
    out.uvs.reserve(vertices);
    out.indices.reserve(indices);
}

void Vertex(Mesh& out, const Vec3& p, const glm::vec4& colour, glm::vec2 uv) {
    out.vertices.push_back(p);
    out.normals.emplace_back(0, 1, 0);
    out.colors.push_back(colour);
    out.uvs.push_back(uv);
}

// One quad strip between edge vertices `left` and `right` of ring i and ring j (upward facing).
void Quad(Mesh& out, std::uint32_t li, std::uint32_t ri, std::uint32_t lj, std::uint32_t rj) {
    out.indices.insert(out.indices.end(), {li, lj, ri, ri, lj, rj});
}

// Rings of `columns` offsets across the track at every sample; quads between columns c and c+1
// where `solid[c]`.
// Where the sea floor lies under a spline: a little below its lowest point.
float FloorHeight(const TrackSpline& s, float drop) {
    float lo = s.empty() ? 0.0f : 1e9f;
    for (int i = 0; i < s.sampleCount(); ++i) lo = std::min(lo, s.sample(i).y);
    return lo - drop * 2.0f;
}

// With `outerFloor`, the outermost columns come down to that height (never above their own),
// so a raised road stands on embankments instead of floating over the sea floor.
template <int N>
void Strip(const TrackSpline& s, const float (&offsets)[N], const float (&drops)[N],
           const glm::vec4 (&colours)[N], const bool (&solid)[N - 1], bool alternate, Mesh& out,
           const float* outerFloor = nullptr) {
    const int m = s.sampleCount();
    Begin(out, static_cast<std::size_t>(m * N), static_cast<std::size_t>(m * (N - 1) * 6));
    for (int i = 0; i < m; ++i) {
        const Vec3 right = TrackSpline::RightOf(s.tangent(i));
        const float v = s.distance(i) / 10.0f;
        const bool white = alternate && ((i / 2) % 2 == 1);
        for (int c = 0; c < N; ++c) {
            glm::vec4 colour = colours[c];
            if (white && colour == kKerbRed) colour = kKerbWhite;
            Vec3 p = s.sample(i) + right * offsets[c] - Vec3(0, drops[c], 0);
            if (outerFloor && (c == 0 || c == N - 1)) p.y = std::min(p.y, *outerFloor + drops[c]);
            Vertex(out, p, colour, {static_cast<float>(c) / (N - 1), v});
        }
    }
    for (int i = 0; i < m; ++i) {
        const auto a = static_cast<std::uint32_t>(i * N);
        const auto b = static_cast<std::uint32_t>(((i + 1) % m) * N);
        for (int c = 0; c + 1 < N; ++c) {
            if (!solid[c]) continue;
            const auto cc = static_cast<std::uint32_t>(c);
            Quad(out, a + cc, a + cc + 1, b + cc, b + cc + 1);
        }
    }
    out.MarkChanged();
}

}  // namespace

void BuildRoadMesh(const TrackSpline& s, const TrackProfile& p, Mesh& out) {
    const float h = p.roadWidth * 0.5f;
    const float k = h + p.kerbWidth;
    const float offsets[6] = {-k, -h, -h, h, h, k};
    const float drops[6] = {0, 0, 0, 0, 0, 0};
    const glm::vec4 colours[6] = {kKerbRed, kKerbRed, kRoadColour, kRoadColour, kKerbRed, kKerbRed};
    const bool solid[5] = {true, false, true, false, true};
    Strip(s, offsets, drops, colours, solid, true, out);
}

void BuildVergeMesh(const TrackSpline& s, const TrackProfile& p, Mesh& out) {
    const float k = p.roadWidth * 0.5f + p.kerbWidth;
    const float g = k + p.vergeWidth;
    const float offsets[4] = {-g, -k, k, g};
    const float drops[4] = {p.vergeDrop, p.vergeDrop * 0.5f, p.vergeDrop * 0.5f, p.vergeDrop};
    const glm::vec4 verge = ToVec4(p.vergeColour);
    const glm::vec4 colours[4] = {verge, verge, verge, verge};
    const bool solid[3] = {true, false, true};
    const float floor = FloorHeight(s, p.vergeDrop);
    Strip(s, offsets, drops, colours, solid, false, out, &floor);
}

namespace {

// The cross-section of a barrier, outwards from the verge's edge: the foot of the inner face on
// the verge, the top's two edges, the outer foot on the sea floor. The inner face stands almost
// upright, so a car's body slides along it instead of riding up it.
constexpr float kBarrierInnerFoot = -0.3f, kBarrierInnerTop = -0.25f, kBarrierOuterTop = 0.15f,
                kBarrierOuterFoot = 0.4f;
constexpr float kBarrierBand = 4.0f;  // metres of each colour band along the wall

// Whether a point lies inside the track's corridor (`reach` of the centre line, less a little
// for the sampling) anywhere along the lap. Consecutive samples lie at most `step` apart, so a
// sample d metres away says the next (d - limit) / step samples cannot be inside either: the
// walk skips them, which makes a lap's worth of queries cheap.
struct Corridor {
    const TrackSpline& s;
    float limit;
    float step;

    Corridor(const TrackSpline& spline, float reach) : s(spline), limit(reach * 0.97f), step(0) {
        for (int i = 0; i < s.sampleCount(); ++i) {
            const Vec3 d = s.sample((i + 1) % s.sampleCount()) - s.sample(i);
            step = std::max(step, std::sqrt(d.x * d.x + d.z * d.z));
        }
        step = std::max(step, 1e-3f);
    }

    bool Contains(const Vec3& p) const {
        for (int i = 0; i < s.sampleCount();) {
            const Vec3& c = s.sample(i);
            const float dx = c.x - p.x, dz = c.z - p.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d < limit) return true;
            i += std::max(1, static_cast<int>((d - limit) / step));
        }
        return false;
    }
};

}  // namespace

void BuildBarrierMesh(const TrackSpline& s, const TrackProfile& p, float height,
                      const Color& colour, Mesh& out, int* gaps) {
    constexpr int kColumns = 4;
    const int m = s.sampleCount();
    Begin(out, static_cast<std::size_t>(m * 2 * kColumns),
          static_cast<std::size_t>(m * 2 * (kColumns - 1) * 6));
    const float reach = p.roadWidth * 0.5f + p.kerbWidth + p.vergeWidth;
    const float floor = FloorHeight(s, p.vergeDrop);
    const glm::vec4 base = ToVec4(colour);
    const glm::vec4 band = glm::mix(base, glm::vec4(1), 0.45f);
    // Columns in increasing offset on each side, so every face of the strip faces out of the
    // wall (the road's convention: left to right is upward).
    const float across[2][kColumns] = {{-(reach + kBarrierOuterFoot), -(reach + kBarrierOuterTop),
                                        -(reach + kBarrierInnerTop), -(reach + kBarrierInnerFoot)},
                                       {reach + kBarrierInnerFoot, reach + kBarrierInnerTop,
                                        reach + kBarrierOuterTop, reach + kBarrierOuterFoot}};
    const float up[2][kColumns] = {{0, height, height, 0}, {0, height, height, 0}};
    std::vector<char> open(static_cast<std::size_t>(m * 2), 0);
    const Corridor corridor(s, reach);
    for (int i = 0; i < m; ++i) {
        const Vec3 right = TrackSpline::RightOf(s.tangent(i));
        // The verge's outer edge height, as BuildVergeMesh lays it.
        const float y = std::min(s.sample(i).y - p.vergeDrop, floor + p.vergeDrop);
        const glm::vec4 c = static_cast<int>(s.distance(i) / kBarrierBand) % 2 ? band : base;
        const float v = s.distance(i) / 10.0f;
        for (int side = 0; side < 2; ++side) {
            const Vec3 edge = s.sample(i) + right * (side == 0 ? -reach : reach);
            open[static_cast<std::size_t>(i * 2 + side)] = corridor.Contains(edge);
            for (int col = 0; col < kColumns; ++col) {
                Vec3 q = s.sample(i) + right * across[side][col];
                q.y = y + up[side][col];
                Vertex(out, q, c, {static_cast<float>(col) / (kColumns - 1), v});
            }
        }
    }
    int left = 0;
    for (int i = 0; i < m; ++i) {
        const int j = (i + 1) % m;
        for (int side = 0; side < 2; ++side) {
            if (open[static_cast<std::size_t>(i * 2 + side)]) ++left;
            if (open[static_cast<std::size_t>(i * 2 + side)] ||
                open[static_cast<std::size_t>(j * 2 + side)])
                continue;
            const auto a = static_cast<std::uint32_t>((i * 2 + side) * kColumns);
            const auto b = static_cast<std::uint32_t>((j * 2 + side) * kColumns);
            for (std::uint32_t col = 0; col + 1 < kColumns; ++col)
                Quad(out, a + col, a + col + 1, b + col, b + col + 1);
        }
    }
    if (gaps) *gaps = left;
    out.RecalculateNormals();
}

void BuildFloorMesh(const TrackSpline& s, float margin, float drop, int cells, const Color& colour,
                    Mesh& out) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < s.sampleCount(); ++i) {
        lo = glm::min(lo, s.sample(i));
        hi = glm::max(hi, s.sample(i));
    }
    if (s.empty()) lo = hi = Vec3(0);
    lo -= Vec3(margin, 0, margin);
    hi += Vec3(margin, 0, margin);
    const float y = FloorHeight(s, drop);
    cells = std::clamp(cells, 1, 256);
    const int n = cells + 1;
    Begin(out, static_cast<std::size_t>(n * n), static_cast<std::size_t>(cells * cells * 6));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float fx = static_cast<float>(i) / cells, fz = static_cast<float>(j) / cells;
            Vertex(out, {lo.x + (hi.x - lo.x) * fx, y, lo.z + (hi.z - lo.z) * fz}, ToVec4(colour),
                   {fx * 20, fz * 20});
        }
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const auto a = static_cast<std::uint32_t>(i * n + j);  // (x_i, z_j)
            const auto b = a + static_cast<std::uint32_t>(n);      // (x_i+1, z_j)
            // left edge along +z at x_i, right edge at x_i+1
            Quad(out, a, b, a + 1, b + 1);
        }
    out.MarkChanged();
}

}  // namespace seabed
