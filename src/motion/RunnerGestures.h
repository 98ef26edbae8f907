#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

/// Idle gestures of a runner model shown outside a run: every 4 s it lowers the last gesture
/// flag and raises one of the fourteen at random.
class RunnerGestures : public engine::Component {
  public:
    /// The gesture flags, in their fixed order.
    static const std::array<std::string_view, 14> animVars;

    RunnerGestures();

    /// The animation state machine of this object.
    engine::Ref<engine::Animator> anim;
    /// The flag raised last (empty before the first gesture).
    std::string currentGesture;

    /// Takes the object's animation state machine.
    void Awake() override;
    /// Starts the gesture schedule at once, every 4 s.
    void Start() override;
    /// Swaps the raised gesture flag for a random one.
    void PlayGestureAnim();
};
