/*
 * Checks which finger movements click a button, which widget receives a touch, and what happens
 * when listeners change the UI under a running click. Tests build a canvas, queue input frames and
 * step the engine, which takes one queued frame per step. A press picks a button, and a lift over
 * that same button calls its listeners in order. Clicks are recorded in a journal, so both their
 * number and their order can be compared. PlayScreen supplies the usual scene, and tests add
 * covers, labels or further buttons to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/SceneHarness.h"

using engine::Button;
using engine::GameObject;
using engine::InputFrame;
using engine::Ref;
using engine::SceneHarness;
using engine::Touch;
using engine::TouchPhase;
using Journal = std::vector<std::string>;

namespace {

// On the reference screen the canvas unit is the pixel: the centre is (540, 960).
constexpr glm::vec2 CENTRE{540, 960};
// 500 above the centre. The Play button reaches just 60 up, so this point misses it, but it is the
// middle of the "Other" button that some tests add.
constexpr glm::vec2 ABOVE{540, 1460};

// A frame with one touch and no keys. The delta stays zero even in frames that move the finger, so
// the outcome rests on the positions.
InputFrame Finger(glm::vec2 at, TouchPhase phase, int finger = 0) {
    return InputFrame{{Touch{finger, at, {0, 0}, phase, 1}}, {}};
}

// A canvas with a 300×120 "Play" button at its centre.
struct PlayScreen {
    SceneHarness h;
    // Play's first listener writes the button's name here on a click.
    Journal journal;
    // Plain pointers to objects the engine owns; they dangle once the canvas is destroyed, and
    // tests that go on after that hold a Ref instead.
    GameObject* canvas = nullptr;
    Button* play = nullptr;

    PlayScreen() {
        h.Build([&](engine::Engine& e) {
            canvas = &uitest::MakeCanvas(e);
            play = &uitest::MakeButton(*canvas, "Play", {300, 120}, {0, 0}, &journal);
        });
    }
    // A tap takes two frames, the press and then the lift, so both steps are needed before a click
    // can show.
    void Tap(glm::vec2 at) {
        h.input().Tap(at);
        h.Step(2);
    }
};

}  // namespace

TEST(ButtonClicks, ATapClicksOnceCallingListenersInOrder) {
    PlayScreen screen;
    screen.play->AddListener([&] { screen.journal.push_back("second"); });
    screen.play->AddListener([&] { screen.journal.push_back("third"); });
    // The journal entry made by MakeButton counts as the first listener, ahead of the two added
    // here.
    EXPECT_EQ(screen.play->listenerCount(), 3);

    screen.h.input().Tap(CENTRE);
    screen.h.Step();
    EXPECT_TRUE(screen.journal.empty()) << "a click waits for the finger to lift";
    EXPECT_TRUE(screen.play->pressed());
    // One step would bring the lift; the others show that idle frames don't repeat the click.
    screen.h.Step(5);
    EXPECT_EQ(screen.journal, (Journal{"Play", "second", "third"}));
    EXPECT_FALSE(screen.play->pressed());

    // Also removes the listener that writes "Play", so another tap leaves the journal at three
    // entries.
    screen.play->RemoveAllListeners();
    screen.Tap(CENTRE);
    EXPECT_EQ(screen.journal.size(), 3u);
}

TEST(ButtonClicks, ListenersRunBeforeTheFramesUpdates) {
    PlayScreen screen;
    // -1 can't come from the counter, so it would reveal a listener that never ran.
    int updatesSeen = -1;
    struct Counter : engine::Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Counter* counter = nullptr;
    screen.h.Build(
        [&](engine::Engine& e) { counter = &e.CreateObject("Counter").AddComponent<Counter>(); });
    screen.play->AddListener([&] { updatesSeen = counter->updates; });
    screen.h.Step(3);
    screen.Tap(CENTRE);
    // Three plain steps and the press frame make 4 updates; a listener called after the lift
    // frame's Update would see 5.
    EXPECT_EQ(updatesSeen, 4) << "the click lands on the lift frame, ahead of its Update";
}

TEST(ButtonClicks, TapsThatDoNotClick) {
    // Each case changes one thing before the tap. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    struct Case {
        const char* what;
        void (*arrange)(PlayScreen&);
        glm::vec2 at;
    };
    const Case cases[] = {
        {"beside the button", [](PlayScreen&) {}, ABOVE},
        {"not interactable", [](PlayScreen& s) { s.play->setInteractable(false); }, CENTRE},
        {"button component disabled", [](PlayScreen& s) { s.play->setEnabled(false); }, CENTRE},
        {"button object inactive", [](PlayScreen& s) { s.play->gameObject().SetActive(false); },
         CENTRE},
        {"canvas inactive", [](PlayScreen& s) { s.canvas->SetActive(false); }, CENTRE},
        {"canvas disabled",
         [](PlayScreen& s) { s.canvas->GetComponent<engine::Canvas>()->setEnabled(false); },
         CENTRE},
        {"button being destroyed",
         [](PlayScreen& s) {
             // A destruction 5 s away is followed by an immediate one. The tap lasts two frames,
             // so it would still click if the longer delay won.
             s.h.engine().Destroy(s.play->gameObject(), 5.0f);
             s.h.engine().Destroy(s.play->gameObject());
         },
         CENTRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no switched-off state carries over to the next.
        PlayScreen screen;
        c.arrange(screen);
        screen.Tap(c.at);
        EXPECT_TRUE(screen.journal.empty());
    }
}

TEST(ButtonClicks, ClickFromCodeObeysTheSameRules) {
    PlayScreen screen;
    // The result tells whether the click went through; a refused one must not reach the listeners,
    // which is why the journal ends with a single entry.
    EXPECT_TRUE(screen.play->Click());
    screen.play->setInteractable(false);
    EXPECT_FALSE(screen.play->Click());
    screen.play->setInteractable(true);
    screen.canvas->SetActive(false);
    EXPECT_FALSE(screen.play->Click());
    EXPECT_EQ(screen.journal, (Journal{"Play"}));
}

TEST(ButtonClicks, WhatLiesOverTheButtonDecides) {
    // The cover is added to the same canvas after the button and so lies on top of it. Each case
    // then alters the cover, and clicks says whether the touch should still get through to the
    // button.
    struct Case {
        const char* what;
        void (*arrange)(engine::Image& cover);
        bool clicks;
    };
    const Case cases[] = {
        {"a panel covers it", [](engine::Image&) {}, false},
        {"an invisible panel still blocks", [](engine::Image& c) { c.color.a = 0; }, false},
        {"the panel is inactive", [](engine::Image& c) { c.gameObject().SetActive(false); }, true},
        {"the panel's image is disabled", [](engine::Image& c) { c.setEnabled(false); }, true},
        {"the panel lets touches through", [](engine::Image& c) { c.raycastTarget = false; }, true},
        {"the panel is slid off screen",
         [](engine::Image& c) {
             // The centre at x = 540 means a canvas 1080 wide, so a shift of 1500 takes a panel of
             // up to that width clear of the tap.
             c.widget()->setAnchoredPosition({-1500, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScreen screen;
        engine::Image* cover = nullptr;
        screen.h.Build(
            [&](engine::Engine&) { cover = &uitest::MakePanel(*screen.canvas, "Cover"); });
        c.arrange(*cover);
        screen.Tap(CENTRE);
        EXPECT_EQ(screen.journal.size(), c.clicks ? 1u : 0u);
    }
}

TEST(ButtonClicks, HigherSortingOrderTakesTheTouchWhateverTheCreationOrder) {
    for (bool buttonOnTop : {false, true}) {
        SCOPED_TRACE(buttonOnTop ? "button's canvas sorts higher" : "panel's canvas sorts higher");
        PlayScreen screen;
        // The overlay has order 2 and is created later in both rounds. With 5 the button's canvas
        // must win despite its age, with 0 it must lose.
        screen.canvas->GetComponent<engine::Canvas>()->sortingOrder = buttonOnTop ? 5 : 0;
        screen.h.Build([&](engine::Engine& e) {
            uitest::MakePanel(uitest::MakeCanvas(e, 2, "Overlay"), "Dim");
        });
        screen.Tap(CENTRE);
        EXPECT_EQ(screen.journal.size(), buttonOnTop ? 1u : 0u);
    }
}

TEST(ButtonClicks, ATouchOnALabelOrIconPressesTheButtonUnderneath) {
    PlayScreen screen;
    screen.h.Build([&](engine::Engine&) {
        engine::Text& label = uitest::MakeRect(screen.play->gameObject(), "Label", {300, 120})
                                  .gameObject()
                                  .AddComponent<engine::Text>();
        label.text = "PLAY";
        // Sits 100 to the right of the centre and spans 80 to 120, inside the button's half-width
        // of 150. The second tap therefore lands on the icon, the first on the label.
        engine::Image& icon =
            uitest::MakeRect(screen.play->gameObject(), "Icon", {40, 40}, {100, 0})
                .gameObject()
                .AddComponent<engine::Image>();
        icon.setSprite("icon_play");
    });
    screen.Tap(CENTRE);
    screen.Tap(CENTRE + glm::vec2(100, 0));
    EXPECT_EQ(screen.journal, (Journal{"Play", "Play"}));
}

TEST(ButtonClicks, AnInnerButtonTakesTheTouchAndANonInteractableOneSwallowsIt) {
    PlayScreen screen;
    Button* inner = nullptr;
    screen.h.Build([&](engine::Engine&) {
        inner = &uitest::MakeButton(screen.play->gameObject(), "Inner", {60, 60}, {0, 0},
                                    &screen.journal);
    });
    screen.Tap(CENTRE);
    // Still enabled, so it keeps taking the touch without clicking; the journal gets no entry from
    // this tap, not even from the outer button.
    inner->setInteractable(false);
    screen.Tap(CENTRE);
    inner->setEnabled(false);  // a disabled button passes the touch on to its parent
    screen.Tap(CENTRE);
    EXPECT_EQ(screen.journal, (Journal{"Inner", "Play"}));
}

TEST(ButtonClicks, FingerPathsThatDoNotClick) {
    struct Case {
        const char* what;
        std::vector<InputFrame> frames;
    };
    // The middle of the "Other" button built below, 500 above Play.
    const glm::vec2 other{540, 1460};
    // The swipe ends at y = 1200, between Play, which ends at 1020, and Other, which starts at
    // 1400, so it leaves one button without reaching the next. The empty frame stands for a finger
    // that disappears without a lift.
    const Case cases[] = {
        {"press here, release on another button",
         {Finger(CENTRE, TouchPhase::Began), Finger(other, TouchPhase::Moved),
          Finger(other, TouchPhase::Ended)}},
        {"press on another button, release here",
         {Finger(other, TouchPhase::Began), Finger(CENTRE, TouchPhase::Moved),
          Finger(CENTRE, TouchPhase::Ended)}},
        {"swipe off the button",
         {Finger(CENTRE, TouchPhase::Began), Finger({540, 1200}, TouchPhase::Moved),
          Finger({540, 1200}, TouchPhase::Ended)}},
        {"the touch is cancelled",
         {Finger(CENTRE, TouchPhase::Began), Finger(CENTRE, TouchPhase::Canceled)}},
        {"the finger vanishes, a lift arrives later",
         {Finger(CENTRE, TouchPhase::Began), InputFrame{}, Finger(CENTRE, TouchPhase::Ended)}},
        {"a lift with no press", {Finger(CENTRE, TouchPhase::Ended)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScreen screen;
        Journal otherClicks;
        screen.h.Build([&](engine::Engine&) {
            uitest::MakeButton(*screen.canvas, "Other", {300, 120}, {0, 500}, &otherClicks);
        });
        for (const InputFrame& frame : c.frames) screen.h.input().QueueFrame(frame);
        // One step more than there are frames, so a click that came late would still be caught.
        screen.h.Step(static_cast<int>(c.frames.size()) + 1);
        EXPECT_TRUE(screen.journal.empty());
        // Both journals are checked, since a press and a lift on different buttons must click
        // neither.
        EXPECT_TRUE(otherClicks.empty());
    }
}

TEST(ButtonClicks, PressedShowsOnlyWhileTheFingerIsOverAndComingBackStillClicks) {
    PlayScreen screen;
    // Queues one finger state and runs the single frame that takes it, so the button can be
    // examined between any two moves.
    auto step = [&](glm::vec2 at, TouchPhase phase) {
        screen.h.input().QueueFrame(Finger(at, phase));
        screen.h.Step();
    };
    step(CENTRE, TouchPhase::Began);
    EXPECT_TRUE(screen.play->pressed());
    EXPECT_EQ(screen.play->Tint(), screen.play->pressedColor);
    step(ABOVE, TouchPhase::Moved);
    EXPECT_FALSE(screen.play->pressed());
    // Another spot than the one pressed, but within the half-width of 150: returning anywhere onto
    // the button is enough.
    step(CENTRE + glm::vec2(100, 0), TouchPhase::Moved);
    EXPECT_TRUE(screen.play->pressed());
    step(CENTRE + glm::vec2(100, 0), TouchPhase::Stationary);
    EXPECT_TRUE(screen.play->pressed());
    step(CENTRE + glm::vec2(100, 0), TouchPhase::Ended);
    EXPECT_FALSE(screen.play->pressed());
    EXPECT_EQ(screen.journal, (Journal{"Play"}));
}

TEST(ButtonClicks, SwitchedOffDuringThePressNoClick) {
    PlayScreen screen;
    screen.h.input().Tap(CENTRE);
    // Takes in the press alone; the lift stays queued until the next step.
    screen.h.Step();
    screen.play->setInteractable(false);
    // No frame has run since the switch, so the pressed state must drop at once.
    EXPECT_FALSE(screen.play->pressed());
    EXPECT_EQ(screen.play->Tint(), screen.play->disabledColor);
    screen.h.Step();
    // Switched back on after the lift has passed, which must not bring the lost click back.
    screen.play->setInteractable(true);
    EXPECT_TRUE(screen.journal.empty());
}

TEST(ButtonClicks, TwoFingersOnTwoButtonsClickBoth) {
    PlayScreen screen;
    Journal otherClicks;
    screen.h.Build([&](engine::Engine&) {
        uitest::MakeButton(*screen.canvas, "Other", {300, 120}, {0, 500}, &otherClicks);
    });
    // Fingers 0 and 1 go down and up in the same frames, so each press has to be remembered per
    // finger.
    screen.h.input().QueueFrame(InputFrame{
        {Touch{0, CENTRE, {}, TouchPhase::Began}, Touch{1, ABOVE, {}, TouchPhase::Began}}, {}});
    screen.h.input().QueueFrame(InputFrame{
        {Touch{0, CENTRE, {}, TouchPhase::Ended}, Touch{1, ABOVE, {}, TouchPhase::Ended}}, {}});
    screen.h.Step(2);
    EXPECT_EQ(screen.journal, (Journal{"Play"}));
    EXPECT_EQ(otherClicks, (Journal{"Other"}));
}

// The listeners of real screens hide their own panel, open another, or leave the scene.
TEST(ButtonClicks, AListenerThatDeactivatesItsOwnPanelLetsTheOthersRun) {
    SceneHarness h;
    Journal journal;
    GameObject* panel = nullptr;
    Button* dismiss = nullptr;
    h.Build([&](engine::Engine& e) {
        GameObject& canvas = uitest::MakeCanvas(e);
        panel = &uitest::MakePanel(canvas, "PurchasePanel").gameObject();
        dismiss = &uitest::MakeButton(*panel, "Dismiss", {200, 100}, {0, 0}, nullptr);
    });
    dismiss->AddListener([&] {
        // Hides the button along with the panel while its click is still being delivered.
        panel->SetActive(false);
        journal.push_back("hidden");
    });
    dismiss->AddListener([&] { journal.push_back("after"); });
    h.input().Tap(CENTRE);
    // Queued before any frame runs, so the second tap arrives when the panel is hidden and must
    // add nothing.
    h.input().Tap(CENTRE);
    // Two taps take four frames; two spare ones follow.
    h.Step(6);
    EXPECT_EQ(journal, (Journal{"hidden", "after"}));
    EXPECT_FALSE(dismiss->pressed());
}

TEST(ButtonClicks, AListenerThatRewiresItsButtonTakesEffectFromTheNextClick) {
    PlayScreen screen;
    screen.play->AddListener([&] {
        // Clears the list while this very listener is running. The click in progress must go on
        // with the listeners it began with, so "old second" still runs, and the next line still
        // uses this lambda's captures.
        screen.play->RemoveAllListeners();
        screen.play->AddListener([&] { screen.journal.push_back("rewired"); });
    });
    screen.play->AddListener([&] { screen.journal.push_back("old second"); });
    screen.Tap(CENTRE);
    screen.Tap(CENTRE);
    EXPECT_EQ(screen.journal, (Journal{"Play", "old second", "rewired"}));
}

TEST(ButtonClicks, AListenerThatDestroysTheUiIsSafe) {
    for (bool now : {false, true}) {
        SCOPED_TRACE(now ? "scene replaced at once" : "canvas destroyed at the end of the frame");
        PlayScreen screen;
        // A Ref turns false when its object is gone, whereas the raw pointers in screen can't be
        // tested after that.
        Ref<GameObject> canvas = screen.canvas;
        Ref<Button> play = screen.play;
        screen.h.engine().scenes().Register("Empty", [](engine::Engine&) {});
        screen.play->AddListener([&] {
            if (now) {
                // Tears down the canvas, the button and the listener's own owner before this call
                // returns, while the plain Destroy below leaves them in place until the frame
                // ends.
                screen.h.engine().LoadSceneNow("Empty");
            } else {
                screen.h.engine().Destroy(*canvas);
            }
        });
        screen.play->AddListener([&] { screen.journal.push_back("after"); });
        // A second finger lifts on the same button in the same frame.
        screen.h.input().QueueFrame(InputFrame{
            {Touch{0, CENTRE, {}, TouchPhase::Began}, Touch{1, CENTRE, {}, TouchPhase::Began}},
            {}});
        screen.h.input().QueueFrame(InputFrame{
            {Touch{0, CENTRE, {}, TouchPhase::Ended}, Touch{1, CENTRE, {}, TouchPhase::Ended}},
            {}});
        screen.h.Step(3);
        EXPECT_EQ(screen.journal, (Journal{"Play", "after"}))
            << "the second finger finds the button gone";
        EXPECT_FALSE(canvas);
        EXPECT_FALSE(play);
        // Nothing of the old canvas may be left to draw.
        EXPECT_TRUE(screen.h.engine().ui().DrawList().empty());
        // A fresh tap on the same spot has no button to find, so the journal stays at two entries.
        screen.h.input().Tap(CENTRE);
        screen.h.Step(2);
        EXPECT_EQ(screen.journal.size(), 2u);
    }
}

TEST(ButtonClicks, AButtonDestroyedDuringThePressIsForgotten) {
    PlayScreen screen;
    screen.h.input().Tap(CENTRE);
    screen.h.Step();
    // Destroyed between the press and the queued lift, which then has no button to go to.
    screen.h.engine().Destroy(*screen.canvas);
    screen.h.Step(3);
    EXPECT_TRUE(screen.journal.empty());
}
