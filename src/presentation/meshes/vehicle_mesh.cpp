/*
 * Turns a vehicle's look into geometry: a swept body with cabin, lights and trim, plus wheels that
 * can be built alone or merged in. The functions that take a look pass it through Sanitized first,
 * and doing so twice changes nothing, so they can call one another freely. Heights build up from
 * the wheel radius, which sets the body's underside, then the body top, then the roof. Body and
 * wheel positions share the same ground-level origin, so separate wheel objects line up with the
 * body.
 */
#include "presentation/meshes/vehicle_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/primitives.hpp"

namespace seabed::meshes {

namespace {

const glm::vec4 kGlass{0.12f, 0.22f, 0.28f, 1};
const glm::vec4 kTrim{0.1f, 0.1f, 0.11f, 1};
const glm::vec4 kHeadlight{1.0f, 0.95f, 0.75f, 1};
const glm::vec4 kTailLight{0.85f, 0.05f, 0.05f, 1};

// Cabin outline as fractions: base and roof spans along the length, height against the body
// height, width against the body width.
struct CabinSpec {
    float baseRear, baseFront, roofRear, roofFront, height, width;
};

// Bubble shares the sedan's numbers although its cabin is a dome; MakeVehicleBody still uses
// `baseFront` to end the hood stripe.
CabinSpec SpecOf(CabinShape shape) {
    switch (shape) {
        case CabinShape::Coupe:
            return {-0.32f, 0.12f, -0.22f, -0.04f, 0.75f, 0.78f};
        case CabinShape::Van:
            return {-0.48f, 0.22f, -0.47f, 0.12f, 1.45f, 0.94f};
        case CabinShape::Roadster:
            return {0.02f, 0.12f, -0.0f, 0.03f, 0.5f, 0.86f};
        case CabinShape::Pickup:
            return {-0.08f, 0.2f, -0.05f, 0.1f, 1.05f, 0.88f};
        case CabinShape::Bubble:
        case CabinShape::Sedan:
        default:
            return {-0.3f, 0.18f, -0.2f, 0.05f, 0.85f, 0.82f};
    }
}

// Ground clearance: a wheel radius of 0.35 puts the underside at about 0.19.
float BodyBottom(const VehicleLook& l) { return l.wheelRadius * 0.55f; }

}  // namespace

VehicleLook Sanitized(const VehicleLook& in) {
    VehicleLook l = in;
    // The finite test is needed because clamp would let NaN through. Infinity becomes the default
    // too, not the upper limit.
    l.length = std::clamp(std::isfinite(l.length) ? l.length : 4.0f, 1.0f, 12.0f);
    l.width = std::clamp(std::isfinite(l.width) ? l.width : 1.8f, 0.5f, 4.0f);
    l.height = std::clamp(std::isfinite(l.height) ? l.height : 0.6f, 0.1f, 3.0f);
    l.noseSlope = std::clamp(std::isfinite(l.noseSlope) ? l.noseSlope : 0.4f, 0.0f, 1.0f);
    l.tailSlope = std::clamp(std::isfinite(l.tailSlope) ? l.tailSlope : 0.2f, 0.0f, 1.0f);
    l.wheelRadius = std::clamp(std::isfinite(l.wheelRadius) ? l.wheelRadius : 0.35f, 0.1f, 2.0f);
    l.wheelWidth = std::clamp(std::isfinite(l.wheelWidth) ? l.wheelWidth : 0.26f, 0.05f, 1.5f);
    const int cabin = static_cast<int>(l.cabin);
    // Relies on Pickup having the highest value; a shape added after it would turn into a sedan
    // until this bound moves.
    if (cabin < 0 || cabin > static_cast<int>(CabinShape::Pickup)) l.cabin = CabinShape::Sedan;
    return l;
}

// An axle height of one radius rests the tyre on the ground. Default numbers give x of 0.848 and z
// of 1.32, and the tyre stands out from the body's side by 0.3 of its width. The larger of the two
// insets keeps big wheels back from the car's ends.
Vec3 WheelPosition(const VehicleLook& in, int index) {
    const VehicleLook l = Sanitized(in);
    const float x = l.width * 0.5f - l.wheelWidth * 0.2f;
    const float z = l.length * 0.5f - std::max(l.wheelRadius * 1.4f, l.length * 0.17f);
    const bool front = index < 2;
    const bool left = index % 2 == 0;
    return {left ? -x : x, l.wheelRadius, front ? z : -z};
}

Mesh MakeVehicleBody(const VehicleLook& in) {
    const VehicleLook l = Sanitized(in);
    const glm::vec4 paint = ToVec4(l.color);
    const glm::vec4 accent = ToVec4(l.accentColor);
    const float L2 = l.length * 0.5f, h = l.height, W = l.width;
    const float yb = BodyBottom(l), yt = yb + h;

    Mesh body;
    body.name = "vehicle";
    // Points are (z, y), running from the rear underside forward, up the nose and back along the
    // top; the outline must stay convex for the extrusion. With the default slope of 0.4 the nose
    // tip sits 0.6 of the way up the body and the hood edge lies 0.48 behind it.
    const Vec2 profile[] = {
        {-L2 + 0.15f * h, yb},
        {L2 - 0.2f * h, yb},
        {L2, yb + h * (0.8f - 0.5f * l.noseSlope)},
        {L2 - l.noseSlope * 0.3f * l.length, yt},
        {-L2 + l.tailSlope * 0.2f * l.length, yt},
        {-L2, yb + h * (0.9f - 0.5f * l.tailSlope)},
        {-L2, yb + 0.2f * h},
    };
    Append(body, MakeProfileExtrusion(profile, 7, W, paint));

    const CabinSpec c = SpecOf(l.cabin);
    const float cabinWidth = W * c.width;
    const float roofY = yt + h * c.height;
    if (l.cabin == CabinShape::Bubble) {
        // The sphere's centre lies on the body top, so its lower half is hidden. It reaches 0.9 of
        // the body height down and does not show underneath.
        Mesh dome = MakeSphere(1.0f, 12, 6, kGlass);
        Append(body, dome,
               Pose({0, yt, -0.05f * l.length}, Vec3(0), {W * 0.38f, h * 0.9f, l.length * 0.24f}));
    } else {
        const Vec2 cabin[] = {
            {c.baseRear * l.length, yt},
            {c.baseFront * l.length, yt},
            {c.roofFront * l.length, roofY},
            {c.roofRear * l.length, roofY},
        };
        Append(body, MakeProfileExtrusion(cabin, 4, cabinWidth, kGlass));
        // The cabin is glass all over, so a thin painted slab serves as its roof, dipping slightly
        // into the glass to leave no gap. The roadster stays without one.
        if (l.cabin != CabinShape::Roadster) {
            const float roofLength = (c.roofFront - c.roofRear) * l.length;
            Append(body, MakeBox({cabinWidth * 0.97f, 0.05f * h, roofLength * 1.02f}, paint),
                   Pose({0, roofY + 0.02f * h, (c.roofFront + c.roofRear) * 0.5f * l.length}));
        }
    }
    if (l.cabin == CabinShape::Pickup) {
        // The load bed: two side walls and a tailgate behind the cab.
        const float bedFront = c.baseRear * l.length, bedRear = -L2 + 0.05f * l.length;
        // On a 4 long pickup the bed runs from -1.8 to -0.32. The side walls are set in by half
        // their thickness, so their outer faces are level with the body.
        const float bedLength = bedFront - bedRear, wall = 0.35f * h;
        for (float side : {-1.0f, 1.0f})
            Append(body, MakeBox({0.06f * W, wall, bedLength}, paint),
                   Pose({side * (W * 0.5f - 0.03f * W), yt + wall * 0.5f,
                         (bedFront + bedRear) * 0.5f}));
        Append(body, MakeBox({W, wall, 0.06f * W}, paint), Pose({0, yt + wall * 0.5f, bedRear}));
    }

    // Racing stripe along the hood and roof line.
    const float hoodFront = L2 - l.noseSlope * 0.3f * l.length;
    const float hoodRear = c.baseFront * l.length;
    // A long nose can leave no flat hood: at slope 1 it ends at 0.2 of the length, behind the
    // van's cabin base at 0.22, and the box length would be negative.
    if (hoodFront > hoodRear)
        Append(body, MakeBox({0.16f * W, 0.01f, hoodFront - hoodRear}, accent),
               Pose({0, yt + 0.005f, (hoodFront + hoodRear) * 0.5f}));

    // These repeat the nose and tail heights in `profile` and must change with them, or the lights
    // and grille drift off the body.
    const float noseY = yb + h * (0.8f - 0.5f * l.noseSlope);
    const float tailY = yb + h * (0.9f - 0.5f * l.tailSlope);
    for (float side : {-1.0f, 1.0f}) {
        Append(body, MakeBox({0.22f * W, 0.14f * h, 0.06f}, kHeadlight),
               Pose({side * W * 0.32f, noseY - 0.12f * h, L2 - 0.01f}));
        Append(body, MakeBox({0.2f * W, 0.12f * h, 0.06f}, kTailLight),
               Pose({side * W * 0.32f, tailY - 0.15f * h, -L2 + 0.01f}));
    }
    // Bumpers and the grille.
    Append(body, MakeBox({W * 1.02f, 0.16f * h, 0.12f}, kTrim),
           Pose({0, yb + 0.12f * h, L2 - 0.1f * h}));
    Append(body, MakeBox({W * 1.02f, 0.16f * h, 0.12f}, kTrim),
           Pose({0, yb + 0.14f * h, -L2 + 0.04f}));
    Append(body, MakeBox({W * 0.3f, 0.14f * h, 0.05f}, kTrim),
           Pose({0, noseY - 0.2f * h, L2 - 0.01f}));

    if (l.spoiler) {
        const float z = -L2 + 0.07f * l.length;
        const float top = yt + 0.3f * h;
        for (float side : {-1.0f, 1.0f})
            Append(body, MakeBox({0.05f * W, top - yt, 0.06f}, kTrim),
                   Pose({side * W * 0.35f, (yt + top) * 0.5f, z}));
        // The blade is centred on the tops of the struts and set back a little, so it reaches past
        // the tail by about 0.02 of the length.
        Append(body, MakeBox({W * 0.92f, 0.04f * h + 0.02f, 0.14f * l.length}, accent),
               Pose({0, top, z - 0.02f * l.length}, {-6, 0, 0}));
    }
    return body;
}

Mesh MakeWheel(float radius, float width, const Color& tyre, const Color& rim) {
    // These limits are wider than those in Sanitized, so a sanitized look's wheel size passes
    // unchanged and still matches WheelPosition.
    radius = std::clamp(std::isfinite(radius) ? radius : 0.35f, 0.05f, 3.0f);
    width = std::clamp(std::isfinite(width) ? width : 0.26f, 0.02f, 2.0f);
    Mesh wheel;
    wheel.name = "wheel";
    const Vec3 axleAlongX(0, 0, 90);  // cylinders are built along y
    Append(wheel, MakeCylinder(radius, width, 16, true, ToVec4(tyre)), Pose(Vec3(0), axleAlongX));
    // Each inner part is wider than the one around it: rim 1.03, spokes 1.07 and hub 1.12 times
    // the tyre width. That keeps them visible on both sides and stops their end faces from sharing
    // a plane.
    Append(wheel, MakeCylinder(radius * 0.62f, width * 1.03f, 16, true, ToVec4(rim)),
           Pose(Vec3(0), axleAlongX));
    Append(wheel, MakeCylinder(radius * 0.16f, width * 1.12f, 8, true, ToVec4(tyre)),
           Pose(Vec3(0), axleAlongX));
    // Five bars through the hub read as ten spokes from either side.
    const glm::vec4 spoke = ToVec4(rim) * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    // Each bar spans the full diameter, so steps of 36 degrees from 0 to 144 fill the circle. Its
    // half length of 0.58 radius stays inside the 0.62 rim.
    for (int i = 0; i < 5; ++i)
        Append(wheel, MakeBox({width * 1.07f, radius * 0.09f, radius * 1.16f}, spoke),
               Pose(Vec3(0), {36.0f * static_cast<float>(i), 0, 0}));
    return wheel;
}

Mesh MakeVehicle(const VehicleLook& look) {
    const VehicleLook l = Sanitized(look);
    Mesh car = MakeVehicleBody(l);
    // Built once and copied to four places, in the default tyre and rim colours, as the look
    // carries none for wheels.
    const Mesh wheel = MakeWheel(l.wheelRadius, l.wheelWidth);
    for (int i = 0; i < 4; ++i) Append(car, wheel, Pose(WheelPosition(l, i)));
    return car;
}

}  // namespace seabed::meshes
