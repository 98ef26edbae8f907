#pragma once

#include <glm/glm.hpp>

#include "content/art/Region.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace art {

/// The colours of a region at dusk: its sky, fog and light, its ground and its track.
struct RegionLook {
    glm::vec3 skyTop{0.0f};
    glm::vec3 skyHorizon{0.0f};
    glm::vec3 sunColour{0.0f};
    glm::vec3 fogColour{0.0f};
    float fogStart = 40.0f;
    float fogEnd = 150.0f;
    glm::vec3 lightColour{1.0f};
    float lightIntensity = 1.0f;
    glm::vec3 skyAmbient{0.4f};
    glm::vec3 groundAmbient{0.2f};
    glm::vec4 ground{1.0f};
    glm::vec4 groundPatch{1.0f};
    glm::vec4 track{1.0f};
    glm::vec4 trackEdge{1.0f};
    glm::vec4 laneLine{1.0f};

    /// The look of `region`.
    static RegionLook For(Region region);
    /// The sky, fog and light a camera and a light show now (the ground colours stay default).
    static RegionLook Of(const engine::Camera& camera, const engine::Light& light);
    /// The sky, fog and light part of the way (`t` from 0 to 1) from `from` to `to`.
    static RegionLook Mix(const RegionLook& from, const RegionLook& to, float t);
    /// Gives a camera the region's sky and fog, and a light its colours and its direction (low
    /// from behind the camera's right shoulder, so the runner's back is lit).
    void Apply(engine::Camera& camera, engine::Light& light) const;
};

}  // namespace art
