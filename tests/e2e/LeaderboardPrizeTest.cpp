#include <gtest/gtest.h>

#include <stdexcept>

#include "SessionFixture.h"
#include "economy/IAPManager.h"
#include "engine/ui/Button.h"
#include "online/LeaderboardMenuController.h"

namespace {

using e2e::TapObject;
using e2e::WaitFor;

// A device whose player ran third last week (the server's clock a week back, three rivals), then
// comes back this week to a prize of "OSUSU PRO" still to be taken.
class PrizeSession : public Session {
  protected:
    void SetUp() override {
        Session::SetUp();
        ASSERT_TRUE(server.Restart({"--clock-offset", "-604800"}));
        Launch();
        ReachMenu(true);
        Score(PlayerId(), player().getUsername(), 300);
        Score("rival-a", "Ama", 900);
        Score("rival-b", "Bisi", 600);
        Score("rival-d", "Dayo", 100);
        ASSERT_TRUE(server.Restart({}));
    }

    // A runner's score of the server's current week, as the run's end posts it.
    void Score(const std::string& id, const std::string& name, int score) {
        online::WebApi api(game->engine());
        if (id != PlayerId()) {
            auto created = api.PostCreate(
                server.baseUrl(),
                online::RecordValues{.playerId = id, .username = name, .playerLoginType = "x"}
                    .Form(),
                id);
            ASSERT_TRUE(WaitFor(*game, [&] { return created->isDone(); }));
        }
        auto scored = api.Post(server.baseUrl(), "highscore_update_fetch_two.php",
                               {{"player_id", id},
                                {"username", name},
                                {"player_login_type", "x"},
                                {"player_has_gotten_reward", "0"},
                                {"high_score", std::to_string(score)}},
                               id);
        ASSERT_TRUE(WaitFor(*game, [&] { return scored->isDone(); }));
        ASSERT_EQ(scored->getText(), "Success");
    }

    // Opens the top-runners tab and waits for both lists and the week's start.
    LeaderboardMenuController& OpenTopRunners() {
        EXPECT_TRUE(TapObject(*game, "TopRunnerTabButton"));
        auto* board = game->engine().FindObjectOfType<LeaderboardMenuController>();
        if (!board) throw std::runtime_error("the top-runners tab did not open");
        EXPECT_TRUE(WaitFor(*game, [&] {
            return !board->isWorking && !board->isWorkingLastWeek && board->isWorkingCountDown;
        })) << Log();
        game->Step();
        return *board;
    }

    // Claims the prize with the panel's button and waits for both posts.
    void Claim(LeaderboardMenuController& board) {
        ASSERT_TRUE(TapObject(*game, "GivePlayerWinningsButton"));
        ASSERT_TRUE(WaitFor(*game, [&] { return !board.winnigsPanel->activeSelf(); })) << Log();
    }

    // Waits until no credit waits for the server's word.
    bool LedgerSettles() {
        return WaitFor(*game, [] {
            return IAPManager::instance && IAPManager::instance->ledger().entries().empty();
        });
    }

    std::string LastWeek() {
        auto request = online::WebApi(game->engine())
                           .Post(server.baseUrl(), "leaderboard_one.php",
                                 {{"player_id", PlayerId()}}, PlayerId());
        EXPECT_TRUE(WaitFor(*game, [&] { return request->isDone(); }));
        return request->getText();
    }

    PlayerData& player() { return *PlayerData::instance; }
    // What the OSUSU PRO prize changes: super sandals, groundnut peels, cowries, ASA.
    static std::vector<int> PrizeCounts(const online::RecordValues& record) {
        return {record.count(ItemKind::SuperSandals), record.count(ItemKind::GroundnutPeel),
                record.count(ItemKind::Cowrie), record.count(ItemKind::Asa)};
    }
    std::vector<int> Profile() { return PrizeCounts(online::RecordValues::FromProfile(player())); }
    std::vector<int> Stored() { return PrizeCounts(StoredRecord()); }

    const std::vector<int> NOTHING{0, 0, 0, 0};
    const std::vector<int> OSUSU_PRO{2, 2, 2, 5000};
};

TEST_F(PrizeSession, QuittingBeforeAnySaveKeepsThePrizeOwedAndItIsSavedOnceOnTheNextLaunch) {
    Launch();
    ReachMenu(false);
    LeaderboardMenuController& first = OpenTopRunners();
    ASSERT_TRUE(first.winnigsPanel->activeSelf());
    EXPECT_EQ(first.winningsTitle->text, "OSUSU PRO");
    EXPECT_EQ(Profile(), OSUSU_PRO);
    EXPECT_EQ(Stored(), NOTHING) << "nothing has been saved yet";

    // The player quits with the panel up: no record post carried the prize.
    Launch();
    ReachMenu(false);
    ASSERT_TRUE(LedgerSettles()) << Log();
    EXPECT_TRUE(game->Logged("never reached the server: credited again")) << Log();
    EXPECT_EQ(Profile(), OSUSU_PRO);
    EXPECT_EQ(Stored(), OSUSU_PRO) << "the prize owed was credited again and saved";

    LeaderboardMenuController& second = OpenTopRunners();
    ASSERT_TRUE(second.winnigsPanel->activeSelf()) << "the claim is still to be made";
    EXPECT_EQ(Profile(), OSUSU_PRO) << "a saved prize is not credited again";
    Claim(second);
    EXPECT_EQ(Stored(), OSUSU_PRO);
    EXPECT_NE(LastWeek().find(":300:" + PlayerId() + ":1"), std::string::npos) << LastWeek();

    Launch();
    ReachMenu(false);
    LeaderboardMenuController& third = OpenTopRunners();
    EXPECT_FALSE(third.winnigsPanel->activeSelf());
    EXPECT_EQ(Profile(), OSUSU_PRO);
    EXPECT_EQ(Stored(), OSUSU_PRO);
}

TEST_F(PrizeSession, APrizeSavedByAnotherScreenIsNotCreditedAgainAfterARestart) {
    Launch();
    ReachMenu(false);
    ASSERT_TRUE(OpenTopRunners().winnigsPanel->activeSelf());
    ASSERT_TRUE(TapObject(*game, "MainMenuTabButton"));
    // PLAY saves the record, prize and all, before the run; the player quits during the run.
    Play();
    ASSERT_TRUE(LedgerSettles()) << Log();
    EXPECT_EQ(Stored(), OSUSU_PRO);

    Launch();
    ReachMenu(false);
    ASSERT_TRUE(LedgerSettles());
    EXPECT_FALSE(game->Logged("credited again")) << Log();
    LeaderboardMenuController& board = OpenTopRunners();
    ASSERT_TRUE(board.winnigsPanel->activeSelf()) << "the claim is still to be made";
    EXPECT_EQ(Profile(), OSUSU_PRO);
    Claim(board);
    EXPECT_EQ(Stored(), OSUSU_PRO);
    EXPECT_NE(LastWeek().find(":300:" + PlayerId() + ":1"), std::string::npos) << LastWeek();
}

}  // namespace
