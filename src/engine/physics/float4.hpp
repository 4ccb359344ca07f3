#pragma once
// Four floats side by side, for the wheel solver's vector sums in its inner loop and the box
// tests of the walks over mesh trees. Each lane does
// the float operations btVector3 and btMatrix3x3 do for x, y and z, in the same order (the
// fourth lane idles at zero), so the answers are theirs bit for bit, in a third of the
// instructions where the processor has vector registers. Uses the vector extension GCC and
// Clang share. Private to the physics folder.
#include <btBulletDynamicsCommon.h>

namespace seabed::physics_detail {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));  // what comparing two Float4 gives

// Whether any lane of a comparison held.
inline bool AnyLane(Int4 m) {
    using Long2 = long long __attribute__((vector_size(16)));
    const Long2 halves = reinterpret_cast<Long2>(m);
    return (halves[0] | halves[1]) != 0;
}

inline Float4 ToFloat4(const btVector3& v) { return Float4{v.x(), v.y(), v.z(), 0.0f}; }
inline btVector3 ToBt(Float4 v) { return btVector3(v[0], v[1], v[2]); }
inline Float4 Splat(float s) { return Float4{s, s, s, s}; }

// a x b, as btVector3::cross works it out.
inline Float4 Cross(Float4 a, Float4 b) {
    const Float4 a1 = __builtin_shufflevector(a, a, 1, 2, 0, 3);
    const Float4 b1 = __builtin_shufflevector(b, b, 2, 0, 1, 3);
    const Float4 a2 = __builtin_shufflevector(a, a, 2, 0, 1, 3);
    const Float4 b2 = __builtin_shufflevector(b, b, 1, 2, 0, 3);
    return a1 * b1 - a2 * b2;
}

// a . b over x, y, z, summed in btVector3::dot's order.
inline float Dot3(Float4 a, Float4 b) {
    const Float4 p = a * b;
    return (p[0] + p[1]) + p[2];
}

// A 3x3 matrix kept by columns, so m * v is three lane-wise products: lane i sums
// m[i][0] v.x + m[i][1] v.y + m[i][2] v.z in that order, as btMatrix3x3 * btVector3 does.
struct Columns3 {
    Float4 x, y, z;

    Columns3() = default;
    explicit Columns3(const btMatrix3x3& m)
        : x{m[0][0], m[1][0], m[2][0], 0.0f},
          y{m[0][1], m[1][1], m[2][1], 0.0f},
          z{m[0][2], m[1][2], m[2][2], 0.0f} {}

    Float4 operator*(Float4 v) const {
        return (x * Splat(v[0]) + y * Splat(v[1])) + z * Splat(v[2]);
    }
};

}  // namespace seabed::physics_detail
