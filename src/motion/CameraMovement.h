#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// Keeps the camera at a fixed distance behind the runner along the track (never sideways or up).
class CameraMovement : public engine::Component {
  public:
    /// The runner object whose transform the camera follows (replaced by the runner at start).
    engine::Ref<engine::GameObject> target;

    /// Takes the runner and the camera's offset from it.
    void Start() override;
    /// Follows the runner along z.
    void Update() override;

  private:
    glm::vec3 offset{0.0f};
};
