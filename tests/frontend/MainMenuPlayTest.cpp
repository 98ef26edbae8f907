/*
 * Plays the main menu from button taps to the record kept by a real server. SetUp creates a player
 * there, each test puts values in the local profile and opens the menu, and then Play or Exit
 * posts the record. Success is judged by the scene change or quit request and, where a save
 * matters, by fetching the stored record again. Failures are produced by stopping the server or by
 * swapping the secret store, and must leave the menu usable or the game running.
 */
#include <string>
#include <utility>
#include <vector>

#include "content/SceneCatalog.h"
#include "e2e/ScreenTaps.h"
#include "foundation/GameController.h"
#include "frontend/MainMenuController.h"
#include "frontend/ViewController.h"
#include "online/OnlineFixture.h"
#include "online/PlayerRecord.h"

using e2e::SceneIs;
using e2e::TapObject;
using e2e::WaitFor;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Turns a form into plain string pairs, so two records can be compared with EXPECT_EQ, field by
// field and in order.
Fields AsPairs(const std::vector<engine::WebField>& form) {
    Fields pairs;
    for (const auto& field : form) pairs.emplace_back(field.key, field.value);
    return pairs;
}

// A signed-in player on a real server, looking at the main menu.
class MenuPlay : public OnlineFixture {
  protected:
    // The scenes are registered before any test loads one by name. The create then gives the
    // server a record for gp-7, and applying its reply makes the local profile that same player. A
    // fatal failure here keeps the test body from running.
    void SetUp() override {
        OnlineFixture::SetUp();
        RegisterScenes(harness.engine());
        auto create = Api().PostCreate(
            Api().BaseUrl(), online::RecordValues{.playerId = "gp-7", .username = "Ada"}.Form(),
            "gp-7");
        ASSERT_TRUE(Await(create));
        ASSERT_EQ(Api().Judge(*create), online::ReplyKind::Success) << create->getText();
        ASSERT_TRUE(online::ApplyRecordReply(create->getText(), player()));
    }

    // Call this after the profile holds the values the menu should show at opening. EXPECT is used
    // because the ASSERT macros work only in functions that return void.
    MainMenuController& OpenMenu() {
        EXPECT_TRUE(harness.Load("MainMenuScene"));
        harness.Step();
        e2e::PutAsideDailyWheel(harness);
        return *harness.engine().FindObjectOfType<MainMenuController>();
    }
    std::string Scene() { return harness.engine().scenes().activeSceneName(); }

    // What the server keeps for the player: a create for the same id hands it back.
    Fields Stored() {
        // Sends nothing but the id, so any other value in the answer comes from the server's
        // record and not from this request. IsReturning confirms that the reply describes an
        // existing player.
        auto again = Api().PostCreate(Api().BaseUrl(),
                                      online::RecordValues{.playerId = "gp-7"}.Form(), "gp-7");
        online::RecordValues stored;
        EXPECT_TRUE(Await(again));
        EXPECT_TRUE(online::IsReturning(again->getText())) << again->getText();
        EXPECT_TRUE(online::ParseRecordReply(again->getText(), stored));
        return AsPairs(stored.Form());
    }
    bool Quit() { return harness.engine().application().quitRequested(); }
};

}  // namespace

TEST_F(MenuPlay, TheMenuShowsTheProfileAsPlainNumbers) {
    // In this reply 4321 is the high score, 7 the rank, and the eleven numbers from 20000 to 111
    // are the item counts in the order checked below. A count of five digits would reveal a
    // shortened or grouped number.
    ASSERT_TRUE(
        online::ApplyRecordReply("Success|Ada|google_play_games|4321|7|3|20000|102|103|104|105|106|"
                                 "107|108|109|110|111|1|2|3|4|5|0|1|2|gp-7",
                                 player()));
    MainMenuController& menu = OpenMenu();
    EXPECT_EQ(menu.textUserName->text, "Ada");
    EXPECT_EQ(menu.textUserHighScore->text, "4321");
    menu.ShowUserProfilePanel();
    // The overlay's texts are looked up by object name after one more frame has run with the panel
    // open.
    harness.Step();
    auto* id = engine::GameObject::Find("TextUserId");
    ASSERT_NE(id, nullptr) << "the profile overlay shows the player's id";
    EXPECT_EQ(id->GetComponent<engine::Text>()->text, "gp-7");
    auto* rank = engine::GameObject::Find("TextUserRank");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->GetComponent<engine::Text>()->text, "#7");
    // Every count differs, so a text wired to the wrong count shows.
    const std::vector<std::pair<engine::Ref<engine::Text>, std::string>> counts = {
        {menu.counters[ItemKind::Asa], "20000"},
        {menu.counters[ItemKind::Coconut], "102"},
        {menu.counters[ItemKind::SuperSandals], "103"},
        {menu.counters[ItemKind::Calabash], "104"},
        {menu.counters[ItemKind::Feather], "105"},
        {menu.counters[ItemKind::Fura], "106"},
        {menu.counters[ItemKind::GroundnutPeel], "107"},
        {menu.counters[ItemKind::Cowrie], "108"},
        {menu.counters[ItemKind::Broomstick], "109"},
        {menu.counters[ItemKind::DivineBroomstick], "110"},
        {menu.counters[ItemKind::PhoenixFeather], "111"}};
    // The reference itself is checked first, so a counter that was never wired fails the test
    // instead of being dereferenced.
    for (const auto& [text, shown] : counts) {
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text, shown) << text->gameObject().name();
    }
}

TEST_F(MenuPlay, PlaySavesTheWholeRecordThenOpensTheRun) {
    ASSERT_TRUE(
        online::ApplyRecordReply("Success|Ada:Obi|google_play_games|900|7|3|101|102|103|104|105|"
                                 "106|107|108|109|110|111|1|2|3|4|5|0|1|2|gp-7",
                                 player()));
    // Taken before the tap, because the server's reply later overwrites the profile and would hide
    // a field that was changed on the way.
    online::RecordValues posted = online::RecordValues::FromProfile(player());
    MainMenuController& menu = OpenMenu();

    ASSERT_TRUE(TapObject(harness, "StartGameButton"));
    // The post is still under way here, so the busy flag and the loading panel must already be
    // set.
    EXPECT_TRUE(menu.isWorking);
    EXPECT_TRUE(menu.startGameLoadingPanel->activeSelf());
    // This tap lands while the loading panel is up. It must not reach the shop tab, and the run
    // must still open.
    ASSERT_TRUE(TapObject(harness, "ShopTabButton"));
    ASSERT_TRUE(WaitFor(harness, SceneIs(harness, "GameplayScene")))
        << "the loading panel covers the other buttons";
    EXPECT_TRUE(harness.Logged("DONE IN FINISH FUNCTION"));
    EXPECT_EQ(player().getUsername(), "Ada_Obi")
        << "the reply, as the server stored it, is applied";

    // The colon in the name is the one difference expected between what was sent and what is
    // stored: Ada:Obi is kept as Ada_Obi. All other fields must match the snapshot.
    posted.username = "Ada_Obi";
    EXPECT_EQ(Stored(), AsPairs(posted.Form())) << "the server keeps exactly what the menu posted";
}

TEST_F(MenuPlay, NetworkDownShowsAMessageAndTheMenuStaysUsable) {
    // A fresh client holds no kept-alive connection, so the server stops at once.
    harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
    server.Stop();
    // A recognisable count, read again after the failed post and after the successful one, shows
    // that neither loses what the player holds.
    player().setNoOfAsa(555);
    MainMenuController& menu = OpenMenu();
    ASSERT_TRUE(TapObject(harness, "StartGameButton"));
    ASSERT_TRUE(WaitFor(harness, [&] { return menu.messagePanel->activeSelf(); }));
    EXPECT_EQ(menu.messagePanelText->text, MainMenuController::NETWORK_ERROR_TEXT);
    EXPECT_FALSE(menu.errorMessage.empty());
    EXPECT_EQ(player().getNoOfAsa(), 555);
    // Thirty more frames give a scene change that was wrongly queued the time to show itself.
    harness.Step(30);
    EXPECT_EQ(Scene(), "MainMenuScene") << "the run does not start";

    // Dismissing must undo the whole busy state. If isWorking or the loading panel stayed on, the
    // second press further down could not start the run.
    ASSERT_TRUE(TapObject(harness, "DismissMessageButton"));
    EXPECT_FALSE(menu.messagePanel->activeSelf());
    EXPECT_FALSE(menu.startGameLoadingPanel->activeSelf());
    EXPECT_FALSE(menu.isWorking);

    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(TapObject(harness, "StartGameButton"));
    ASSERT_TRUE(WaitFor(harness, SceneIs(harness, "GameplayScene")))
        << "a second press tries again";
    EXPECT_EQ(player().getNoOfAsa(), 555);
}

TEST_F(MenuPlay, ARefusedPostAppliesNothingAndSaysSo) {
    // This device does not hold the record's secret, so the server refuses the post.
    services->secrets = std::make_unique<platform::MemorySecretStore>();
    // The colon serves as a marker: an applied reply would turn the name into Ada_Obi, as a
    // successful post does, so an unchanged name proves that the refusal left the profile alone.
    player().setUsername("Ada:Obi");
    MainMenuController& menu = OpenMenu();
    ASSERT_TRUE(TapObject(harness, "StartGameButton"));
    ASSERT_TRUE(WaitFor(harness, [&] { return menu.messagePanel->activeSelf(); }));
    EXPECT_EQ(menu.messagePanelText->text, MainMenuController::REFUSED_TEXT);
    // A refusal is an answer from the server, so errorMessage holds its text, which begins with
    // Error. With the network down, the test above asks only for some message.
    EXPECT_TRUE(menu.errorMessage.starts_with("Error")) << menu.errorMessage;
    EXPECT_EQ(player().getUsername(), "Ada:Obi") << "nothing of the reply is applied";
    EXPECT_EQ(Scene(), "MainMenuScene");
}

TEST_F(MenuPlay, ExitSavesTheWholeRecordThenQuits) {
    ASSERT_TRUE(
        online::ApplyRecordReply("Success|Ada|google_play_games|900|7|3|101|102|103|104|105|"
                                 "106|107|108|109|110|111|1|2|3|4|5|0|1|2|gp-7",
                                 player()));
    OpenMenu();
    auto& view = *harness.engine().FindObjectOfType<ViewController>();
    // Set after the menu has opened and different from the 101 loaded above, so the exit must post
    // the profile as it is at that moment.
    player().setNoOfAsa(4321);  // earned since the last post

    ASSERT_TRUE(TapObject(harness, "ExitButton"));
    // The exit button only opens a question; saving and quitting start with the Yes button.
    ASSERT_TRUE(view.panelExitGame->activeSelf());
    ASSERT_TRUE(TapObject(harness, "YesExitButton"));
    ASSERT_TRUE(WaitFor(harness, [&] { return Quit(); }));
    EXPECT_TRUE(harness.Logged("DONE IN FINISH FUNCTION"));
    EXPECT_EQ(Stored(), AsPairs(online::RecordValues::FromProfile(player()).Form()));
}

// Quitting on a failed save would lose what the player earned since the last post: the game
// says so and stays, and the player may try again or stay.
TEST_F(MenuPlay, ExitWithTheServerDownSaysSoAndQuitsOnlyOnceASaveSucceeds) {
    harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
    server.Stop();
    OpenMenu();
    auto& view = *harness.engine().FindObjectOfType<ViewController>();
    player().setNoOfAsa(555);
    // Runs the exit up to its failure message and checks that no quit follows within thirty
    // frames. It is used twice, to show that a failed exit can be repeated from a menu the player
    // went back to.
    auto exitAndFail = [&] {
        ASSERT_TRUE(TapObject(harness, "ExitButton"));
        ASSERT_TRUE(TapObject(harness, "YesExitButton"));
        ASSERT_TRUE(WaitFor(harness, [&] { return view.exitMessagePanel->activeSelf(); }));
        EXPECT_EQ(view.exitMessageText->text, ViewController::NETWORK_ERROR_TEXT);
        EXPECT_FALSE(view.errorMessage.empty());
        harness.Step(30);
        EXPECT_FALSE(Quit());
    };
    exitAndFail();

    ASSERT_TRUE(TapObject(harness, "ExitStayButton"));
    // Staying has to close all three layers of the exit dialogue, since one left open would cover
    // the menu.
    for (const auto& panel :
         {view.exitMessagePanel, view.savingPlayerDataPanel, view.panelExitGame})
        EXPECT_FALSE(panel->activeSelf()) << panel->name();
    EXPECT_FALSE(view.isWorking);
    // Taps on two tabs prove that input reaches the menu again, which the panel flags alone would
    // not show.
    ASSERT_TRUE(TapObject(harness, "ShopTabButton"));
    EXPECT_TRUE(view.isShopVisible) << "the menu is the player's again";
    ASSERT_TRUE(TapObject(harness, "MainMenuTabButton"));
    EXPECT_FALSE(Quit());

    // This time the failure message is left open, so the retry button starts a new save from
    // there, without passing through the exit question again.
    exitAndFail();
    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(TapObject(harness, "ExitRetryButton"));
    ASSERT_TRUE(WaitFor(harness, [&] { return Quit(); })) << "TRY AGAIN saves, then quits";
    EXPECT_EQ(Stored(), AsPairs(online::RecordValues::FromProfile(player()).Form()));
}

TEST_F(MenuPlay, ARefusedExitSaveSaysSoAndDoesNotQuit) {
    // Swapped after SetUp has created the record: the server still knows the player, but the
    // secret is gone from this side. The save is therefore answered with a refusal and does not
    // fail as a network error.
    services->secrets = std::make_unique<platform::MemorySecretStore>();
    OpenMenu();
    auto& view = *harness.engine().FindObjectOfType<ViewController>();
    ASSERT_TRUE(TapObject(harness, "ExitButton"));
    ASSERT_TRUE(TapObject(harness, "YesExitButton"));
    ASSERT_TRUE(WaitFor(harness, [&] { return view.exitMessagePanel->activeSelf(); }));
    EXPECT_EQ(view.exitMessageText->text, ViewController::REFUSED_TEXT);
    EXPECT_TRUE(view.errorMessage.starts_with("Error")) << view.errorMessage;
    harness.Step(30);
    EXPECT_FALSE(Quit());
}
