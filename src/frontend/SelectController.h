#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// Slides the row of runner buttons towards the place a tap asked for, slowing as it nears it.
class SelectController : public engine::Component {
  public:
    /// Where the row is heading (the origin until the first tap).
    static inline glm::vec3 newPose{0.0f};
    /// The row is sliding.
    static inline bool SelectMove = false;
    /// Distance under which the row snaps onto its target.
    static constexpr float SNAP_DISTANCE = 0.1f;

    /// Scene data: the row, and the fraction of the way it closes per second.
    engine::Ref<engine::GameObject> selectContainer;
    float lerpTime = 6.0f;

    /// Moves the row one frame's step towards `newPose`.
    void Update() override;
};
