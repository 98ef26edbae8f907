#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "autopilot/TrackReader.h"

/// What the runner may do about a monkey: which lane to be in, whether to roll, and how long to
/// wait before doing it.
struct DodgePlan {
    int lane = 1;
    bool roll = false;
    float delay = 0.0f;
};

/// The runner as the dodge looks ahead from: where it is, how fast it goes, the lane it steers
/// to, its flight and its roll.
struct RunnerState {
    glm::vec3 position{0.0f};
    float speed = 0.0f;
    int lane = 1;
    float verticalSpeed = 0.0f;
    float gravity = -20.0f;
    bool grounded = true;
    /// Seconds left of a roll under way (0: none).
    float rollLeft = 0.0f;
    /// Seconds left of the lean of a lane change under way.
    float leanLeft = 0.0f;
};

/// Looks ahead at a monkey rushing at the runner: plays out the next moments frame by frame,
/// the monkey turning after the runner at its own pace as the game moves it, the runner steering
/// to a lane and maybe rolling, and tells whether they touch.
namespace monkeydodge {

/// True when the runner following `plan` passes `monkey` untouched.
bool Passes(const RunnerState& runner, const Threat& monkey, const DodgePlan& plan);

}  // namespace monkeydodge
