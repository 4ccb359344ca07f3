#pragma once
// Mesh generation for a circuit: the road ribbon with its kerbs, the verges beside it, the
// barriers at their outer edges and the sea floor under everything. Meshes are in the track
// object's local frame.
#include "platform/mesh.hpp"
#include "race/track/track_spline.hpp"

namespace seabed {

struct TrackProfile {
    float roadWidth = 12;
    float kerbWidth = 1;
    float vergeWidth = 6;                      // grass beside the kerbs
    float vergeDrop = 0.02f;                   // verges and floor sit a little below the road
    Color vergeColour{0.25f, 0.55f, 0.3f, 1};  // sea grass; a circuit may lay sand or silt
};

void BuildRoadMesh(const TrackSpline& spline, const TrackProfile& profile, Mesh& out);
void BuildVergeMesh(const TrackSpline& spline, const TrackProfile& profile, Mesh& out);
// Low walls along both outer edges of the verges, where the track meets the open sea floor:
// an upright inner face `height` tall (above a car's body) that a car running wide slides along,
// a narrow top and a short sloped outer face. The wall is left out wherever it would stand on
// another part of the track (a circuit passing close to itself) or fold over itself on the inside
// of a tight bend; `gaps` answers how many rings of the two sides were left out.
void BuildBarrierMesh(const TrackSpline& spline, const TrackProfile& profile, float height,
                      const Color& colour, Mesh& out, int* gaps = nullptr);
// A flat grid covering the spline's extent plus `margin` on every side.
void BuildFloorMesh(const TrackSpline& spline, float margin, float drop, int cells,
                    const Color& colour, Mesh& out);

}  // namespace seabed
