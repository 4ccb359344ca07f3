#pragma once
// Mesh generation for a circuit: the road ribbon with its kerbs, the verges beside it and the
// sea floor under everything. Meshes are in the track object's local frame.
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
// A flat grid covering the spline's extent plus `margin` on every side.
void BuildFloorMesh(const TrackSpline& spline, float margin, float drop, int cells,
                    const Color& colour, Mesh& out);

}  // namespace seabed
