/*
 * Works the settings screen through its buttons and checks what leaves it: saved switches, shared
 * pictures, opened addresses and scene changes. Tests open the screen through one helper, which
 * loads the scene and runs a frame. The in-memory services record events and share requests
 * instead of sending them, and one test swaps in the desktop share sheet to check real files in
 * the cache folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/SceneCatalog.h"
#include "e2e/ScreenTaps.h"
#include "engine/SceneHarness.h"
#include "foundation/Constants.h"
#include "foundation/GameController.h"
#include "foundation/MyEvents.h"
#include "frontend/PagedPanel.h"
#include "frontend/SettingsController.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "platform/share/ShareSheet.h"

using e2e::TapObject;

namespace {

class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        services = &platform::Services::Install(harness.engine(), platform::Services::InMemory());
        // The opener does nothing, so a test run starts no browser; the application still lists
        // the addresses it was asked to open.
        harness.engine().application().SetUrlOpener([](const std::string&) {});
        RegisterScenes(harness.engine());
    }
    SettingsController& Open() {
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a reference; EXPECT reports a failed load instead.
        EXPECT_TRUE(harness.Load("SettingsScene"));
        harness.Step();
        return *harness.engine().FindObjectOfType<SettingsController>();
    }
    static bool Shows(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    const std::vector<std::string>& Events() {
        return dynamic_cast<platform::RecordingAnalytics&>(*services->analytics).events;
    }
    // Works only while the recording sheet is installed: with another kind of sheet the cast to a
    // reference throws std::bad_cast.
    std::vector<platform::ShareRequest>& Sheets() {
        return dynamic_cast<platform::RecordingShareSheet&>(*services->shareSheet).requests;
    }
    std::filesystem::path SharedPicture() {
        return harness.engine().paths().cacheFolder() / "shared img.png";
    }
    std::string Scene() { return harness.engine().scenes().activeSceneName(); }

    engine::SceneHarness harness;
    platform::Services* services = nullptr;
};

TEST_F(Settings, MusicOffIsSavedAtOnceAndShownWhenTheScreenOpensAgain) {
    SettingsController& settings = Open();
    // Music is switched on first, so the press has to turn it off whatever the starting value was.
    GameController::instance->isMusicOn = true;
    settings.MusicButton();
    EXPECT_FALSE(GameController::instance->isMusicOn);
    EXPECT_FALSE(Shows(settings.musicBtnSprites[0]));
    EXPECT_TRUE(Shows(settings.musicBtnSprites[1]));
    // What is on disk is what a restart reads.
    GameController::instance->Load();
    // The saved data is checked on its own, apart from the live flag, which would be off even if
    // nothing had been written.
    ASSERT_TRUE(GameController::instance->getData());
    EXPECT_FALSE(GameController::instance->getData()->getIsMusicOn())
        << "the switch was saved at once";

    // Here the starting value is not fixed, so the test asks only that one tap turns it round.
    const bool sfx = GameController::instance->isSfxOn;
    ASSERT_TRUE(TapObject(harness, "SfxButton"));
    EXPECT_EQ(GameController::instance->isSfxOn, !sfx);

    // Loading the scene again builds new objects, so the pictures must be set from the stored
    // switch. The earlier reference is not used after this.
    SettingsController& again = Open();
    EXPECT_TRUE(Shows(again.musicBtnSprites[1]))
        << "the off picture shows after leaving and coming back";
    EXPECT_FALSE(Shows(again.musicBtnSprites[0]));
}

TEST_F(Settings, SharingOnADesktopWritesThePictureAndItsWordsAndSaysWhere) {
    // Replaced before the screen opens, so the share button works with the desktop sheet from the
    // start.
    services->shareSheet = std::make_unique<platform::DesktopShareSheet>();
    SettingsController& settings = Open();
    ASSERT_TRUE(TapObject(harness, "ShareButton"));
    // The picture is not ready at the moment of the tap; a few frames have to run before the file
    // is read.
    harness.Step(3);
    std::ifstream file(SharedPicture(), std::ios::binary);
    ASSERT_TRUE(file) << SharedPicture();
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file starts with a byte of 0x89 followed by the letters PNG, so the name is read from
    // the second to the fourth byte.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(
        std::count(Events().begin(), Events().end(), std::string(Constants::SHARED_GAME_LINK)), 1);
    EXPECT_TRUE(Shows(settings.shareNotePanel)) << "the player is told where the picture went";
    EXPECT_NE(settings.shareNoteText->text.find(SharedPicture().string()), std::string::npos);
    std::ifstream words(SharedPicture().parent_path() / "shared text.txt");
    std::string subject, text;
    // The words file holds the subject on its first line and the text on its second, so the order
    // of these reads matters.
    std::getline(words, subject);
    std::getline(words, text);
    EXPECT_EQ(subject, "Dusk Lantern Dash");
    EXPECT_EQ(text, "Best runner game out there");
    ASSERT_TRUE(TapObject(harness, "DismissShareNoteButton"));
    EXPECT_FALSE(Shows(settings.shareNotePanel));
}

TEST_F(Settings, SharingOnAPhoneOpensTheSheetWithThePicture) {
    SettingsController& settings = Open();
    ASSERT_TRUE(TapObject(harness, "ShareButton"));
    harness.Step(3);
    // Exactly one request: a single tap must not open the sheet twice, and the frames that follow
    // must not add another.
    ASSERT_EQ(Sheets().size(), 1u);
    EXPECT_EQ(Sheets()[0].file, SharedPicture());
    EXPECT_EQ(Sheets()[0].subject, "Dusk Lantern Dash");
    EXPECT_EQ(Sheets()[0].text, "Best runner game out there");
    EXPECT_EQ(
        std::count(Events().begin(), Events().end(), std::string(Constants::SHARED_GAME_LINK)), 1);
    EXPECT_FALSE(Shows(settings.shareNotePanel)) << "the phone's own sheet says the rest";
}

TEST_F(Settings, ASheetThatCouldNotOpenShowsWhatItDidInstead) {
    // A browser page copies the words to the clipboard and says so.
    dynamic_cast<platform::RecordingShareSheet&>(*services->shareSheet).note = "Copied";
    SettingsController& settings = Open();
    ASSERT_TRUE(TapObject(harness, "ShareButton"));
    harness.Step(3);
    ASSERT_EQ(Sheets().size(), 1u);
    EXPECT_TRUE(Shows(settings.shareNotePanel));
    EXPECT_EQ(settings.shareNoteText->text, "Copied");
}

TEST_F(Settings, ThePagesButtonsOpenTheirAddressesAndLogoutReturnsToSignIn) {
    Open();
    // The addresses are set after the screen has opened and before the taps, so the buttons have
    // to read them when pressed.
    SettingsController::SetPrivacyPolicyUrl("https://example.test/privacy");
    SettingsController::SetFaqUrl("https://example.test/faq");
    ASSERT_TRUE(TapObject(harness, "TermsAndConditionButton"));
    ASSERT_TRUE(TapObject(harness, "FaqButton"));
    // The comparison covers the order too: the privacy address comes first because its button was
    // tapped first.
    EXPECT_EQ(
        harness.engine().application().openedUrls(),
        (std::vector<std::string>{"https://example.test/privacy", "https://example.test/faq"}));
    ASSERT_TRUE(TapObject(harness, "LogoutButton"));
    EXPECT_EQ(Scene(), "LoginScene");
}

TEST_F(Settings, HowToPlayPagesThroughAndClosesAgain) {
    SettingsController& settings = Open();
    ASSERT_TRUE(TapObject(harness, "HowToPlayButton"));
    ASSERT_TRUE(Shows(settings.howToPlayPanel));
    auto* pager = harness.engine().FindObjectOfType<PagedPanel>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->page(), 0);
    // Ten taps reach the end of up to eleven pages. The result is not checked, so a tap that finds
    // no button to press on the last page does no harm.
    for (int i = 0; i < 10; ++i) TapObject(harness, "NextPageButton");
    EXPECT_EQ(pager->page(), static_cast<int>(pager->pages.size()) - 1)
        << "the last page stays the last";
    // On the last page the mark shows the same number twice: with four pages it would read "4 /
    // 4". It counts from 1, while page() counts from 0.
    EXPECT_EQ(pager->pageMark->text,
              std::to_string(pager->pages.size()) + " / " + std::to_string(pager->pages.size()));
    ASSERT_TRUE(TapObject(harness, "DismissHowToPlayButton"));
    EXPECT_FALSE(Shows(settings.howToPlayPanel));
    ASSERT_TRUE(TapObject(harness, "HowToPlayButton"));
    EXPECT_EQ(pager->page(), 0) << "it opens on its first page again";
}

TEST_F(Settings, TheStorePricesReachTheCowryLabels) {
    Open();
    // Six different prices are announced, so the label can only match if it takes the right one:
    // the 350 cowry label has to show the sixth.
    MyEvents::current->IAPIntializationComplete({"$1", "$2", "$3", "$4", "$5", "$6"});
    auto* label = engine::GameObject::Find("Cowry350Txt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "$6");
}

}  // namespace
