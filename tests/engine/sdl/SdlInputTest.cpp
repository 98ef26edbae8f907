/*
 * Feeds hand-made SDL events to the input layer and checks the touches and keys it reports per
 * frame. HandleEvent collects events and Sample hands out one frame, moving each touch on to its
 * next phase, so the number of Sample calls matters as much as the events. The mouse is reported
 * as a finger, and positions come out in pixels with y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/sdl/SdlInput.h"

namespace {

using engine::Key;
using engine::TouchPhase;
using engine::sdl::SdlInput;

// SDL_Event is a union, so just the member that belongs to the type is filled in; writing both
// would overwrite one with the other. Motion events ignore clicks.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.clicks = clicks;
    }
    return event;
}

SDL_Event KeyDown(SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class SdlInputTest : public ::testing::Test {
  protected:
    // A scale of 1 makes window points equal to pixels. SDL counts y from the top, so y = 900 on
    // this 960-high screen becomes 60.
    void SetUp() override { input.SetScreen(540, 960, 1.0f); }
    SdlInput input;
};

TEST_F(SdlInputTest, TheMouseIsOneFingerThroughItsWholeLife) {
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    auto frame = input.Sample();
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
    // Screen positions count from the bottom-left corner.
    EXPECT_EQ(frame.touches[0].position, glm::vec2(100, 60));

    EXPECT_EQ(input.Sample().touches.at(0).phase, TouchPhase::Stationary);
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 160, 880));
    frame = input.Sample();
    EXPECT_EQ(frame.touches.at(0).phase, TouchPhase::Moved);
    // The mouse went from y = 900 to 880 in window terms, which is 20 upwards after the flip,
    // hence the positive delta.
    EXPECT_EQ(frame.touches.at(0).deltaPosition, glm::vec2(60, 20));

    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 160, 880));
    EXPECT_EQ(input.Sample().touches.at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.Sample().touches.empty());
}

TEST_F(SdlInputTest, AClickWithinOneFrameStillBeginsAndThenEnds) {
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    // Both events arrived before this Sample. The lift is held back one frame so that readers see
    // a complete press.
    EXPECT_EQ(input.Sample().touches.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.Sample().touches.at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.Sample().touches.empty());
}

TEST_F(SdlInputTest, TheDesktopsDoubleClickIsTapCountTwo) {
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 1));
    EXPECT_EQ(input.Sample().touches.at(0).tapCount, 1);
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10, 1));
    // Uses up the Ended frame, so that the next press starts a new touch.
    input.Sample();
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 2));
    EXPECT_EQ(input.Sample().touches.at(0).tapCount, 2);
}

TEST_F(SdlInputTest, FingerTapsCloseInTimeAndPlaceCountUp) {
    // SDL gives finger positions as fractions of the window and timestamps in milliseconds: 0.5 of
    // 540 by 960 is (270, 480).
    auto finger = [](Uint32 type, float x, float y, Uint32 ms) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = 42;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.timestamp = ms;
        return event;
    };
    input.HandleEvent(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1000));
    input.HandleEvent(finger(SDL_FINGERUP, 0.5f, 0.5f, 1050));
    EXPECT_EQ(input.Sample().touches.at(0).position, glm::vec2(270, 480));
    input.Sample();
    // 150 ms after the lift and 0.01 × 540 = 5.4 pixels away, near enough to count as a second
    // tap.
    input.HandleEvent(finger(SDL_FINGERDOWN, 0.51f, 0.5f, 1200));
    EXPECT_EQ(input.Sample().touches.at(0).tapCount, 2);
    input.HandleEvent(finger(SDL_FINGERUP, 0.51f, 0.5f, 1250));
    input.Sample();
    input.Sample();
    // Same place, but 1250 ms after the last lift, so the count starts over at 1.
    input.HandleEvent(finger(SDL_FINGERDOWN, 0.51f, 0.5f, 2500));
    EXPECT_EQ(input.Sample().touches.at(0).tapCount, 1);
}

TEST_F(SdlInputTest, KeysGoDownOnceAndRepeatsAreIgnored) {
    input.HandleEvent(KeyDown(SDLK_LEFT));
    input.HandleEvent(KeyDown(SDLK_ESCAPE));
    // A key without a counterpart here leaves no trace in the reported set.
    input.HandleEvent(KeyDown(SDLK_q));
    auto frame = input.Sample();
    EXPECT_EQ(frame.keysDown, (std::set<Key>{Key::LeftArrow, Key::Escape}));
    input.HandleEvent(KeyDown(SDLK_LEFT, true));
    EXPECT_TRUE(input.Sample().keysDown.empty());
}

TEST_F(SdlInputTest, LosingFocusCancelsTheFinger) {
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Lets the press be reported first, so the cancellation hits a finger that is already down.
    input.Sample();
    input.CancelTouches();
    EXPECT_EQ(input.Sample().touches.at(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.Sample().touches.empty());
}

TEST_F(SdlInputTest, HighDensityScreensScalePointsToPixels) {
    input.SetScreen(1080, 1920, 2.0f);
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    // The scale comes first, then the flip: (100, 900) becomes (200, 1800), and 1920 - 1800 = 120.
    EXPECT_EQ(input.Sample().touches.at(0).position, glm::vec2(200, 120));
}

}  // namespace
