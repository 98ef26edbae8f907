/*
 * Checks signing in across launches of one device: the first launch needs a tap, later ones need
 * none, and a logout brings the tap back until the player signs in again. Launch throws the
 * running game away but keeps the device folder and the server, so whatever a later launch knows
 * comes from one of those two.
 */
#include "e2e/SessionFixture.h"
#include "foundation/PlayerData.h"
#include "frontend/MainMenuController.h"

using e2e::SceneIs;
using e2e::TapObject;
using e2e::WaitFor;

TEST_F(Session, FirstLaunchSignsInOnATapAndPlayOpensTheRun) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(ReachMenu(true));
    EXPECT_TRUE(game->Logged("This is the player's first time logging in"));
    EXPECT_TRUE(game->Logged("New Player"));
    const PlayerData& player = *PlayerData::instance;
    EXPECT_FALSE(player.getPlayerId().empty());
    EXPECT_EQ(player.getPlayerId(), PlayerId()) << "the record is the local player's";
    EXPECT_EQ(Menu().textUserName->text, services->gameService->localUserName());
    EXPECT_EQ(player.getPlayerRank(), 1000);

    // This changes the profile in memory only. The server can hold 250 only if the tap on the play
    // button posted the record.
    PlayerData::instance->setNoOfAsa(250);
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_TRUE(game->Logged("DONE IN FINISH FUNCTION"));
    online::RecordValues stored = StoredRecord();
    EXPECT_EQ(stored.count(ItemKind::Asa), 250) << "the play button saved the profile";
    EXPECT_EQ(stored.playerRank, 1000);
}

TEST_F(Session, ALaterLaunchSignsInByItselfWithTheProgressKept) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(ReachMenu(true));
    // Copied before the next Launch, which replaces the services that PlayerId reads from.
    const std::string id = PlayerId();
    // As a purchase would: the profile changes, then the next record post carries it.
    PlayerData::instance->setNoOfCowrie(12);
    ASSERT_NO_FATAL_FAILURE(Play());

    Launch();
    ASSERT_NO_FATAL_FAILURE(ReachMenu(false));
    EXPECT_TRUE(game->Logged("This is not the player's first time logging in"));
    EXPECT_TRUE(game->Logged("returninig"));
    EXPECT_EQ(PlayerId(), id) << "the device keeps its player";
    EXPECT_EQ(PlayerData::instance->getNoOfCowrie(), 12);
    EXPECT_EQ(Menu().counters[ItemKind::Cowrie]->text, "12");
}

TEST_F(Session, ALoggedOutPlayerIsSignedInAgainOnlyByTheirOwnTap) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(ReachMenu(true));
    const std::string id = PlayerId();
    ASSERT_TRUE(TapObject(*game, "SettingsButton"));
    ASSERT_TRUE(TapObject(*game, "LogoutButton"));
    ASSERT_EQ(Scene(), "LoginScene");
    // Leaves time for an automatic sign-in to show itself, if one were wrongly started.
    game->StepSeconds(2.0);
    EXPECT_EQ(Scene(), "LoginScene") << "logging out is not undone by itself";

    // Quitting there and launching again still waits for the player.
    Launch();
    // Longer than the 3.1 seconds ReachMenu allows for the splash, so the login scene is really
    // waiting.
    game->StepSeconds(5.0);
    ASSERT_EQ(Scene(), "LoginScene");
    EXPECT_TRUE(game->Logged("The player logged out: the sign-in waits for a tap"));
    ASSERT_NO_FATAL_FAILURE(ReachMenu(true));
    EXPECT_EQ(PlayerData::instance->getPlayerId(), id) << "the same player, with the record kept";

    // Signed in again, later launches sign in by themselves as before.
    Launch();
    // ReachMenu(false) never taps the sign-in button and fails unless the menu comes up, so it is
    // the whole check.
    ASSERT_NO_FATAL_FAILURE(ReachMenu(false));
}
