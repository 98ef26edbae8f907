#pragma once

#include <deque>
#include <glm/glm.hpp>

#include "engine/Input.h"

namespace engine {

/// Input a test or the autopilot scripts frame by frame: each queued frame is played once,
/// then frames are empty.
class ScriptedInput : public InputSource {
  public:
    /// Queues a frame where `key` goes down.
    void PressKey(Key key);
    /// Queues a one-finger swipe from `from` to `to` (pixels) over `frames` frames, then the lift.
    void Swipe(glm::vec2 from, glm::vec2 to, int frames = 3);
    /// Queues a tap (finger down, then up) at `at`, counted as the `tapCount`-th tap.
    void Tap(glm::vec2 at, int tapCount = 1);
    /// Queues a frame with exactly these touches.
    void QueueFrame(InputFrame frame) { frames.push_back(std::move(frame)); }
    /// Adds `key` to the next queued frame (or queues one).
    void AddKeyToNextFrame(Key key);
    /// True when no scripted frame is left.
    bool empty() const { return frames.empty(); }

    InputFrame Sample() override;

  private:
    std::deque<InputFrame> frames;
};

}  // namespace engine
