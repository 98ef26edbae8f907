/*
 * Gathers SDL events between frames and hands them out as one snapshot of touches and pressed
 * keys. HandleEvent turns positions into pixels with y pointing up, using the size and scale last
 * given to SetScreen, and stores them in the shared finger list. Sample then moves each finger on
 * by at most one phase per call and drops those whose last phase it has reported.
 */
#include "engine/sdl/SdlInput.h"

#include <algorithm>

namespace engine::sdl {

namespace {

// Real touches are numbered from 1, so a touch can never share an id with the mouse.
constexpr int MOUSE_FINGER = 0;
constexpr int FIRST_TOUCH_FINGER = 1;

std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_F11:
            return Key::F11;
        case SDLK_p:
            return Key::P;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SdlInput::SetScreen(int pixelWidth, int pixelHeight, float pixelsPerPoint) {
    screenWidth = pixelWidth;
    screenHeight = pixelHeight;
    scale = pixelsPerPoint;
}

// SDL counts y down from the top, hence the flip. With a height of 1920 and a scale of 2, point
// (100, 200) becomes pixel (200, 1520).
glm::vec2 SdlInput::FromPoints(int x, int y) const {
    return {static_cast<float>(x) * scale,
            static_cast<float>(screenHeight) - static_cast<float>(y) * scale};
}

// Touch positions arrive as 0 to 1 fractions of the window, so the points scale plays no part.
glm::vec2 SdlInput::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(screenWidth), static_cast<float>(screenHeight) * (1.0f - y)};
}

// Gives a finger the lowest id not in use and keeps it until the finger lifts: with 1 and 3 taken,
// a new finger gets 2.
int SdlInput::FingerIdFor(SDL_FingerID finger) {
    auto found = fingerIds.find(finger);
    if (found != fingerIds.end()) return found->second;
    int id = FIRST_TOUCH_FINGER;
    while (std::any_of(fingerIds.begin(), fingerIds.end(),
                       [&](const auto& entry) { return entry.second == id; }))
        ++id;
    fingerIds.emplace(finger, id);
    return id;
}

int SdlInput::NextTapCount(glm::vec2 at, Uint32 now) {
    // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps.
    // Each tap is compared with the one before it, so nearby taps at 1000, 1300 and 1650 count 1,
    // 2, 3.
    bool follows = lastTapAt && now - lastTapTime <= DOUBLE_TAP_MS &&
                   glm::distance(*lastTapAt, at) <= DOUBLE_TAP_DISTANCE;
    lastTapCount = follows ? lastTapCount + 1 : 1;
    lastTapAt = at;
    lastTapTime = now;
    return lastTapCount;
}

void SdlInput::Begin(int id, glm::vec2 at, int tapCount) {
    // A finished finger that has not yet been reported as began stays, so its tap still reaches
    // Sample.
    std::erase_if(fingers, [&](const Finger& f) {
        return f.id == id && f.reportedBegan && (f.lifted || f.cancelled);
    });
    Finger finger;
    finger.id = id;
    finger.position = at;
    finger.reported = at;
    finger.tapCount = std::max(1, tapCount);
    fingers.push_back(finger);
}

void SdlInput::MoveTo(int id, glm::vec2 at) {
    for (Finger& finger : fingers) {
        // A lifted finger keeps its release position. Mouse motion with no button held matches no
        // finger and changes nothing.
        if (finger.id == id && !finger.lifted) finger.position = at;
    }
}

// Only marks the finger; it stays in the list until Sample has reported its end.
void SdlInput::Lift(int id, glm::vec2 at) {
    for (Finger& finger : fingers) {
        if (finger.id == id && !finger.lifted) {
            finger.position = at;
            finger.lifted = true;
        }
    }
}

bool SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is swallowed, so a held key appears only in the frame in which it went
            // down.
            if (event.key.repeat) return true;
            if (auto key = KeyFor(event.key.keysym.sym)) keysDown.insert(*key);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send made-up mouse events; the finger events already count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            Begin(MOUSE_FINGER, FromPoints(event.button.x, event.button.y), event.button.clicks);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            MoveTo(MOUSE_FINGER, FromPoints(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            Lift(MOUSE_FINGER, FromPoints(event.button.x, event.button.y));
            return true;
        case SDL_FINGERDOWN: {
            glm::vec2 at = FromNormalised(event.tfinger.x, event.tfinger.y);
            Begin(FingerIdFor(event.tfinger.fingerId), at,
                  NextTapCount(at, event.tfinger.timestamp));
            return true;
        }
        case SDL_FINGERMOTION:
            MoveTo(FingerIdFor(event.tfinger.fingerId),
                   FromNormalised(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            Lift(FingerIdFor(event.tfinger.fingerId),
                 FromNormalised(event.tfinger.x, event.tfinger.y));
            // The id is released only after Lift has used it, and the next finger may then take
            // it.
            fingerIds.erase(event.tfinger.fingerId);
            return true;
        default:
            return false;
    }
}

void SdlInput::CancelTouches() {
    for (Finger& finger : fingers) finger.cancelled = true;
    fingerIds.clear();
}

InputFrame SdlInput::Sample() {
    InputFrame frame;
    // A moved-from set has unspecified contents, so it is cleared before it collects the next
    // frame's keys.
    frame.keysDown = std::move(keysDown);
    keysDown.clear();
    for (Finger& finger : fingers) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        touch.deltaPosition = finger.position - finger.reported;
        touch.tapCount = finger.tapCount;
        // The order of these tests matters: began comes first even for a finger already lifted or
        // cancelled, and cancelled wins over lifted when both are set.
        if (!finger.reportedBegan) {
            // A press and release within one frame still shows as a began frame, then an ended one.
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = glm::vec2(0.0f);
            finger.reportedBegan = true;
        } else if (finger.cancelled) {
            touch.phase = TouchPhase::Canceled;
            finger.done = true;
        } else if (finger.lifted) {
            touch.phase = TouchPhase::Ended;
            finger.done = true;
        } else {
            touch.phase =
                touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // The next delta starts here: reported at x 100 and now at 130, a finger gives 30, then 0
        // if it rests.
        finger.reported = finger.position;
        frame.touches.push_back(touch);
    }
    std::erase_if(fingers, [](const Finger& f) { return f.done; });
    return frame;
}

}  // namespace engine::sdl
