/*
 * Turns the finger's travel since touch-down into at most one swipe per touch, then into an
 * action. Read keeps no state itself, so a caller must hand it the same two fields on each frame.
 */
#include "motion/SwipeReader.h"

#include <cmath>

#include "engine/Input.h"

bool Swipe::isVertical() const {
    return std::fabs(dy) > std::fabs(dx);
}

namespace swipereader {

std::optional<Swipe> Read(const engine::Input& input, int screenWidth, glm::vec2& startingTouch,
                          bool& isSwiping) {
    const engine::Touch& touch = input.GetTouch(0);
    std::optional<Swipe> recognised;
    // Tested before the phase, so the frame that lifts the finger can still complete a swipe.
    if (isSwiping) {
        // Both axes are scaled by the width, so a swipe's length means the same on every screen.
        double width = screenWidth > 0 ? screenWidth : 1;
        double dx = (static_cast<double>(touch.position.x) - startingTouch.x) / width;
        double dy = (static_cast<double>(touch.position.y) - startingTouch.y) / width;
        // On a 1000-pixel screen, 8 right and 7 up gives about 0.0106 and passes, though neither
        // axis would alone.
        if (std::sqrt(dx * dx + dy * dy) > SWIPE_THRESHOLD) {
            recognised = Swipe{static_cast<float>(dx), static_cast<float>(dy)};
            isSwiping = false;
        }
    }
    if (touch.phase == engine::TouchPhase::Began) {
        startingTouch = touch.position;
        isSwiping = true;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        isSwiping = false;
    }
    return recognised;
}

SwipeAction Classify(const Swipe& swipe) {
    if (swipe.isVertical()) return swipe.dy < 0.0f ? SwipeAction::Roll : SwipeAction::Jump;
    return swipe.dx < 0.0f ? SwipeAction::MoveLeft : SwipeAction::MoveRight;
}

}  // namespace swipereader
