/*
 * Turns gestures into a queue of input frames that Sample hands out one per call, oldest first.
 */
#include "engine/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::PressKey(Key key) {
    InputFrame frame;
    frame.keysDown.insert(key);
    frames.push_back(std::move(frame));
}

void ScriptedInput::AddKeyToNextFrame(Key key) {
    if (frames.empty()) frames.emplace_back();
    frames.front().keysDown.insert(key);
}

void ScriptedInput::Swipe(glm::vec2 from, glm::vec2 to, int steps) {
    // At least one step keeps the division below defined.
    steps = std::max(1, steps);
    glm::vec2 last = from;
    // The default 3 steps give five frames: from (0,0) to (90,0), a touch at 0, moves to 30, 60
    // and 90 with a delta of 30 each, then the lift.
    frames.push_back(InputFrame{{Touch{0, from, {0, 0}, TouchPhase::Began, 1}}, {}});
    for (int i = 1; i <= steps; ++i) {
        glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        frames.push_back(InputFrame{{Touch{0, at, at - last, TouchPhase::Moved, 1}}, {}});
        last = at;
    }
    frames.push_back(InputFrame{{Touch{0, to, {0, 0}, TouchPhase::Ended, 1}}, {}});
}

void ScriptedInput::Tap(glm::vec2 at, int tapCount) {
    frames.push_back(InputFrame{{Touch{0, at, {0, 0}, TouchPhase::Began, tapCount}}, {}});
    frames.push_back(InputFrame{{Touch{0, at, {0, 0}, TouchPhase::Ended, tapCount}}, {}});
}

InputFrame ScriptedInput::Sample() {
    if (frames.empty()) return {};
    InputFrame frame = std::move(frames.front());
    frames.pop_front();
    return frame;
}

}  // namespace engine
