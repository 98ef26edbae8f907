/*
 * Drives the main menu scene headless, by tapping named objects or calling its controllers, and
 * checks which pages, overlays, previews and flags result. The fixture installs in-memory
 * services, registers the scenes, loads the menu and taps a daily spin away, then keeps pointers
 * to the controllers that the tests call. Some effects appear only once a frame has run, so those
 * tests step the harness between a change and the check. Player data and the game controller are
 * reached through their static instances, while the runner row test builds a fresh harness for
 * each of its two scenes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/SceneCatalog.h"
#include "content/sound/SoundLibrary.h"
#include "e2e/ScreenTaps.h"
#include "engine/AudioSource.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Widget.h"
#include "foundation/Constants.h"
#include "foundation/GameController.h"
#include "foundation/MyEvents.h"
#include "foundation/PlayerData.h"
#include "frontend/MainMenuController.h"
#include "frontend/RunnerSelectMenuController.h"
#include "frontend/SelectController.h"
#include "frontend/UserProfileView.h"
#include "frontend/ViewController.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/FakeGameService.h"
#include "platform/gameservice/InitialsBadge.h"

using e2e::TapObject;

namespace {

// The main menu of a signed-in player, headless.
class MainMenu : public ::testing::Test {
  protected:
    // The order matters: services and scene names have to be in place before the load, and one
    // frame has to run before the objects are looked up and tapped.
    void SetUp() override {
        services = &platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load("MainMenuScene"));
        harness.Step();
        // The daily spin may open over the menu; these tests are about what lies under it.
        if (engine::GameObject::Find("LaterButton")) ASSERT_TRUE(TapObject(harness, "LaterButton"));
        // These pointers belong to the scene just loaded. A test that loads a scene again has to
        // look up what it uses afresh, as the daily spin test does with view.
        menu = harness.engine().FindObjectOfType<MainMenuController>();
        view = harness.engine().FindObjectOfType<ViewController>();
        select = harness.engine().FindObjectOfType<RunnerSelectMenuController>();
        ASSERT_TRUE(menu && view && select);
    }

    // Counts exact matches in the recorded events. The cast is to a reference, so it throws
    // std::bad_cast if the installed analytics is not the recording kind.
    int EventsNamed(std::string_view name) {
        int count = 0;
        for (const auto& event :
             dynamic_cast<platform::RecordingAnalytics&>(*services->analytics).events)
            count += event == name;
        return count;
    }
    // A null reference counts as not shown, so a missing object fails an expectation instead of
    // crashing the test.
    static bool Shows(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // Compares the spawn point's position with the visible spot exactly, without a tolerance: the
    // preview counts as in view only when it stands right there.
    bool PreviewInView() {
        return select->runnerSpawnPoint->transform().position() ==
               RunnerSelectMenuController::visibleSpawnPoint;
    }
    // The names of the tabs whose page and bottom bar show.
    std::vector<std::string> ShownTabs() {
        std::vector<std::string> shown;
        if (Shows(view->panelMainMenu) && Shows(view->bottomMainMenu)) shown.push_back("main");
        if (Shows(view->panelTopRunner) && Shows(view->bottomTopRunner))
            shown.push_back("top runners");
        if (Shows(view->panelRunnerSelect) && Shows(view->bottomRunnerSelect))
            shown.push_back("runners");
        if (Shows(view->panelShop) && Shows(view->bottomShop)) shown.push_back("shop");
        return shown;
    }
    // True needs every tab to show the back image and text and to hide both home ones. A single
    // tab that differs makes it false, so a false result says that the tabs are not all in the
    // back state, not that each has returned to home.
    bool BackButtonsOn() {
        for (const TabBackButtons& tab : menu->tabButtons) {
            if (!Shows(tab.backButtonImg) || !Shows(tab.backButtonText) ||
                Shows(tab.homeButtonImg) || Shows(tab.homeButtonText))
                return false;
        }
        return true;
    }
    void Escape() {
        harness.input().PressKey(engine::Key::Escape);
        // The key press is only queued as input here; the frames that follow let the menu read it
        // and act on it.
        harness.Step(2);
    }

    engine::SceneHarness harness;
    platform::Services* services = nullptr;
    MainMenuController* menu = nullptr;
    ViewController* view = nullptr;
    RunnerSelectMenuController* select = nullptr;
};

TEST_F(MainMenu, EachTabShowsItsPageAndBarAloneAndSetsTheRunnerFlags) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*press)(ViewController&);
        const char* tab;
        bool showRunners;
    };
    // Home comes last, when the shop is showing, so that its press has a tab to switch away from.
    const Case cases[] = {
        {[](ViewController& v) { v.OnTopRunnerButtonPressed(); }, "top runners", false},
        {[](ViewController& v) { v.OnRunnerSelectButtonPressed(); }, "runners", true},
        {[](ViewController& v) { v.OnShopButtonPressed(); }, "shop", false},
        {[](ViewController& v) { v.OnHomeButtonPressed(); }, "main", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Cleared before each press, so that a true value afterwards can only come from the press
        // itself.
        select->hasNotShownBefore = false;
        c.press(*view);
        EXPECT_EQ(ShownTabs(), std::vector<std::string>{c.tab});
        EXPECT_EQ(select->showRunners, c.showRunners);
        if (!c.showRunners) EXPECT_TRUE(select->hasNotShownBefore);
        // The bools add up as integers: with the shop open the sum is 0 + 0 + 0 + 1 = 1. Two flags
        // left on would give 2, and none would give 0.
        EXPECT_EQ(view->isMainMenuVisible + view->isTopRunnersVisible +
                      view->isRunnerSelectVisible + view->isShopVisible,
                  1);
        EXPECT_EQ(view->getIsRunnerPanelActive(), c.showRunners);
    }
}

TEST_F(MainMenu, TheTopRunnersTabPressedTwiceRecordsItsEventAgainAndChangesNothingElse) {
    view->OnTopRunnerButtonPressed();
    // The first press has left the tab open. Clearing the flag now turns it into a marker: if the
    // second press ran the tab switch again, it would be set to true.
    select->hasNotShownBefore = false;
    view->OnTopRunnerButtonPressed();
    // One event for each press, so recording does not depend on the tab actually changing.
    EXPECT_EQ(EventsNamed(Constants::CHECK_LEADERBOARD_THIS_WEEK), 2);
    EXPECT_FALSE(select->hasNotShownBefore) << "the second press changed nothing";
    EXPECT_EQ(ShownTabs(), std::vector<std::string>{"top runners"});
}

TEST_F(MainMenu, TheSettingsButtonWithTheProfileOpenClosesTheProfileOnly) {
    menu->ShowUserProfilePanel();
    EXPECT_TRUE(menu->userProfileVisible);
    EXPECT_TRUE(BackButtonsOn());
    // With another overlay open this call acts as a close button, which is why both the profile
    // and the settings must be hidden afterwards.
    menu->ShowSettingsPanel();
    EXPECT_FALSE(menu->userProfileVisible);
    EXPECT_FALSE(Shows(menu->userProfilePanel));
    EXPECT_FALSE(menu->isSettingsVisible) << "the settings do not open";
    EXPECT_FALSE(Shows(menu->settingsPanel));
    EXPECT_FALSE(BackButtonsOn());
}

TEST_F(MainMenu, TheShopTabWithTheSettingsOpenClosesThemAndLeavesTheRunnerHidden) {
    // The preview has to be in view first, or its absence later would prove nothing.
    view->OnRunnerSelectButtonPressed();
    harness.Step();
    ASSERT_TRUE(PreviewInView());
    menu->ShowSettingsPanel();
    harness.Step();
    EXPECT_FALSE(PreviewInView()) << "an overlay hides the preview";
    // This press does two things at once: it closes the settings and moves to the shop. Closing an
    // overlay normally brings the preview back, so the checks below make sure that the tab change
    // wins.
    view->OnShopButtonPressed();
    harness.Step();
    EXPECT_FALSE(menu->isSettingsVisible);
    EXPECT_FALSE(Shows(menu->settingsPanel));
    EXPECT_FALSE(BackButtonsOn());
    EXPECT_EQ(ShownTabs(), std::vector<std::string>{"shop"});
    EXPECT_FALSE(select->showRunners);
    EXPECT_FALSE(PreviewInView());
}

TEST_F(MainMenu, ThePreviewComesBackWhenAnOverlayClosesOnTheRunnersTab) {
    view->OnRunnerSelectButtonPressed();
    harness.Step();
    // Plain functions rather than member pointers: UBSan misreads a call through a member pointer.
    using Toggle = void (*)(MainMenuController&);
    // Each overlay is called twice: the first call opens it and hides the preview, the second
    // closes it and restores the preview. The second round starts from the same state as the
    // first.
    for (Toggle overlay : {Toggle{[](MainMenuController& m) { m.ShowSettingsPanel(); }},
                           Toggle{[](MainMenuController& m) { m.ShowUserProfilePanel(); }}}) {
        overlay(*menu);
        harness.Step();
        EXPECT_FALSE(PreviewInView());
        overlay(*menu);
        harness.Step();
        EXPECT_TRUE(PreviewInView()) << "closing the overlay brings the preview back";
    }
    // The runners tab is still open here, with both earlier overlays closed, so the back buttons
    // checked next are due to this overlay alone.
    menu->ShowSpecialPecks();
    EXPECT_TRUE(menu->isSpecialPecksVisible);
    EXPECT_TRUE(BackButtonsOn());
    menu->ShowSettingsPanel();
    EXPECT_FALSE(menu->isSpecialPecksVisible)
        << "the settings button closes whichever overlay is open";
    EXPECT_FALSE(menu->isSettingsVisible);
}

TEST_F(MainMenu, StepsGoRoundTheRingAndTheMenuShowsTheChosenRunner) {
    // The steps below are counted from runner 0 in a ring of six: left from 0 gives 5, and right
    // from 5 gives 0.
    ASSERT_EQ(PlayerData::instance->getSelectedRunner(), 0);
    int announced = 0;
    // Counts the announcements by reference. One left and one right tap make two, so a step round
    // the end of the ring must announce itself exactly once, like any other.
    MyEvents::current->onNewRunnerSelected.Subscribe(*select, [&] { ++announced; });
    select->LeftButtonTap();
    EXPECT_EQ(PlayerData::instance->getSelectedRunner(), 5) << "left of the first is the last";
    EXPECT_EQ(select->currentRunnerName->text, "SONIA");
    // The backdrop has to follow the runner: the new one on and the old one off, or two would lie
    // over each other.
    EXPECT_TRUE(Shows(select->characterSelectBgs[5]));
    EXPECT_FALSE(Shows(select->characterSelectBgs[0]));
    // The selection changes at once, but the main menu's own runner is read only after a frame,
    // which gives the menu time to replace it.
    harness.Step();
    ASSERT_TRUE(menu->currentRunnerInMainMenu);
    EXPECT_EQ(menu->currentRunnerInMainMenu->name(), "Runner6Sonia(Clone)");
    select->RightButtonTap();
    EXPECT_EQ(PlayerData::instance->getSelectedRunner(), 0) << "right of the last is the first";
    harness.Step();
    EXPECT_EQ(menu->currentRunnerInMainMenu->name(), "Runner1Zozeri(Clone)");
    EXPECT_EQ(announced, 2);
    // Two selections have been made by now. If an old preview stayed behind at each change, the
    // count would grow past 7.
    EXPECT_EQ(select->runnerSpawnPoint->transform().childCount(), 1 + 6)
        << "one preview beside the six backdrops";
}

TEST_F(MainMenu, ATappedRunnerSlidesToTheCentreAndIsTheOneTheRunCreates) {
    ASSERT_TRUE(TapObject(harness, "RunnerSelectTabButton"));
    ASSERT_TRUE(TapObject(harness, "RunnerButtonMAZI"));
    EXPECT_EQ(PlayerData::instance->getSelectedRunner(), 2);
    // The flag is true while the row is sliding, so it is read right after the tap, before the
    // slide has had time to finish.
    EXPECT_TRUE(SelectController::SelectMove);
    // Long enough for the slide to end. The next tap goes to a place on the screen, so the button
    // has to be there by then.
    harness.StepSeconds(3.0);
    // Madam was off the edge until the row slid.
    ASSERT_TRUE(TapObject(harness, "RunnerButtonMADAM"));
    // The choice is held in two places, the profile and the game controller, and both must agree.
    EXPECT_EQ(PlayerData::instance->getSelectedRunner(), 3);
    EXPECT_EQ(GameController::instance->selectedRunner, 3);
    EXPECT_EQ(select->currentRunnerName->text, "MADAM");
    harness.StepSeconds(3.0);
    EXPECT_FALSE(SelectController::SelectMove) << "the row comes to rest";
    auto* button = engine::GameObject::Find("RunnerButtonMADAM");
    auto* centre = engine::GameObject::Find("CenterSelect");
    // The row may come to rest slightly off the mark, so the test allows a gap of up to 0.11
    // either way.
    EXPECT_NEAR(button->transform().position().x, centre->transform().position().x, 0.11f);
    ASSERT_TRUE(TapObject(harness, "RunnerButtonMADAM"));
    // A few frames give a wrongly started slide time to show itself before the flag is read.
    harness.Step(10);
    EXPECT_FALSE(SelectController::SelectMove)
        << "a tap on the centred runner leaves the row where it is";
}

// The x of a runner's row button and of the row's centre mark.
float RowButtonX(const std::string& runner) {
    // The button has to exist in the loaded scene, since the result of the lookup is used
    // directly.
    return engine::GameObject::Find("RunnerButton" + runner)->transform().position().x;
}
float CentreMarkX() {
    return engine::GameObject::Find("CenterSelect")->transform().position().x;
}

TEST(RunnerRow, OpensWithTheProfilesRunnerOnTheCentreMarkAndFollowsTheArrows) {
    // The same row is used in the menu and on a screen of its own, so both scenes go through the
    // same steps.
    for (const char* scene : {"MainMenuScene", "RunnerSelectScene"}) {
        SCOPED_TRACE(scene);
        engine::SceneHarness harness;
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load(scene));
        ASSERT_TRUE(PlayerData::instance);
        // Set after the load, which creates the player data, but before the first frame, so that
        // the row already finds runner 4 when it first places itself.
        PlayerData::instance->setSelectedRunner(4);
        harness.Step();
        // Only a scene with tabs has this controller. There the runners tab must be opened before
        // the row can be judged; otherwise the row is ready as it is.
        if (auto* view = harness.engine().FindObjectOfType<ViewController>()) {
            view->OnRunnerSelectButtonPressed();
            harness.Step();
        }
        // The tolerance is ten times tighter than after a slide, because the row is placed
        // straight on the mark here and does not have to come to rest near it.
        EXPECT_NEAR(RowButtonX("JACK"), CentreMarkX(), 0.01f) << "centred from the first frame";
        EXPECT_FALSE(SelectController::SelectMove) << "without a slide";

        auto* select = harness.engine().FindObjectOfType<RunnerSelectMenuController>();
        // The taps walk the ring from runner 4: right to 5 (Sonia), right again to 0 (Zozeri),
        // then left back to 5. This takes the row across its end in both directions.
        select->RightButtonTap();
        harness.StepSeconds(3.0);
        EXPECT_NEAR(RowButtonX("SONIA"), CentreMarkX(), 0.11f);
        select->RightButtonTap();
        harness.StepSeconds(3.0);
        EXPECT_NEAR(RowButtonX("ZOZERI"), CentreMarkX(), 0.11f)
            << "the ring's step back to the first";
        select->LeftButtonTap();
        harness.StepSeconds(3.0);
        EXPECT_NEAR(RowButtonX("SONIA"), CentreMarkX(), 0.11f);
    }
}

TEST_F(MainMenu, TheDrawerIgnoresASecondTapWithinItsSlide) {
    // The drawer starts hidden, so the first tap opens it and brings up its cover. The tap right
    // after it falls within the slide and must not turn it back.
    ASSERT_TRUE(TapObject(harness, "InventoryButton"));
    EXPECT_FALSE(menu->hidden);
    EXPECT_TRUE(Shows(menu->inventoryMask));
    ASSERT_TRUE(TapObject(harness, "InventoryButton"));
    EXPECT_FALSE(menu->hidden) << "the second tap within 1.2 s does nothing";
    // The wait of 1.3 s is just past the 1.2 s during which taps are ignored, so the next tap
    // counts again.
    harness.StepSeconds(1.3);
    ASSERT_TRUE(TapObject(harness, "InventoryButton"));
    EXPECT_TRUE(menu->hidden);
    harness.StepSeconds(1.3);
    EXPECT_FALSE(Shows(menu->inventoryMask)) << "the cover hides once the drawer is out of sight";
}

TEST_F(MainMenu, EscapeStepsBackOutOfEverythingAndThenAsksToLeave) {
    ASSERT_TRUE(TapObject(harness, "SettingsButton"));
    ASSERT_TRUE(menu->isSettingsVisible);
    // How-to-play now lies over the settings, two layers deep, so two presses of Escape are needed
    // to get back to the menu.
    ASSERT_TRUE(TapObject(harness, "HowToPlayButton"));
    Escape();
    EXPECT_TRUE(menu->isSettingsVisible) << "the how-to-play panel closes first";
    Escape();
    EXPECT_FALSE(menu->isSettingsVisible);
    // With no overlay left, Escape acts on the tabs: from the shop it returns to the main tab, and
    // only from there does it open the exit question.
    ASSERT_TRUE(TapObject(harness, "ShopTabButton"));
    Escape();
    EXPECT_TRUE(view->isMainMenuVisible);
    Escape();
    EXPECT_TRUE(Shows(view->panelExitGame));
    // Escape on the exit question means no: the question closes and no quit is requested.
    Escape();
    EXPECT_FALSE(Shows(view->panelExitGame));
    EXPECT_FALSE(harness.engine().application().quitRequested());
}

TEST_F(MainMenu, EscapeFirstClosesTheDailySpinWhenItOpensOverTheMenu) {
    // The setup may already have tapped the spin away, so the scene is loaded again to let it
    // open. That load replaces the objects, hence the new lookup of view.
    ASSERT_TRUE(harness.Load("MainMenuScene"));
    harness.Step(3);
    view = harness.engine().FindObjectOfType<ViewController>();
    auto* later = engine::GameObject::Find("LaterButton");
    ASSERT_NE(later, nullptr);
    // Judges the spin by where its button lies, not by whether it is active: once the button's
    // right edge is at or left of 0, nothing of it is on the screen.
    auto onScreen = [&] { return later->GetComponent<engine::Widget>()->ScreenRect().max.x > 0; };
    if (!onScreen()) GTEST_SKIP() << "no spin is offered to this player";
    Escape();
    EXPECT_FALSE(onScreen());
    EXPECT_FALSE(Shows(view->panelExitGame)) << "one press, one step back";
}

TEST_F(MainMenu, ATabPressedWhileAnOverlayIsOpenSaysBackAndClosesIt) {
    ASSERT_TRUE(TapObject(harness, "UserProfileButton"));
    ASSERT_TRUE(menu->userProfileVisible);
    ASSERT_TRUE(BackButtonsOn());
    // While the profile is open this tab button shows "back", and pressing it closes the profile
    // and leaves the main tab open.
    ASSERT_TRUE(TapObject(harness, "MainMenuTabButton"));
    EXPECT_FALSE(menu->userProfileVisible);
    EXPECT_FALSE(BackButtonsOn());
    EXPECT_TRUE(view->isMainMenuVisible);
}

// The service's picture as a sprite holds it: the same pixels, rows from the bottom up.
std::vector<std::uint8_t> BottomUp(const platform::UserPicture& picture) {
    // Four bytes for each pixel: a picture 64 wide has rows of 256 bytes. The width is widened
    // before the multiplication, so the product is worked out in the larger type.
    const auto row = static_cast<std::ptrdiff_t>(picture.width) * 4;
    std::vector<std::uint8_t> flipped;
    // Starts at the last row and copies whole rows, so the pixels within a row keep their order.
    // At 64 by 64 the first copy starts at byte 256 * 63 = 16128. A height of zero gives an empty
    // result.
    for (int y = picture.height - 1; y >= 0; --y) {
        const auto from = picture.rgba.begin() + row * y;
        flipped.insert(flipped.end(), from, from + row);
    }
    return flipped;
}

bool ShowsPicture(const engine::Ref<engine::Image>& image, const platform::UserPicture& picture) {
    const engine::Sprite* sprite = image ? image->sprite().get() : nullptr;
    // Sizes are compared as well as bytes, since two pictures of different shape can hold the same
    // number of bytes. A missing image, sprite or pixel buffer gives false before anything is read
    // from it.
    return sprite && sprite->pixels && sprite->textureWidth == picture.width &&
           sprite->textureHeight == picture.height && *sprite->pixels == BottomUp(picture);
}

// A game service may have the player's picture only later (a phone's is downloaded): the menu
// looks for it every frame until it comes, and the profile page shows it too.
TEST_F(MainMenu, TheProfileShowsTheServicesPictureOnceItHasOne) {
    auto& service = dynamic_cast<platform::FakeGameService&>(*services->gameService);
    const platform::UserPicture badge = platform::InitialsBadge("Ada Obi", 64);
    // These frames run without a picture and prove that the later match comes from the one handed
    // over below.
    harness.Step(3);
    EXPECT_FALSE(ShowsPicture(menu->imageProfileImage, badge));
    service.picture = badge;
    harness.Step(2);
    EXPECT_TRUE(ShowsPicture(menu->imageProfileImage, badge)) << "the main page's picture";
    ASSERT_TRUE(TapObject(harness, "UserProfileButton"));
    auto* profile = harness.engine().FindObjectOfType<UserProfileView>();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(ShowsPicture(profile->view.imageProfileImage, badge)) << "the profile page's";
}

// The monkey behind the menu chatters, one clip drawn at random after another, while sound
// effects are on, and starts no chatter once the player switches them off.
TEST_F(MainMenu, TheMonkeyChattersOneClipAfterAnotherUntilEffectsAreSwitchedOff) {
    engine::GameObject* monkey = engine::GameObject::Find("MainMenuMonkey");
    ASSERT_NE(monkey, nullptr);
    const engine::AudioSource& voice = *monkey->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(GameController::instance->isSfxOn);
    std::set<std::string> heard;
    int chatters = voice.oneShotCount();
    // 1200 frames, which is 20 s at 60 frames a second.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // Read before the step, because a chatter begun during the step would itself make the
        // source sound.
        const bool sounding = voice.isPlaying();
        harness.Step();
        if (voice.oneShotCount() == chatters) continue;
        EXPECT_FALSE(sounding) << "a chatter starts only once the last has ended";
        // The count may rise by one at most in a frame, so two clips never start together.
        EXPECT_EQ(voice.oneShotCount(), chatters + 1);
        chatters = voice.oneShotCount();
        heard.insert(voice.lastOneShot());
    }
    EXPECT_GE(chatters, 10) << "20 s of chatter";
    // The draw is random and one clip may by chance stay out, so three different ones are enough.
    EXPECT_GE(heard.size(), 3u) << "the clips are drawn from the monkey's four";
    for (const std::string& clip : heard)
        EXPECT_TRUE(clip.starts_with(sound::SoundLibrary::MONKEY_CHATTER)) << clip;

    ASSERT_TRUE(TapObject(harness, "SettingsButton"));
    ASSERT_TRUE(TapObject(harness, "SfxButton"));
    ASSERT_FALSE(GameController::instance->isSfxOn);
    // Counted again after the switch, because chatter may have started while the taps above were
    // running.
    chatters = voice.oneShotCount();
    harness.StepSeconds(20);
    EXPECT_EQ(voice.oneShotCount(), chatters);
}

}  // namespace
