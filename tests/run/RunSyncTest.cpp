/*
 * Plays runs against a real server process and checks what reaches the stored record and the
 * week's list. Join creates the player over HTTP, loads the reply into the profile and then
 * adjusts that profile locally. The test plays, presses DONE or buys something, and steps frames
 * until the scene, a label or an error message shows that the exchange has ended. Requests advance
 * while the harness is stepped, so waiting goes through StepUntil or Await and not through a plain
 * sleep.
 */
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "engine/net/CurlWebClient.h"
#include "engine/ui/Button.h"
#include "foundation/Constants.h"
#include "foundation/SceneNames.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "online/WebApiLists.h"
#include "platform/Services.h"
#include "run/RunFixture.h"
#include "support/LocalServer.h"
#include "support/WaitForServer.h"

using runtest::RunFixture;

namespace {

// A run whose profile belongs to a player created on a real dusk-server.
class RunSync : public ::testing::Test {
  protected:
    // Without a running server every later request would fail for a reason that has nothing to do
    // with the test.
    void SetUp() override { ASSERT_TRUE(server.running()); }

    // Creates the player on the server, fills the profile from the reply, then applies `setUp`.
    void Join(RunFixture& fixture, const std::string& id,
              const std::function<void(PlayerData&)>& setUp) {
        Join(fixture.harness(), id, setUp);
    }
    // Works on PlayerData::instance, so the profile must exist before the call. The web client and
    // the base URL are set first because the create request already uses them.
    void Join(engine::SceneHarness& harness, const std::string& id,
              const std::function<void(PlayerData&)>& setUp) {
        harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
        platform::Services::Of(harness.engine()).webApi.baseUrl = server.baseUrl();
        online::WebApi api(harness.engine());
        online::RecordValues create{
            .playerId = id, .username = "Ada", .playerLoginType = "google_play_games"};
        auto created = api.PostCreate(api.BaseUrl(), create.Form(), id);
        ASSERT_TRUE(Await(harness, created));
        ASSERT_EQ(api.Judge(*created), online::ReplyKind::Success) << created->getText();
        ASSERT_TRUE(online::ApplyRecordReply(created->getText(), *PlayerData::instance));
        // Runs after the reply is applied, which would otherwise overwrite these values. They are
        // not sent here: the server learns of them from the next record post.
        setUp(*PlayerData::instance);
    }
    bool Await(RunFixture& fixture, const std::shared_ptr<engine::WebRequest>& request) {
        return Await(fixture.harness(), request);
    }
    // True means that the request has ended, not that it succeeded; the caller judges the reply.
    bool Await(engine::SceneHarness& harness, const std::shared_ptr<engine::WebRequest>& request) {
        return StepUntil(harness, [&] { return request->isDone(); });
    }
    bool StepUntil(RunFixture& fixture, const std::function<bool()>& done) {
        return StepUntil(fixture.harness(), done);
    }
    // On a timeout the engine's log lines are added as failures, which shows what the game was
    // doing. The condition is evaluated once more for the result, so it should have no side
    // effects.
    bool StepUntil(engine::SceneHarness& harness, const std::function<bool()>& done) {
        if (!testsupport::WaitFor(harness, done, 5.0)) {
            for (const auto& line : harness.engine().log().Lines()) ADD_FAILURE() << line;
        }
        return done();
    }
    std::string ThisWeek(engine::SceneHarness& harness, const std::string& id) {
        online::WebApi api(harness.engine());
        auto list = api.Post(api.BaseUrl(), "leaderboard_two.php", {{"player_id", id}}, id);
        EXPECT_TRUE(Await(harness, list));
        return list->getText();
    }
    std::string ThisWeek(RunFixture& fixture, const std::string& id) {
        return ThisWeek(fixture.harness(), id);
    }

    // GoogleTest builds a new fixture object for each test, so each has a server of its own, and
    // it outlives the RunFixture or harness declared in the test body.
    testsupport::LocalServer server{DUSK_SERVER};
};

}  // namespace

TEST_F(RunSync, DoneStoresTheRecordAndTheRunsScoreThenOpensTheSummary) {
    RunFixture fixture({.hazardsTouch = false});
    Join(fixture, "runner-1", [](PlayerData& p) {
        // The profile's 1000 plus the 120 picked up gives the 1120 expected below, and a best of
        // 900 is well above the run's 50, so it has to survive.
        p.setNoOfAsa(1000);
        p.setHighScore(900);
    });
    fixture.harness().Step();
    fixture.run().DoASAPickup(120);
    fixture.run().sessionScoreCount = 50;
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    fixture.run().DoDone();
    ASSERT_TRUE(StepUntil(fixture, [&] {
        return fixture.engine().scenes().activeSceneName() == "GameSummaryScene";
    }));
    EXPECT_EQ(fixture.engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(fixture.harness().Logged("DONE IN UPDATE PLAYER DATA FUNCTION"));

    // The server returned the stored record: 1120 ASA, the best of 900 kept, this run's 120 and 50.
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 1120);
    EXPECT_EQ(fixture.profile().getHighScore(), 900);
    EXPECT_EQ(fixture.profile().getSessionAsaCount(), 120);
    EXPECT_EQ(fixture.profile().getSessionScoreCount(), 50);
    // The score post may still be under way when the summary opens (the summary does not wait for
    // it).
    std::vector<online::ThisWeekEntry> entries;
    // Asks again until the player appears, at most 100 times, with each round waiting for its own
    // reply.
    for (int i = 0; i < 100 && entries.empty(); ++i)
        entries = online::ParseThisWeekList(ThisWeek(fixture, "runner-1"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].score, "50") << "the week's list carries the run's score, not the best";
}

TEST_F(RunSync, APurchaseDuringTheRunIsConfirmedByTheRecordPost) {
    RunFixture fixture({.hazardsTouch = false});
    // 800 less the feather's 750 leaves the 50 checked at the end.
    Join(fixture, "runner-2", [](PlayerData& p) { p.setNoOfAsa(800); });
    fixture.harness().Step();
    fixture.run().PauseGame();
    fixture.harness().Step();
    ASSERT_TRUE(RunFixture::Click(fixture.run().pausePurchaseFeather));
    // The success text is the sign that the server has answered; the wait works although the
    // game's time scale is 0.
    ASSERT_TRUE(StepUntil(fixture, [&] {
        return RunFixture::TextOf(fixture.run().purchaseSuccessPanelText) ==
               "FEATHER Purchase\nSuccessful!";
    }));
    EXPECT_EQ(fixture.profile().getNoOfFeatherMagnet(), 1);
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 50);
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f) << "the game stays paused";
}

TEST_F(RunSync, AStoppedServerKeepsTheGameOverPanelAndARetrySucceedsWithoutAddingTheRunTwice) {
    RunFixture fixture({.hazardsTouch = false});
    Join(fixture, "runner-3", [](PlayerData& p) { p.setNoOfAsa(1000); });
    fixture.harness().Step();
    fixture.run().DoASAPickup(120);
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    // Stopped after the death and before DONE, so that the record post itself is what fails.
    server.Stop();
    fixture.run().DoDone();
    ASSERT_TRUE(StepUntil(fixture, [&] { return !fixture.run().errorMessage.empty(); }));
    EXPECT_TRUE(fixture.run().gameOverPanel->activeSelf());
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);

    ASSERT_TRUE(server.Restart());
    fixture.run().DoDone();
    ASSERT_TRUE(StepUntil(fixture, [&] {
        return fixture.engine().scenes().activeSceneName() == "GameSummaryScene";
    }));
    // 1000 plus 120 once. Adding the run again on the retry would give 1240.
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 1120);
}

// The real gameplay scene: a revive after a DONE the server did not hear, more play, then DONE
// again.
TEST_F(RunSync, ADoneThatFailedThenAReviveAndMorePlaySavesTheWholeRunAndItsBestScore) {
    engine::SceneHarness harness;
    // Services and scenes are registered before the load, since the gameplay scene is built from
    // them.
    platform::Services::Install(harness.engine(), platform::Services::InMemory());
    RegisterScenes(harness.engine());
    ASSERT_TRUE(harness.Load(SceneNames::GAMEPLAY_SCENE));
    Join(harness, "runner-4", [](PlayerData& p) {
        p.setNoOfAsa(1000);
        p.setNoOfCowrie(1);
        p.setHighScore(60);
    });
    harness.Step();
    // This reference belongs to the gameplay scene, so once the summary opens the checks read the
    // profile and not the run.
    GameManager& run = *GameManager::instance;
    PlayerData& profile = *PlayerData::instance;
    engine::Transform* doneButton = run.gameOverPanel->transform().Find("Card")->Find("DoneButton");
    ASSERT_TRUE(doneButton);
    // Clicking the scene's own button also checks that it is wired to DONE, which a direct call to
    // DoDone would not.
    auto* done = doneButton->gameObject().GetComponent<engine::Button>();
    run.DoASAPickup(120);
    run.sessionScoreCount = 50;
    run.DoObstacleHit(Constants::EVIL_POT);
    server.Stop();
    ASSERT_TRUE(done->Click());
    ASSERT_TRUE(StepUntil(harness, [&] { return !run.errorMessage.empty(); }));
    EXPECT_TRUE(run.gameOverPanel->activeSelf());
    EXPECT_EQ(RunFixture::TextOf(run.gameOverMessageText), GameManager::SERVER_UNREACHABLE)
        << "the player is told the server was not reached, and that DONE tries again";
    // The failed DONE has already added the first 120 to the local balance. The second one may
    // therefore add just the 30 collected since: 1120 + 30 = 1150, where adding the whole 150
    // again would give 1270.
    EXPECT_EQ(profile.getNoOfAsa(), 1120);

    ASSERT_TRUE(RunFixture::Click(run.buttonSaveMeCowry));
    EXPECT_FALSE(run.gameOverPanel->activeSelf());
    EXPECT_EQ(RunFixture::TextOf(run.gameOverMessageText), "");
    harness.Step(30);
    run.DoASAPickup(30);
    // The score covers the whole run. The first 50 stayed under the best of 60, while 80 beats it,
    // so the record has to take the later value.
    run.sessionScoreCount = 80;
    run.DoObstacleHit(Constants::EVIL_POT);
    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(done->Click());
    // Read straight after the click, before a frame is stepped, while the save is still under way.
    EXPECT_EQ(RunFixture::TextOf(run.gameOverMessageText), GameManager::SAVING_RUN);
    ASSERT_TRUE(StepUntil(harness, [&] {
        return harness.engine().scenes().activeSceneName() == "GameSummaryScene";
    }));

    // The profile now holds the record as the server stored it.
    EXPECT_EQ(profile.getNoOfAsa(), 1150) << "the ASA of both stretches of the run, once";
    EXPECT_EQ(profile.getHighScore(), 80);
    EXPECT_EQ(profile.getSessionAsaCount(), 150);
    EXPECT_EQ(profile.getSessionScoreCount(), 80);
    // The cowrie spent on the revive stays spent in the record that came back from the server.
    EXPECT_EQ(profile.getNoOfCowrie(), 0);
    std::vector<online::ThisWeekEntry> entries;
    for (int i = 0; i < 100 && entries.empty(); ++i)
        entries = online::ParseThisWeekList(ThisWeek(harness, "runner-4"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].score, "80") << "the week's list and the record agree";
    // The flag is static and the run ended in a death, so it would carry over into the next test
    // in this process.
    GameManager::playerHasDied = false;
}
