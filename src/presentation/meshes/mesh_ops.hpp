#pragma once
// The few operations the procedural looks are assembled with: placing one mesh inside another,
// colouring, and making triangle winding agree with the intended outside.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed::meshes {

glm::vec4 ToVec4(const Color& c);
// Position, Euler degrees (as content writes them) and scale as one matrix.
glm::mat4 Pose(const Vec3& position, const Vec3& eulerDegrees = Vec3(0),
               const Vec3& scale = Vec3(1));

// Appends `part` placed by `pose`; normals follow the pose (non-uniform scale included).
void Append(Mesh& into, const Mesh& part, const glm::mat4& pose = glm::mat4(1.0f));
// Sets every vertex colour.
void Paint(Mesh& mesh, const glm::vec4& color);
// Darkens or lightens each vertex colour by its height between y0 and y1 (a cheap shading
// gradient that reads well under the sea's flat light).
void ShadeByHeight(Mesh& mesh, float y0, float y1, float bottom, float top);

// Swaps triangles whose winding disagrees with their vertices' normals (front faces are
// clockwise seen from outside, i.e. cross(b - a, c - a) points out).
void FixWinding(Mesh& mesh);
// Winds every triangle to face away from `centre` (for closed blobs built without normals).
void OrientOutward(Mesh& mesh, const Vec3& centre);
// One vertex per triangle corner with the face's normal: the faceted look of rocks and hulls.
void FlatShade(Mesh& mesh);
// Both faces of thin sheets (fins, kelp blades): appends a reversed copy with flipped normals.
void MakeDoubleSided(Mesh& mesh);
// Points normals inward and reverses winding (the sky dome is seen from inside).
void Invert(Mesh& mesh);

int TriangleCount(const Mesh& mesh);

}  // namespace seabed::meshes
