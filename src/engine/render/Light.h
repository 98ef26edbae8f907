#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

/// The scene's sun: a directional light shining along its object's forward axis, with the
/// ambient light of the sky above and of the ground below.
class Light : public Component {
  public:
    /// Colour and strength of the direct light.
    glm::vec3 colour{1.0f, 0.95f, 0.85f};
    float intensity = 1.0f;
    /// Light that reaches surfaces facing up (the sky) and facing down (bounced off the ground).
    glm::vec3 skyAmbient{0.45f, 0.45f, 0.55f};
    glm::vec3 groundAmbient{0.25f, 0.22f, 0.2f};

    /// The direction the light travels in, in the world.
    glm::vec3 direction() const;

  protected:
    void Attached() override;
    void Detached() override;
};

}  // namespace engine
