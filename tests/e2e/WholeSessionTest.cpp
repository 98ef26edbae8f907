/*
 * Follows one player through a long session: runs, the settings, the choice of runner, a restart,
 * a logout and a new sign-in. At several points the profile in memory is compared, field by field,
 * with the record read back from the server, so a change that was never posted fails there. The
 * steps build on one another: the music switch, the chosen runner and the collected ASA carry over
 * from one part to the next, so moving a part changes what the later ones start from.
 */
#include <string>
#include <utility>
#include <vector>

#include "autopilot/Autopilot.h"
#include "e2e/SessionFixture.h"
#include "foundation/Constants.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "frontend/SettingsController.h"
#include "motion/SummaryController.h"
#include "run/GameManager.h"

using e2e::SceneIs;
using e2e::TapObject;
using e2e::WaitFor;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Turns a form into plain pairs that can be compared and printed on failure. Order is kept, so two
// forms match only with the same fields, in the same order, with the same values.
Fields AsPairs(const std::vector<engine::WebField>& form) {
    Fields pairs;
    for (const auto& field : form) pairs.emplace_back(field.key, field.value);
    return pairs;
}

// A player's whole evening: every screen is reached by tapping what a player taps.
class WholeSession : public Session {
  protected:
    // The autopilot plays a few seconds; a death ends the run if no hazard came first. Returns
    // the run's score and ASA.
    std::pair<int, int> RunUntilCaught() {
        Autopilot pilot(game->engine());
        game->engine().input().SetSource(&pilot);
        game->StepSeconds(6.0);
        // The pilot is a local of this function, so the engine must stop using it before the
        // return; the taps that follow also need the harness's input.
        game->engine().input().SetSource(&game->input());
        GameManager& run = GameManager::Instance();
        if (!GameManager::playerHasDied) run.DoObstacleHit(Constants::EVIL_POT);
        game->Step(2);
        EXPECT_TRUE(GameManager::playerHasDied);
        // Read while the run's scene is still up; Finish leaves it.
        return {run.getSessionScoreCount(), run.getSessionAsaCount()};
    }
    // Done, then the summary as it shows the run.
    SummaryController& Finish() {
        // Fatal assertions need a function returning void, so the helpers that return a value use
        // EXPECT and carry on after a failure.
        EXPECT_TRUE(TapObject(*game, "DoneButton"));
        EXPECT_TRUE(WaitFor(*game, SceneIs(*game, "GameSummaryScene"))) << Log();
        game->Step();
        return *game->engine().FindObjectOfType<SummaryController>();
    }
    // The daily spin may open over the menu when the player arrives; a player closes it.
    void Arrive(bool tapToSignIn) {
        ASSERT_NO_FATAL_FAILURE(ReachMenu(tapToSignIn));
        // ReachMenu looks for the wheel one frame after it sees the menu. Three more frames catch
        // one that opens later.
        game->Step(3);
        if (engine::GameObject::Find("LaterButton")) ASSERT_TRUE(TapObject(*game, "LaterButton"));
    }
    // Compares the whole posted form, not single fields. Call it only after something has posted
    // the profile, since a change still only in memory counts as a difference. The text names the
    // call in a failure message.
    void ExpectServerHoldsTheProfile(const char* when) {
        SCOPED_TRACE(when);
        online::RecordValues stored = StoredRecord();
        EXPECT_EQ(AsPairs(stored.Form()),
                  AsPairs(online::RecordValues::FromProfile(*PlayerData::instance).Form()));
    }
};

TEST_F(WholeSession, FromTheSplashThroughRunsSettingsAndRunnersToSigningInAgain) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(Arrive(true));
    ASSERT_NO_FATAL_FAILURE(Play());
    auto [score, asa] = RunUntilCaught();
    SummaryController& summary = Finish();
    EXPECT_EQ(summary.sessionScoreText->text, std::to_string(score));
    EXPECT_EQ(summary.sessionAsaText->text, std::to_string(asa));
    EXPECT_TRUE(summary.newBestMark->activeSelf()) << "the first run is the best so far";
    ExpectServerHoldsTheProfile("after the first run");

    ASSERT_TRUE(TapObject(*game, "PlayAgainButton"));
    ASSERT_TRUE(WaitFor(*game, SceneIs(*game, "GamePlayScene")));
    RunUntilCaught();
    Finish();
    ASSERT_TRUE(TapObject(*game, "MainMenuButton"));
    ASSERT_EQ(Scene(), "MainMenuScene");
    game->Step(3);
    if (engine::GameObject::Find("LaterButton")) ASSERT_TRUE(TapObject(*game, "LaterButton"));
    ExpectServerHoldsTheProfile("after playing again");

    // Music off survives a restart.
    ASSERT_TRUE(TapObject(*game, "SettingsButton"));
    // The button flips the switch, so the test needs music on first for the tap to mean off.
    ASSERT_TRUE(GameController::instance->isMusicOn);
    ASSERT_TRUE(TapObject(*game, "MusicButton"));
    EXPECT_FALSE(GameController::instance->isMusicOn);
    // Drops all that is in memory, so the switch can only come back from the device's folder.
    Launch();
    ASSERT_NO_FATAL_FAILURE(Arrive(false));
    EXPECT_FALSE(GameController::instance->isMusicOn) << "the switch was kept on the device";
    ASSERT_TRUE(TapObject(*game, "SettingsButton"));
    EXPECT_TRUE(engine::GameObject::Find("MusicOff")) << "the settings show music off";
    ASSERT_TRUE(TapObject(*game, "MainMenuTabButton"));

    // The next run is run by the runner chosen: two steps to the right of the one a new player has.
    const char* const runners[] = {"Runner1Zozeri(Clone)", "Runner2Yomi(Clone)",
                                   "Runner3Mazi(Clone)",   "Runner4Madam(Clone)",
                                   "Runner5Jack(Clone)",   "Runner6Sonia(Clone)"};
    const int first = PlayerData::instance->getSelectedRunner();
    // The six runners are numbered 0 to 5 and the choice wraps round: from 0 two steps give 2,
    // from 4 they give 0.
    const int chosen = (first + 2) % 6;
    ASSERT_TRUE(TapObject(*game, "RunnerSelectTabButton"));
    ASSERT_TRUE(TapObject(*game, "RightButton"));
    ASSERT_TRUE(TapObject(*game, "RightButton"));
    EXPECT_EQ(PlayerData::instance->getSelectedRunner(), chosen);
    ASSERT_TRUE(TapObject(*game, "MainMenuTabButton"));
    ASSERT_NO_FATAL_FAILURE(Play());
    game->Step(2);
    EXPECT_NE(engine::GameObject::Find(runners[chosen]), nullptr)
        << "the run creates the chosen runner";
    // Two steps out of six never lead back to the start, so the first runner must be missing here.
    EXPECT_EQ(engine::GameObject::Find(runners[first]), nullptr);
    EXPECT_EQ(StoredRecord().selectedRunner, chosen) << "the play button saved the choice";
    RunUntilCaught();
    Finish();
    ASSERT_TRUE(TapObject(*game, "MainMenuButton"));
    game->Step(3);
    if (engine::GameObject::Find("LaterButton")) ASSERT_TRUE(TapObject(*game, "LaterButton"));

    // Logging out and signing in again brings back the record the server keeps.
    ASSERT_TRUE(TapObject(*game, "SettingsButton"));
    // Taken before the logout, as the state that signing in has to restore.
    const online::RecordValues before = online::RecordValues::FromProfile(*PlayerData::instance);
    ASSERT_TRUE(TapObject(*game, "LogoutButton"));
    ASSERT_EQ(Scene(), "LoginScene");
    game->StepSeconds(1.0);
    ASSERT_EQ(Scene(), "LoginScene") << "a player who logged out is not signed in again unasked";
    ASSERT_TRUE(TapObject(*game, "ButtonPlayGamesUI"));
    ASSERT_TRUE(WaitFor(*game, SceneIs(*game, "MainMenuScene"))) << Log();
    // Lets the menu settle for a few frames before the profile is compared.
    game->Step(3);
    EXPECT_EQ(AsPairs(online::RecordValues::FromProfile(*PlayerData::instance).Form()),
              AsPairs(before.Form()));
    EXPECT_EQ(PlayerData::instance->getSelectedRunner(), chosen);
    ExpectServerHoldsTheProfile("at the end");
}

}  // namespace
