#pragma once
// Basic solids, centred on the origin, with outward normals, uvs and one vertex colour. Round
// ones take a segment count (clamped to a sane range) so callers pick their triangle budget.
#include <glm/vec4.hpp>

#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed::meshes {

inline constexpr glm::vec4 kWhite{1.0f};

Mesh MakeBox(const Vec3& size, const glm::vec4& color = kWhite);
Mesh MakeSphere(float radius, int segments = 16, int rings = 8, const glm::vec4& color = kWhite);
// Along y; the two radii make cones and frustums too. Caps are flat discs.
Mesh MakeFrustum(float bottomRadius, float topRadius, float height, int segments = 16,
                 bool caps = true, const glm::vec4& color = kWhite);
Mesh MakeCylinder(float radius, float height, int segments = 16, bool caps = true,
                  const glm::vec4& color = kWhite);
// Along y; `height` is the whole length including the two half-sphere ends.
Mesh MakeCapsule(float radius, float height, int segments = 16, int rings = 8,
                 const glm::vec4& color = kWhite);
// In the x-z plane facing up, `subdivisions` quads along each side.
Mesh MakePlane(const Vec2& size, int subdivisions = 1, const glm::vec4& color = kWhite);
// A closed prism: the polygon `outline` (z, y points, convex, any winding) swept across x
// from -width/2 to +width/2, faceted. Vehicle bodies, cabins and hulls are built from these.
Mesh MakeProfileExtrusion(const Vec2* outline, int count, float width,
                          const glm::vec4& color = kWhite);

}  // namespace seabed::meshes
