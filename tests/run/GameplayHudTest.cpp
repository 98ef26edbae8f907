/*
 * Plays the gameplay HUD by touch and checks what the run controller, the profile and the engine's
 * clock show afterwards. A test builds a RunFixture with the real HUD and with hazards that cannot
 * touch the runner, runs one frame, then finds widgets by object name and taps their centres. Taps
 * travel through the harness input, so panels that cover a button take part in the result. The
 * last test taps nothing: it measures label texts with SDL_ttf and compares them with the width of
 * their widgets.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "foundation/Constants.h"
#include "run/RunFixture.h"

using runtest::RunFixture;

namespace {

// Taps the middle of a widget as a finger would and lets the two frames run.
void TapOn(RunFixture& fixture, engine::GameObject& object) {
    // The rectangle is read at the moment of the tap, so a widget that has moved since the last
    // tap is still hit at its centre.
    engine::Rect rect = engine::Widget::Of(object).ScreenRect();
    fixture.harness().input().Tap(rect.center());
    fixture.harness().Step(2);
}

// The object of that name, hidden ones included.
engine::GameObject& Named(const char* name) {
    // The first match wins, so a name used in these tests has to be unique among the engine's
    // objects.
    for (const auto& object : engine::Engine::Current().objects()) {
        if (object->name() == name) return *object;
    }
    // ADD_FAILURE marks the test as failed but lets it run on. The function must return a
    // reference to something, so the throw ends the test body instead.
    ADD_FAILURE() << "no object " << name;
    throw std::runtime_error(name);
}

}  // namespace

TEST(GameplayHud, HandsTheRunControllerEveryWidgetItUses) {
    RunFixture fixture({.hazardsTouch = false, .realHud = true});
    fixture.harness().Step();
    GameManager& run = fixture.run();
    // An initializer list in a range-for needs one element type, hence separate loops for texts,
    // buttons and panels. The elements are pointers to members, which `run.*text` applies to this
    // run.
    for (auto text : {&GameManager::playerSpeedLevel, &GameManager::scoreText,
                      &GameManager::ASAText, &GameManager::livesText, &GameManager::coconutText,
                      &GameManager::kittoTextGameplay, &GameManager::groundnutPeelTextGameplay,
                      &GameManager::furaTextGameplay, &GameManager::featherTextGameplay,
                      &GameManager::broomstickTextGameplay, &GameManager::divineBroomstickText,
                      &GameManager::phoenixFeatherText, &GameManager::calabashText,
                      &GameManager::playerRankText, &GameManager::purchaseSuccessPanelText}) {
        EXPECT_TRUE(run.*text);
    }
    for (auto button :
         {&GameManager::featherButton, &GameManager::gnutPeelButton,
          &GameManager::superSandalsButton, &GameManager::broomstickButton,
          &GameManager::coconutButton, &GameManager::furaButton, &GameManager::calabashButton,
          &GameManager::buttonSaveMeCowry, &GameManager::buttonSaveMeWatchAd,
          &GameManager::adButton, &GameManager::pausePurchaseFeather,
          &GameManager::pausePurchaseGnutPeel, &GameManager::pausePurchaseSuperSandals,
          &GameManager::pausePurchaseBroomstick, &GameManager::purchaseSuccessPanelDissmissBtn}) {
        EXPECT_TRUE(run.*button);
    }
    for (auto panel :
         {&GameManager::pausePanel, &GameManager::gameOverPanel, &GameManager::sureToQuitPanel,
          &GameManager::purchaseSuccessPanel, &GameManager::calabashMultiplierIndicator}) {
        // The assertion stops the test here, because the next line dereferences the panel.
        ASSERT_TRUE(run.*panel);
        EXPECT_FALSE((run.*panel)->activeSelf());
    }
    EXPECT_EQ(RunFixture::TextOf(run.scoreText).size(), 7u);
}

TEST(GameplayHud, PauseBuyAndResumeByTouch) {
    // The purchase below leaves 100 of these 500, so one groundnut peel costs 400.
    RunFixture fixture({.profile = [](PlayerData& p) { p.setNoOfAsa(500); },
                        .hazardsTouch = false,
                        .realHud = true});
    fixture.harness().Step();
    TapOn(fixture, Named("PauseButton"));
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);
    // The time scale is 0 at this point, so buying and dismissing have to work without game time
    // moving on.
    TapOn(fixture, Named("BuyGroundnutPeelButton"));
    EXPECT_EQ(fixture.profile().getNoOfGroundnutPeel(), 1);
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 100);
    EXPECT_TRUE(fixture.run().purchaseSuccessPanel->activeSelf());
    TapOn(fixture, Named("DismissButton"));
    EXPECT_FALSE(fixture.run().purchaseSuccessPanel->activeSelf());
    TapOn(fixture, Named("ResumeButton"));
    EXPECT_TRUE(GameManager::gamePaused) << "RESUME counts down first";
    // The countdown has to end within these seconds of frames, and the flag and the time scale
    // must both be back by then.
    fixture.harness().StepSeconds(3.2);
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_EQ(fixture.engine().time().timeScale(), 1.0f);
}

TEST(GameplayHud, TheGameOverPanelTakesTheTouchesMeantForThePauseButton) {
    RunFixture fixture({.hazardsTouch = false, .realHud = true});
    fixture.harness().Step();
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    fixture.harness().Step();
    // Named finds the button although the panel covers it, and the tap lands on its place on
    // screen. The flag staying false shows that the button did not get the touch.
    TapOn(fixture, Named("PauseButton"));
    EXPECT_FALSE(GameManager::gamePaused);
    TapOn(fixture, Named("DoneButton"));
    fixture.harness().Step(2);
    EXPECT_TRUE(fixture.run().isWorking) << "done starts the end-of-run record post";
}

TEST(GameplayHud, TheItemsSlideOutOnceForTwoQuickTaps) {
    RunFixture fixture({.profile = [](PlayerData& p) { p.setNoOfFuraEnergyBoost(1); },
                        .hazardsTouch = false,
                        .realHud = true});
    fixture.harness().Step();
    engine::GameObject& items = Named("InventoryMask");
    EXPECT_FALSE(items.activeSelf());
    TapOn(fixture, Named("InventoryButton"));
    EXPECT_TRUE(items.activeSelf());
    // TapOn runs just two frames, so this tap arrives while the first slide is still going on.
    TapOn(fixture, Named("InventoryButton"));
    EXPECT_TRUE(items.activeSelf()) << "a tap during the slide is ignored";
    TapOn(fixture, Named("FuraButton"));
    EXPECT_TRUE(GameManager::furaActive);
    EXPECT_EQ(RunFixture::TextOf(fixture.run().furaTextGameplay), "0");
    // Long enough for the slide to end, so that the next tap counts again.
    fixture.StepSeconds(1.3);
    // The three taps are open, ignored, close. Had the second counted as a close, this one would
    // open the items again and the last check would fail.
    TapOn(fixture, Named("InventoryButton"));
    fixture.StepSeconds(1.3);
    EXPECT_FALSE(items.activeSelf());
}

namespace {

// How wide a label's text is drawn, in canvas units, in the game's own font.
class TextWidths {
  public:
    // TTF_Init returns 0 on success. The result is kept so that TTF_Quit runs only for an init
    // that worked.
    TextWidths() { opened = TTF_Init() == 0; }
    ~TextWidths() {
        // Fonts have to be closed before TTF_Quit shuts the library down.
        for (TTF_Font* font : fonts) TTF_CloseFont(font);
        if (opened) TTF_Quit();
    }
    float Of(const engine::Text& text) {
        std::string file =
            std::string(DLD_FONT_DIR) + (text.bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        // SDL_ttf takes a whole point size, so the cast drops any fraction of the label's size.
        TTF_Font* font = TTF_OpenFont(file.c_str(), static_cast<int>(text.fontSize));
        if (!font) {
            ADD_FAILURE() << "no font " << file;
            // A width of 0 would pass the fit check, so it is the failure recorded above that
            // fails the test.
            return 0.0f;
        }
        // Kept open until the destructor; a second call for the same size opens the font again.
        fonts.push_back(font);
        int width = 0, height = 0;
        TTF_SizeUTF8(font, text.text.c_str(), &width, &height);
        return static_cast<float>(width);
    }

  private:
    bool opened = false;
    std::vector<TTF_Font*> fonts;
};

}  // namespace

TEST(GameplayHud, EveryCounterAndLabelFitsItsChipOrButton) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setPlayerRank(10000);
                                p.setNoOfCoconut(4);
                            },
                        .hazardsTouch = false,
                        .realHud = true});
    fixture.harness().Step();
    GameManager& run = fixture.run();
    EXPECT_EQ(RunFixture::TextOf(run.playerRankText), "#10000");
    EXPECT_EQ(RunFixture::TextOf(run.coconutItemText), "4") << "the coconuts there are to throw";
    EXPECT_TRUE(run.coconutItemText->gameObject().activeSelf());

    TextWidths widths;
    struct Fit {
        engine::Text* text;
        // Room wanted on either side of the text, in canvas units.
        float room;
    };
    // Reached through the button's own child, so that labels of other buttons cannot be picked up
    // by mistake.
    engine::Text* items = Named("InventoryButton")
                              .transform()
                              .Find("Label")
                              ->gameObject()
                              .GetComponent<engine::Text>();
    for (Fit fit : {Fit{run.playerRankText.get(), 0.0f}, Fit{items, 12.0f},
                    Fit{run.coconutItemText.get(), 0.0f}}) {
        SCOPED_TRACE(fit.text->text);
        // The width allowed is that of the label's own rectangle. With a room of 12 the text must
        // be at least 24 units narrower than it; with 0 it may fill it exactly.
        EXPECT_LE(widths.Of(*fit.text) + 2.0f * fit.room,
                  engine::Widget::Of(fit.text->gameObject()).size().x);
    }
}
