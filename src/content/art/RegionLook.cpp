/*
 * Holds the sky, fog, light and ground colours of each region and moves them on and off a camera
 * and light. For gives a region's fixed palette, Of reads the look currently set on a camera and
 * light, Mix blends two looks, and Apply writes one back. To fade between regions, take Of once
 * before the first Apply, then Mix that snapshot towards For's result and Apply it as t grows. The
 * ground and track colours travel only in the look itself, as neither the camera nor the light
 * carries them.
 */
#include "content/art/RegionLook.h"

#include "content/art/LookRotation.h"
#include "content/art/MeshBuilder.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace art {

namespace {

// Narrows Rgb's result to three components for the sky, fog and light fields; the ground and track
// fields take Rgb's value directly.
glm::vec3 Colour(int r, int g, int b) {
    return glm::vec3(Rgb(r, g, b));
}

}  // namespace

RegionLook RegionLook::For(Region region) {
    RegionLook look;
    switch (region) {
        case Region::South:
            // Coastal forest: a violet dusk over humid green.
            look.skyTop = Colour(58, 52, 120);
            look.skyHorizon = Colour(240, 140, 150);
            look.sunColour = Colour(255, 190, 150);
            look.fogColour = Colour(200, 130, 150);
            look.fogStart = 30.0f;
            look.fogEnd = 130.0f;
            look.lightColour = Colour(255, 215, 200);
            look.lightIntensity = 0.85f;
            look.skyAmbient = Colour(120, 110, 160);
            look.groundAmbient = Colour(60, 70, 50);
            look.ground = Rgb(72, 128, 62);
            look.groundPatch = Rgb(92, 145, 70);
            look.track = Rgb(138, 74, 52);
            look.trackEdge = Rgb(96, 62, 46);
            look.laneLine = Rgb(176, 112, 82);
            break;
        case Region::East:
            // Hill country: blue twilight, lanterns already lit.
            look.skyTop = Colour(20, 30, 80);
            look.skyHorizon = Colour(120, 130, 190);
            look.sunColour = Colour(200, 190, 255);
            look.fogColour = Colour(90, 100, 150);
            look.fogStart = 28.0f;
            look.fogEnd = 120.0f;
            look.lightColour = Colour(200, 205, 255);
            look.lightIntensity = 0.8f;
            look.skyAmbient = Colour(90, 100, 150);
            look.groundAmbient = Colour(45, 50, 55);
            look.ground = Rgb(96, 122, 72);
            look.groundPatch = Rgb(80, 108, 64);
            look.track = Rgb(142, 124, 104);
            look.trackEdge = Rgb(100, 90, 80);
            look.laneLine = Rgb(180, 165, 140);
            break;
        // Shares its case with default, so a number outside the enum, such as a Region cast from
        // 3, gets the North look.
        case Region::North:
        default:
            // Savanna: a low orange sun over red earth.
            look.skyTop = Colour(70, 80, 150);
            look.skyHorizon = Colour(255, 170, 90);
            look.sunColour = Colour(255, 210, 120);
            look.fogColour = Colour(240, 165, 105);
            look.fogStart = 35.0f;
            look.fogEnd = 150.0f;
            look.lightColour = Colour(255, 220, 170);
            look.lightIntensity = 0.95f;
            look.skyAmbient = Colour(130, 120, 150);
            look.groundAmbient = Colour(90, 65, 45);
            look.ground = Rgb(206, 160, 98);
            look.groundPatch = Rgb(190, 146, 86);
            look.track = Rgb(176, 92, 56);
            look.trackEdge = Rgb(130, 72, 46);
            look.laneLine = Rgb(214, 140, 96);
            break;
    }
    return look;
}

// Leaves the ground and track colours as a new RegionLook has them, so the result suits Mix's
// `from` side but not its `to` side.
RegionLook RegionLook::Of(const engine::Camera& camera, const engine::Light& light) {
    RegionLook look;
    look.skyTop = camera.skyTop;
    look.skyHorizon = camera.skyHorizon;
    look.sunColour = camera.sunColour;
    look.fogColour = camera.fogColour;
    look.fogStart = camera.fogStart;
    look.fogEnd = camera.fogEnd;
    look.lightColour = light.colour;
    look.lightIntensity = light.intensity;
    look.skyAmbient = light.skyAmbient;
    look.groundAmbient = light.groundAmbient;
    return look;
}

RegionLook RegionLook::Mix(const RegionLook& from, const RegionLook& to, float t) {
    // Starting from `to` means the ground and track colours are already the target's, even at t =
    // 0; only the fields below blend. t is not clamped, so keep it within 0 to 1. From North to
    // South at t = 0.5, fogStart goes from 35 and 30 to 32.5, and fogEnd from 150 and 130 to 140.
    RegionLook look = to;
    look.skyTop = glm::mix(from.skyTop, to.skyTop, t);
    look.skyHorizon = glm::mix(from.skyHorizon, to.skyHorizon, t);
    look.sunColour = glm::mix(from.sunColour, to.sunColour, t);
    look.fogColour = glm::mix(from.fogColour, to.fogColour, t);
    look.fogStart = glm::mix(from.fogStart, to.fogStart, t);
    look.fogEnd = glm::mix(from.fogEnd, to.fogEnd, t);
    look.lightColour = glm::mix(from.lightColour, to.lightColour, t);
    look.lightIntensity = glm::mix(from.lightIntensity, to.lightIntensity, t);
    look.skyAmbient = glm::mix(from.skyAmbient, to.skyAmbient, t);
    look.groundAmbient = glm::mix(from.groundAmbient, to.groundAmbient, t);
    return look;
}

// Switches on the sky clear and the fog as well as setting their values. Of does not record those
// two switches or the light's rotation, so applying an earlier snapshot does not bring them back.
void RegionLook::Apply(engine::Camera& camera, engine::Light& light) const {
    camera.clear = engine::CameraClear::Sky;
    camera.skyTop = skyTop;
    camera.skyHorizon = skyHorizon;
    camera.sunColour = sunColour;
    camera.fog = true;
    camera.fogColour = fogColour;
    camera.fogStart = fogStart;
    camera.fogEnd = fogEnd;
    light.colour = lightColour;
    light.intensity = lightIntensity;
    light.skyAmbient = skyAmbient;
    light.groundAmbient = groundAmbient;
    // The direction is the same for every region, so Mix has none to blend. It is close to unit
    // length and points about 37° below the horizontal, mostly towards +z.
    light.transform().setRotation(LookRotation(glm::vec3(-0.35f, -0.6f, 0.72f)));
}

}  // namespace art
