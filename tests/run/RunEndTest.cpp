/*
 * Checks what a finished run leaves in the profile, on the game over panel and in the web
 * requests. The tests set scores or make pickups directly on the GameManager of a RunFixture with
 * plain widgets, then call DoDone. The profile is settled within that call, while replies to its
 * two posts, the player record and then the score, are dealt with in the frames that follow. Tests
 * that depend on the replies or the posts install a CannedWebClient before DoDone.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "foundation/Constants.h"
#include "run/RunFixture.h"
#include "support/CannedWebClient.h"

using runtest::RunFixture;

TEST(RunEnd, DoneSettlesTheRunIntoTheProfileOnce) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfAsa(1000);
                                p.setHighScore(900);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    fixture.run().DoASAPickup(120);
    // Below the stored best of 900, so the high score must stay while the session count still
    // records 50.
    fixture.run().sessionScoreCount = 50;
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    fixture.run().DoDone();
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 1120);
    EXPECT_EQ(fixture.profile().getHighScore(), 900);
    EXPECT_EQ(fixture.profile().getSessionAsaCount(), 120);
    EXPECT_EQ(fixture.profile().getSessionScoreCount(), 50);
    // Adding the 120 twice would give 1240.
    fixture.run().DoDone();
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 1120) << "a second press adds nothing";
}

TEST(RunEnd, OnlyAHigherScoreBecomesTheHighScore) {
    for (int score : {899, 900, 901}) {
        // Built anew for each score, because a run settles into the profile only once.
        RunFixture fixture(
            {.profile = [](PlayerData& p) { p.setHighScore(900); }, .hazardsTouch = false});
        fixture.harness().Step();
        fixture.run().sessionScoreCount = score;
        fixture.run().DoDone();
        EXPECT_EQ(fixture.profile().getHighScore(), score > 900 ? score : 900) << score;
    }
}

TEST(RunEnd, CoconutsEndAsOwnedLessThrownPlusPickedUp) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfCoconut(5); }, .hazardsTouch = false});
    fixture.harness().Step();
    // Gives the throws a target, placed far down the track.
    fixture.Place<engine::Animator>("Monkey", {6.0f, 3.0f, 900.0f},
                                    std::string(Constants::MonkeyTag));
    RunFixture::Click(fixture.run().coconutButton);
    // Lets the first throw finish, so that the second click counts as a throw of its own.
    fixture.StepSeconds(1.0);
    RunFixture::Click(fixture.run().coconutButton);
    for (int i = 0; i < 3; ++i) fixture.run().DoCoconutPickup(1);
    fixture.run().DoDone();
    // Comes to 6. A second click that threw nothing would leave 7, and pickups lost at the end
    // would leave 3.
    EXPECT_EQ(fixture.profile().getNoOfCoconut(), 5 - 2 + 3);
}

TEST(RunEnd, WithTheNetworkDownDoneLeavesTheGameOverPanelUpWithTimeStopped) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.harness().Step();
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    std::string scene = fixture.engine().scenes().activeSceneName();
    fixture.run().DoDone();
    // The failures arrive in later frames; both posts leave their own error text.
    fixture.harness().Step(3);
    EXPECT_FALSE(fixture.run().errorMessage.empty()) << "the failure text is kept";
    EXPECT_FALSE(fixture.run().errorMessageHighScore.empty());
    EXPECT_TRUE(fixture.run().isWorking);
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(fixture.run().gameOverPanel->activeSelf());
    EXPECT_EQ(fixture.engine().scenes().activeSceneName(), scene);
}

namespace {

// A record reply for the profile the fixture starts with, under `status`.
std::string StoredRecord(const std::string& status, int asa) {
    std::string reply = status + "|Ada|google_play_games|0|1000|1|" + std::to_string(asa);
    // Seven fields stand before these 17 and two after, 26 in all: the status and 25 more, as many
    // as the record post has form fields.
    for (int i = 0; i < 17; ++i) reply += "|0";
    return reply + "|0|player-1";
}

}  // namespace

TEST(RunEnd, RepliesThatAreNotAStoredRecordApplyNothingAndKeepTheGameOverPanel) {
    struct Case {
        const char* name;
        std::string reply;
    };
    // The cases differ in what is wrong: a full record under another status, the right status with
    // too few fields, and a plain refusal. The 5 Asa in the first would show up in the profile if
    // the reply were applied.
    for (const Case& c :
         {Case{"returning", StoredRecord("Returning", 5)},
          Case{"success without the record", std::string("Success|Ada|google_play_games|0")},
          Case{"refusal", std::string("Error: forbidden")}}) {
        SCOPED_TRACE(c.name);
        RunFixture fixture(
            {.profile = [](PlayerData& p) { p.setNoOfAsa(1000); }, .hazardsTouch = false});
        auto canned = std::make_unique<testsupport::CannedWebClient>();
        // Replies are queued in the order of the posts, so this one answers the record and the
        // next one the score.
        canned->Reply(200, c.reply);
        canned->Reply(200, "Success");
        fixture.engine().SetWebClient(std::move(canned));
        fixture.harness().Step();
        fixture.run().DoASAPickup(120);
        fixture.run().DoObstacleHit(Constants::EVIL_POT);
        std::string scene = fixture.engine().scenes().activeSceneName();
        fixture.run().DoDone();
        fixture.harness().Step(3);
        // 1000 owned plus 120 picked up.
        EXPECT_EQ(fixture.profile().getNoOfAsa(), 1120)
            << "the settlement stays, the reply changes nothing";
        EXPECT_EQ(fixture.engine().scenes().activeSceneName(), scene);
        EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);
        // The name is turned into a std::string so that the text is compared and not the pointer.
        EXPECT_EQ(fixture.run().errorMessage.empty(), std::string(c.name) == "returning")
            << "a Returning reply is logged, not kept as an error";
    }
}

TEST(RunEnd, TheScorePostCarriesTheRunsScoreAndTheRecordTheBest) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setHighScore(900); }, .hazardsTouch = false});
    auto canned = std::make_unique<testsupport::CannedWebClient>();
    // Taken before the move, after which the engine owns the client; the pointer is good while the
    // engine keeps it.
    auto* sent = canned.get();
    fixture.engine().SetWebClient(std::move(canned));
    fixture.harness().Step();
    fixture.run().sessionScoreCount = 50;
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    fixture.run().DoDone();
    // No frame runs after DoDone, so both posts must go out within the call. The assertion guards
    // the indexing below.
    ASSERT_EQ(sent->sent().size(), 2u);
    const auto& record = sent->sent()[0];
    EXPECT_TRUE(record.url.ends_with("player_update.php"));
    ASSERT_EQ(record.form.size(), 25u);
    EXPECT_EQ(record.form[3].key, "high_score");
    // The record carries the best score of 900, although this run made 50; the score post below
    // carries the 50.
    EXPECT_EQ(record.form[3].value, "900");
    const auto& score = sent->sent()[1];
    EXPECT_TRUE(score.url.ends_with("highscore_update_fetch_two.php"));
    std::vector<std::string> keys;
    for (const auto& field : score.form) keys.push_back(field.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"player_id", "username", "player_login_type",
                                              "player_has_gotten_reward", "high_score"}));
    EXPECT_EQ(score.form[3].value, "0");
    EXPECT_EQ(score.form[4].value, "50");
}
