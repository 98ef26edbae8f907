#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Input;
}

/// A swipe the runner's input recognised: the finger's travel since the touch began, divided by
/// the screen width on both axes (screen y grows upwards).
struct Swipe {
    float dx = 0.0f;
    float dy = 0.0f;
    /// Vertical only when the travel is strictly more up-down than sideways.
    bool isVertical() const;
};

/// The one-finger swipe recognition the runner motors share: a touch arms it, and on the frames
/// after, once the finger has moved more than a hundredth of the screen width, one swipe is
/// recognised and the touch is disarmed. The motor keeps the two state fields itself.
namespace swipereader {

/// What a swipe asks of the plain motors: up or down, left or right.
enum class SwipeAction { Jump, Roll, MoveLeft, MoveRight };

/// The smallest scaled travel that counts as a swipe is anything above this.
inline constexpr double SWIPE_THRESHOLD = 0.01;

/// Runs one frame of recognition over a frame with exactly one touch; returns the swipe when
/// one is recognised. `startingTouch` and `isSwiping` are the motor's touch state.
std::optional<Swipe> Read(const engine::Input& input, int screenWidth, glm::vec2& startingTouch,
                          bool& isSwiping);

/// The plain reading of a swipe: a downward one rolls, another vertical one jumps, a horizontal
/// one moves towards the side it points to.
SwipeAction Classify(const Swipe& swipe);

}  // namespace swipereader
