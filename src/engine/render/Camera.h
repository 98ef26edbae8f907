#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

/// What fills the screen before the scene is drawn.
enum class CameraClear {
    /// A gradient from the horizon colour to the top colour, with a sun glow.
    Sky,
    /// One plain colour.
    SolidColour,
};

/// The eye the scene is drawn from: its object's position, looking along its forward (+z) axis
/// with +y up and +x to the right, as the track is laid out. Carries the region's sky and fog.
class Camera : public Component {
  public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Nearest and farthest distances drawn.
    float nearClip = 0.3f;
    float farClip = 400.0f;

    CameraClear clear = CameraClear::Sky;
    /// The plain colour of `SolidColour`.
    glm::vec3 clearColour{0.1f, 0.1f, 0.12f};
    /// The sky gradient: straight up, at the horizon, and the sun's glow.
    glm::vec3 skyTop{0.22f, 0.25f, 0.5f};
    glm::vec3 skyHorizon{0.95f, 0.6f, 0.4f};
    glm::vec3 sunColour{1.0f, 0.85f, 0.55f};
    /// Where the sun's glow sits in the sky (a direction towards it; the light may come from
    /// elsewhere).
    glm::vec3 sunDirection{0.25f, 0.08f, 1.0f};

    /// Distance fog: none before `fogStart`, all `fogColour` from `fogEnd` on.
    bool fog = true;
    glm::vec3 fogColour{0.9f, 0.6f, 0.45f};
    float fogStart = 40.0f;
    float fogEnd = 160.0f;

    /// World-to-eye matrix in OpenGL's convention (the eye looks down its -z).
    glm::mat4 ViewMatrix() const;
    /// Eye-to-clip matrix for a screen of the given width-to-height ratio.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// Where a world point lands on a screen of `screenSize` pixels, from the bottom-left corner;
    /// z is the distance along the view (negative when behind the camera).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;

  protected:
    void Attached() override;
    void Detached() override;
};

}  // namespace engine
