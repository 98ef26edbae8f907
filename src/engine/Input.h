#pragma once

#include <glm/glm.hpp>
#include <set>
#include <vector>

namespace engine {

/// Where a touch is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen: position in pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// The keys the game reads.
enum class Key { LeftArrow, RightArrow, UpArrow, DownArrow, Escape, Space, Return, F11, P };

/// What the player did during one frame: the touches on the screen and the keys that went down.
struct InputFrame {
    std::vector<Touch> touches;
    std::set<Key> keysDown;
};

/// Supplies each frame's input: the window's events, or a test's script.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Fills in the input of the frame that is starting.
    virtual InputFrame Sample() = 0;
};

/// The input model that game code reads during a frame.
class Input {
  public:
    /// Number of touches on the screen this frame.
    int touchCount() const { return static_cast<int>(current.touches.size()); }
    /// The touch at `index`; a lifted finger (phase Ended) for an index out of range.
    const Touch& GetTouch(int index) const {
        static const Touch none{0, {0, 0}, {0, 0}, TouchPhase::Ended, 0};
        if (index < 0 || index >= touchCount()) return none;
        return current.touches[static_cast<std::size_t>(index)];
    }
    /// True when `key` went down this frame.
    bool GetKeyDown(Key key) const { return current.keysDown.count(key) > 0; }
    /// All touches of this frame.
    const std::vector<Touch>& touches() const { return current.touches; }

    /// Uses `source` for the frames to come (null: no input).
    void SetSource(InputSource* source) { this->source = source; }
    /// Takes this frame's input from the source.
    void Sample() { current = source ? source->Sample() : InputFrame{}; }

  private:
    InputSource* source = nullptr;
    InputFrame current;
};

}  // namespace engine
