#include "engine/sdl/GlShaderSources.h"

namespace engine::sdl {

namespace {

// The version line must come before everything else in the source. GLSL ES has no default float
// precision in fragment shaders, so its header sets one.
std::string Header(GlDialect dialect) {
    if (dialect == GlDialect::Desktop33) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\n";
}

// The world bends away from the eye: past `uDistance` ahead of the camera, every point sinks
// (and drifts sideways) by the curvature times the square of how far past it is.
const char* WORLD_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uCurvature;
uniform float uDistance;
uniform vec4 uTint;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFogRange;
uniform float uFog;

out vec4 vColour;
out float vFog;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 relative = world.xyz - uCameraPosition;
    float ahead = max(0.0, relative.z - uDistance);
    float bend = ahead * ahead;
    world.y -= uCurvature.y * bend;
    world.x += uCurvature.x * bend;

    vec3 normal = normalize(uNormalMatrix * aNormal);
    float direct = max(dot(normal, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    vec3 light = mix(vec3(1.0), ambient + uLightColour * direct, uLit);

    vColour = vec4(aColour.rgb * uTint.rgb * light, aColour.a * uTint.a);
    vFog = uFog * (length(relative) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
    gl_Position = uViewProjection * world;
}
)";

// The fog's share grows linearly with the distance, so the corners' shares, interpolated, are
// each pixel's; only the clamp is left to the pixel.
const char* WORLD_FRAGMENT = R"(
in vec4 vColour;
in float vFog;

uniform vec3 uFogColour;

layout(location = 0) out vec4 fragColour;

void main() {
    fragColour = vec4(mix(vColour.rgb, uFogColour, clamp(vFog, 0.0, 1.0)), vColour.a);
}
)";

// Each pixel's ray is rebuilt from the inverse view-projection, so the horizon stays where the
// camera's pitch puts it. The far-plane point under a pixel moves linearly across the screen, so
// the corners' rays, interpolated, are every pixel's.
const char* SKY_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec4 far = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(aCorner, 0.9999, 1.0);
}
)";

// The sun's glow is its closeness to the ray raised to the 4th and 24th powers, made of
// squarings (a software rasteriser's pow() costs far more).
const char* SKY_FRAGMENT = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGroundColour;
uniform vec3 uSunColour;
uniform vec3 uSunDirection;
layout(location = 0) out vec4 fragColour;
void main() {
    vec3 ray = normalize(vRay);
    float up = ray.y;
    vec3 sky = mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.55, up));
    float sun = max(dot(ray, uSunDirection), 0.0);
    float sun2 = sun * sun;
    float sun4 = sun2 * sun2;
    float sun8 = sun4 * sun4;
    sky += uSunColour * (sun8 * sun8 * sun8 * 0.35 + sun4 * 0.1);
    sky = mix(sky, uSunColour * 1.15, smoothstep(0.9994, 0.9997, sun));
    vec3 below = mix(uSkyHorizon, uGroundColour, smoothstep(0.0, 0.25, -up));
    fragColour = vec4(up >= 0.0 ? sky : below, 1.0);
}
)";

// Positions are pixels from the bottom left: on an 800 × 600 screen, (400, 300) becomes (0, 0),
// the centre.
const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec2 vPixel;
void main() {
    vUv = aUv;
    vPixel = aPosition;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One shader for every widget: a colour, an optional texture (glyphs, pictures), rounded corners
// for panels and buttons, and a clip rectangle for fill amounts.
const char* UI_FRAGMENT = R"(
in vec2 vUv;
in vec2 vPixel;
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec4 uColour;
uniform vec4 uRect;
uniform float uRadius;
uniform vec4 uClip;
layout(location = 0) out vec4 fragColour;
void main() {
    if (vPixel.x < uClip.x || vPixel.y < uClip.y || vPixel.x > uClip.z || vPixel.y > uClip.w) discard;
    vec4 colour = uColour;
    if (uTextured > 0.5) colour *= texture(uTexture, vUv);
    if (uRadius > 0.0) {
        vec2 centre = (uRect.xy + uRect.zw) * 0.5;
        vec2 halfSize = (uRect.zw - uRect.xy) * 0.5;
        vec2 q = abs(vPixel - centre) - (halfSize - vec2(uRadius));
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        colour.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    fragColour = colour;
}
)";

}  // namespace

// With uDistance 10 and curvature y 0.01, a point 14 ahead is 4 past the limit and sinks by 0.16.
// Fog distance is measured before the bend. An uLit of 0 leaves colours unlit.
std::string GlShaderSources::WorldVertex(GlDialect dialect) {
    return Header(dialect) + WORLD_VERTEX;
}
std::string GlShaderSources::WorldFragment(GlDialect dialect) {
    return Header(dialect) + WORLD_FRAGMENT;
}
std::string GlShaderSources::SkyVertex(GlDialect dialect) {
    return Header(dialect) + SKY_VERTEX;
}
// Sky and ground gradients both start from uSkyHorizon at ray.y 0. The sun and its glow are added
// only to the upper half.
std::string GlShaderSources::SkyFragment(GlDialect dialect) {
    return Header(dialect) + SKY_FRAGMENT;
}
std::string GlShaderSources::UiVertex(GlDialect dialect) {
    return Header(dialect) + UI_VERTEX;
}
// For a 100 × 40 rect with radius 10, the very corner lies 4.1 pixels outside the curve and gets
// alpha 0, while a point on a straight edge gets half.
std::string GlShaderSources::UiFragment(GlDialect dialect) {
    return Header(dialect) + UI_FRAGMENT;
}

}  // namespace engine::sdl
