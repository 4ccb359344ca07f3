/*
 * Holds the GLSL text of the render programs as constants, each vertex stage paired with a
 * fragment stage through matching out and in names. Pieces that several stages need are macros
 * joined in by literal concatenation, so the mesh, particle and open-water stages take their fog
 * or background from one waterColor function and blend into each other. The caustic tile is
 * written divided by CAUSTIC_PEAK and multiplied back in the mesh stage, so both must keep using
 * the same macro. Defines such as LIT, POINT_SLOTS or UI_KIND pick the branches and have to
 * precede this text when a program is compiled.
 */
#include "engine/render/shader_sources.hpp"

namespace seabed::gfx::shaders {

// The colour of the open water in a view direction: brighter towards the surface, darker
// towards the depths, so distant geometry fogs into the same gradient as the background.
#define SEABED_WATER_GLSL                                                \
    "uniform vec3 uFogColor;\n"                                          \
    "vec3 waterColor(vec3 dir) {\n"                                      \
    "    float up = dir.y / max(length(dir), 1e-4);\n"                   \
    "    return uFogColor * (0.62 + 0.6 * smoothstep(-0.5, 0.9, up));\n" \
    "}\n"

// Point lights. POINTS_VERTEX lights each vertex (cheap, soft), POINTS_PIXEL each pixel (sharp
// pools of light on coarse meshes). The loop runs over a fixed POINT_SLOTS (4, 8 or 16) so
// compilers unroll it with constant indices; unused slots hold black lights.
#define SEABED_POINT_LIGHTS_GLSL                                                             \
    "#ifndef POINT_SLOTS\n#define POINT_SLOTS 4\n#endif\n"                                   \
    "uniform vec4 uPointPos[16];\n"                                                          \
    "uniform vec3 uPointColor[16];\n"                                                        \
    "vec3 pointLights(vec3 p, vec3 n) {\n"                                                   \
    "    vec3 sum = vec3(0.0);\n"                                                            \
    "    for (int i = 0; i < POINT_SLOTS; ++i) {\n"                                          \
    "        vec3 d = uPointPos[i].xyz - p;\n"                                               \
    "        float r2 = dot(d, d) * uPointPos[i].w * uPointPos[i].w;\n"                      \
    "        float fall = max(1.0 - r2, 0.0);\n"                                             \
    "        float facing = 0.3 + 0.7 * max(dot(n, d * inversesqrt(max(dot(d, d), 1e-6))), " \
    "0.0);\n"                                                                                \
    "        sum += uPointColor[i] * (fall * fall * facing);\n"                              \
    "    }\n"                                                                                \
    "    return sum;\n"                                                                      \
    "}\n"

// The brightest caustic light, where lines of the two layers cross: the tile stores its light
// over this, in the 0..1 an 8-bit channel holds.
#define SEABED_CAUSTIC_PEAK_GLSL "const float CAUSTIC_PEAK = 1.2;\n"

// POINTS_VERTEX has to be defined for both stages of a program or neither, since the fragment
// stage reads vPointLight under the same define. In pointLights, w is one over a light's reach:
// with w = 0.1 and a vertex 5 m away, r2 is 0.25 and the squared falloff 0.5625, and from 10 m on
// nothing is left. uUvTransform holds the scale in xy and the offset in zw. A uVertexColors of 0
// replaces the vertex colour with white.
const std::string_view kSceneVertex = SEABED_POINT_LIGHTS_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform float uVertexColors;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef POINTS_VERTEX
out vec3 vPointLight;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = mix(vec4(1.0), aColor, uVertexColors);
#ifdef POINTS_VERTEX
    vPointLight = pointLights(vWorld, normalize(vNormal));
#endif
    gl_Position = uViewProj * world;
}
)";

// The order of the steps matters: light multiplies the base colour, the highlight is added
// afterwards so it keeps the sun's colour, and fog comes last so it covers both. CAUSTICS,
// SPECULAR and the point lights sit inside LIT and do nothing without it, while unlit items are
// still fogged. CAUSTICS also needs CAUSTIC_REACH, which has no default here: with a reach of 80,
// a pixel 20 m away keeps 0.75 of the caustic light. The caustic lookup leaves 0..1, so that
// texture must repeat. A fog density of 0.02 leaves about 0.37 of the item's own colour at 50 m.
const std::string_view kSceneFragment =
    SEABED_WATER_GLSL SEABED_POINT_LIGHTS_GLSL SEABED_CAUSTIC_PEAK_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#ifdef POINTS_VERTEX
in vec3 vPointLight;
#endif
layout(location = 0) out vec4 oColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uShininess;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uFogDensity;
uniform float uCaustics;
uniform sampler2D uCausticMap;  // this frame's caustic tile (see kCausticTileFragment)

// Thin bright lines wandering like light focused by surface waves, one tile every 18 m.
float caustics(vec2 xz) {
    return CAUSTIC_PEAK * texture(uCausticMap, xz * 0.055).r;
}

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 toCamera = uCameraPos - vWorld;
    float dist = length(toCamera);
    vec3 lit = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uSunDir), 0.0);
    // The sea gets darker with depth: a soft vertical gradient on the ambient light.
    float depthShade = clamp(0.9 + vWorld.y * 0.02, 0.6, 1.3);
    vec3 light = uAmbient * depthShade * (0.8 + 0.2 * n.y) + uSunColor * ndl;
#ifdef CAUSTICS
    float fade = uCaustics * max(n.y, 0.0) * clamp(1.0 - dist / CAUSTIC_REACH, 0.0, 1.0);
    light += uSunColor * (0.45 * fade * caustics(vWorld.xz));
#endif
#ifdef POINTS_VERTEX
    light += vPointLight;
#endif
#ifdef POINTS_PIXEL
    light += pointLights(vWorld, n);
#endif
    lit = base.rgb * light;
#ifdef SPECULAR
    vec3 h = normalize(uSunDir + toCamera / max(dist, 1e-4));
    float specular = pow(max(dot(n, h), 0.0), 8.0 + 56.0 * uShininess);
    lit += uSunColor * (specular * uShininess);
#endif
#endif
    float visibility = exp(-uFogDensity * dist);
    oColor = vec4(mix(waterColor(-toCamera), lit, visibility), base.a);
}
)";

// Needs no vertex attributes: vertex ids 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3).
// Depth comes out as exactly 1, so over a buffer cleared to 1 the depth test must accept equal
// values, or no water would show. vDir stays unnormalised because it interpolates linearly across
// the flat far plane; normalising it at these corners would bend the directions in between.
const std::string_view kWaterVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Starts from the same waterColor that meshes fog into, which runs from 0.62 of the fog colour
// straight down to 1.22 straight up; another base colour here would outline distant meshes. The
// shafts multiply two sine waves that drift at different rates, drop the negative half and square
// the rest, so 0.5 becomes 0.25 and the bands get narrow. The smoothstep on dir.y removes them at
// and below the horizon, and a uShafts of 0 leaves the plain gradient.
const std::string_view kWaterFragment = SEABED_WATER_GLSL R"(
in vec3 vDir;
layout(location = 0) out vec4 oColor;
uniform float uTime;
uniform float uShafts;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c = waterColor(dir);
    // Faint light shafts from the surface, swaying slowly.
    float band = sin(dir.x * 11.0 + dir.z * 5.0 + uTime * 0.35) *
                 sin(dir.z * 8.0 - dir.x * 3.0 - uTime * 0.22);
    float shaft = max(band, 0.0);
    c += uFogColor * (uShafts * shaft * shaft * smoothstep(0.05, 0.9, dir.y));
    oColor = vec4(c, 1.0);
}
)";

const std::string_view kCausticTileVertex = R"(
out vec2 vTile;
void main() {
    // One triangle that covers the viewport; the tile runs 0..1 across it.
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vTile = ndc * 0.5 + 0.5;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Two layers of one tiling map of warped lines (four cells a tile) drifting apart, the second
// turned 45 degrees and finer by the square root of two: (x - y, x + y) takes whole tiles onto
// whole tiles, so their sum tiles as well. Stored over CAUSTIC_PEAK, where bright crossings
// are capped.
const std::string_view kCausticTileFragment = SEABED_CAUSTIC_PEAK_GLSL R"(
in vec2 vTile;
layout(location = 0) out vec4 oColor;
uniform sampler2D uLightMap;
uniform float uTime;
void main() {
    vec2 p = vTile;
    float a = texture(uLightMap, p + uTime * vec2(0.021, 0.013)).r;
    vec2 q = vec2(p.x - p.y, p.x + p.y) + 0.37;
    float b = texture(uLightMap, q - uTime * vec2(0.012, -0.024)).r;
    oColor = vec4(min(a + b, CAUSTIC_PEAK) / CAUSTIC_PEAK, 0.0, 0.0, 1.0);
}
)";

// Takes corners already placed in world space, so there is no model matrix and turning a quad to
// the camera happens before the upload. aCorner.xy is the position within the quad, and z selects
// the shape in the fragment stage; z is interpolated, so the corners of one quad must share it.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec3 vCorner;
out vec4 vColor;
out vec3 vToCamera;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vToCamera = uCameraPos - aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Writes premultiplied colour, which calls for blending with factors one and
// one-minus-source-alpha. Shapes below 0.5 are soft discs (at r = 0.5 the alpha factor is 0.25),
// those below 1.5 have a faint body with a bright rim and a spot to the upper left, and the rest
// glow. Glow is dimmed by the fog but not mixed with the water colour, since adding that colour
// would brighten the water behind it.
const std::string_view kParticleFragment = SEABED_WATER_GLSL R"(
in vec3 vCorner;
in vec4 vColor;
in vec3 vToCamera;
layout(location = 0) out vec4 oColor;
uniform float uFogDensity;
void main() {
    float r = length(vCorner.xy);
    if (r > 1.0) discard;
    float shape = vCorner.z;
    float a;
    if (shape < 0.5) {
        a = (1.0 - r) * (1.0 - r);
    } else if (shape < 1.5) {
        float rim = smoothstep(0.7, 0.93, r) * (1.0 - smoothstep(0.93, 1.0, r));
        float spot = 1.0 - smoothstep(0.0, 0.3, length(vCorner.xy - vec2(-0.38, 0.38)));
        a = 0.12 + 0.75 * rim + 0.8 * spot;
    } else {
        a = (1.0 - r) * (1.0 - r) * 1.4;
    }
    float visibility = exp(-uFogDensity * length(vToCamera));
    float alpha = clamp(vColor.a * a, 0.0, 1.0);
    vec3 rgb = mix(waterColor(-vToCamera), vColor.rgb, visibility) * alpha;
    // Glow adds light without covering: premultiplied colour with zero alpha.
    oColor = shape < 1.5 ? vec4(rgb, alpha) : vec4(vColor.rgb * alpha * visibility, 0.0);
}
)";

// Passes aUv and aParams through untouched because their meaning depends on the fragment stage's
// UI_KIND. For a rounded rect aUv is the half size, so the four corners must hold the same value,
// while aParams.xy varies across the quad. In a radial fill the pseudo-angle is 1 at the right, 2
// at the bottom and 3 at the left, so a fill of 2 shows the right half. Colour leaves the fragment
// stage with straight alpha, unlike the particles.
const std::string_view kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The sprites (colour) come from uAtlas, the glyphs from uFont (a distance field in red).
// UI_KIND picks the kind of quad the program draws: 0 sprite, 1 text, 2 rounded rect, 3 radial
// fill (UiQuadKind); each kind is its own program, so no pixel pays for another kind's maths.
const std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
layout(location = 0) out vec4 oColor;
#if UI_KIND == 1
uniform sampler2D uFont;
#else
uniform sampler2D uAtlas;
#endif
void main() {
#if UI_KIND == 1
    // Text: a distance field, 0.5 on the outline.
    float t = texture(uFont, vUv).r;
    float w = max(fwidth(t) * 0.7, 1e-3);
    vec4 c = vColor * vec4(1.0, 1.0, 1.0, smoothstep(0.5 - w, 0.5 + w, t));
#elif UI_KIND == 2
    // Rounded rect: vParams.xy the pixel offset from the centre, vUv the half size, vParams.z
    // the corner radius.
    vec2 q = abs(vParams.xy) - vUv + vParams.z;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.z;
    vec4 c = vColor * vec4(1.0, 1.0, 1.0, clamp(0.5 - dist / max(fwidth(dist), 1e-3), 0.0, 1.0));
#elif UI_KIND == 3
    // Radial fill: vParams.xy runs -1..1 across the image (y up); vParams.z is the fill as a
    // pseudo-angle 0..4 clockwise from the top, compared against the pixel's own.
    vec2 d = vec2(vParams.y, vParams.x);
    float sum = abs(d.x) + abs(d.y) + 1e-6;
    float pseudo = d.y >= 0.0 ? (d.x >= 0.0 ? d.y / sum : 1.0 - d.x / sum)
                              : (d.x < 0.0 ? 2.0 - d.y / sum : 3.0 + d.x / sum);
    vec4 c = vColor * texture(uAtlas, vUv) * step(pseudo, vParams.z);
#else
    vec4 c = vColor * texture(uAtlas, vUv);
#endif
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

}  // namespace seabed::gfx::shaders
