#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/Input.h"

namespace engine::sdl {

/// The window's input as the engine reads it: the mouse acts as one finger (press, drag,
/// release; a second click within the desktop's double-click time is tap count 2), real touch
/// events become touches, and the keys the game knows go down.
class SdlInput : public InputSource {
  public:
    /// Tells where the screen is: its size in pixels and pixels per screen point.
    void SetScreen(int pixelWidth, int pixelHeight, float pixelsPerPoint);
    /// Takes one window event; false when it was not input.
    bool HandleEvent(const SDL_Event& event);
    /// Ends every touch as cancelled (the window lost focus).
    void CancelTouches();
    InputFrame Sample() override;

    /// Longest pause between two finger taps that still counts them as one double tap.
    static constexpr Uint32 DOUBLE_TAP_MS = 400;
    /// Farthest two taps of one double tap may lie apart, in pixels.
    static constexpr float DOUBLE_TAP_DISTANCE = 48.0f;

  private:
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};
        int tapCount = 1;
        bool reportedBegan = false;
        bool lifted = false;
        bool cancelled = false;
        bool done = false;
    };

    glm::vec2 FromPoints(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    void Begin(int id, glm::vec2 at, int tapCount);
    void MoveTo(int id, glm::vec2 at);
    void Lift(int id, glm::vec2 at);
    int FingerIdFor(SDL_FingerID finger);
    int NextTapCount(glm::vec2 at, Uint32 now);

    std::vector<Finger> fingers;
    std::set<Key> keysDown;
    std::map<SDL_FingerID, int> fingerIds;
    int screenWidth = 540;
    int screenHeight = 960;
    float scale = 1.0f;
    std::optional<glm::vec2> lastTapAt;
    Uint32 lastTapTime = 0;
    int lastTapCount = 0;
};

}  // namespace engine::sdl
