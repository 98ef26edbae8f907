/*
 * Tests the leaderboard page at three depths. CannedBoard feeds it fixed replies and a fixed
 * clock, to check rows, places, countdown and scrolling; LastWeekPrize plays a week on a real
 * server and then moves the server's clock on, to check that a prize is credited and claimed once;
 * a last group sets a single tile by hand. RegisterBoard makes the page a scene that can be loaded
 * repeatedly, and RowsOf turns a list's tiles into plain values that compare and print.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "content/MenuPages.h"
#include "content/ui/ScrollList.h"
#include "content/ui/UiKit.h"
#include "economy/IAPManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "frontend/CounterWidgets.h"
#include "online/LeaderboardListTile.h"
#include "online/LeaderboardMenuController.h"
#include "online/PlayerRecord.h"
#include "platform/Services.h"
#include "support/CannedWebClient.h"

namespace {

using Board = LeaderboardMenuController;

// The leaderboard page on a canvas of its own, as a scene that can be left and opened again.
void RegisterBoard(engine::Engine& engine, const std::function<void(Board&)>& tune = {}) {
    // tune is captured by value because the builder runs at each load, long after RegisterBoard
    // has returned.
    engine.scenes().Register("Board", [tune](engine::Engine& e) {
        engine::GameObject& canvas = uikit::Canvas(e, "Canvas");
        BuildLeaderboardPage(e, canvas, CounterWidgets{});
        // Runs once the page is built but before a frame is stepped, so a replaced clock is in
        // place before the countdown first reads it.
        if (tune) tune(*e.FindObjectOfType<Board>());
    });
}

// What one tile shows, as plain strings, so that whole lists can be compared with a single
// EXPECT_EQ.
struct Row {
    std::string kind;  // the template's name without "LeaderboardTileTemplate"
    std::string name, score, rank, reward;
    bool operator==(const Row&) const = default;
};

// gtest uses this to print rows that differ. It has to stay in Row's namespace to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.kind << " " << row.name << " '" << row.score << "' #" << row.rank << " "
               << row.reward;
}

// Rows come in child order, which is the order on screen, and hidden children are included.
std::vector<Row> RowsOf(const engine::Ref<engine::GameObject>& list) {
    std::vector<Row> rows;
    for (engine::Transform* child : list->transform().children()) {
        auto* tile = child->gameObject().GetComponent<LeaderboardListTile>();
        std::string kind = child->gameObject().name();
        // "LeaderboardTileTemplateGold(Clone)" becomes "Gold(Clone)" here and "Gold" on the next
        // line. A child with a name shorter than the prefix makes substr throw std::out_of_range.
        kind = kind.substr(std::string("LeaderboardTileTemplate").size());
        kind = kind.substr(0, kind.find("(Clone)"));
        // Templates need not have every text; a missing one reads as "", just like an empty one.
        auto text = [](const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); };
        rows.push_back({kind, text(tile->userNameText), text(tile->userScoreText),
                        text(tile->userRankText), text(tile->rewardText)});
    }
    return rows;
}

// The page against canned replies (this week, last week, the week's start), in that order.
class CannedBoard : public ::testing::Test {
  protected:
    // The replies are queued in the order in which the page asks for them. A test that needs a
    // particular player builds its PlayerData before calling this; the one added here does not
    // take its place.
    void Open(const std::string& thisWeek, const std::string& lastWeek,
              const std::string& weekStart = "12-21-2026/00:00:00") {
        auto client = std::make_unique<testsupport::CannedWebClient>();
        client->Reply(200, thisWeek);
        client->Reply(200, lastWeek);
        client->Reply(200, weekStart);
        // Kept so that tests can read the sent requests after the engine has taken ownership of
        // the client.
        web = client.get();
        harness.engine().SetWebClient(std::move(client));
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
        RegisterBoard(harness.engine(), [](Board& board) { board.utcNow = [] { return NOW; }; });
        ASSERT_TRUE(harness.Load("Board"));
        harness.Step(2);
    }
    Board& board() { return *harness.engine().FindObjectOfType<Board>(); }
    PlayerData& player() { return *PlayerData::instance; }

    // 2026-12-21 00:00:00 UTC plus 4 days, 23 hours and 51 minutes: 2D 0H 9M before the week ends.
    static constexpr std::int64_t NOW = 1797811200 + 4 * 86400 + 23 * 3600 + 51 * 60;

    engine::SceneHarness harness;
    testsupport::CannedWebClient* web = nullptr;
};

// A score of 3 this week raises a best of 0 to 3 but leaves a best of 50 alone.
TEST_F(CannedBoard, ThisWeekGivesTheMedalsAndThePlayersPlaceWithoutLoweringTheBest) {
    struct Case {
        int bestBefore;
        int bestAfter;
    };
    for (Case c : {Case{0, 3}, Case{50, 50}}) {
        SCOPED_TRACE(c.bestBefore);
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
        // This week's rows hold only a name and a score, so the player is found by username: "c"
        // is the third row, which gives "#3 OF 3".
        PlayerData::instance->setUsername("c");
        PlayerData::instance->setHighScore(c.bestBefore);
        Open("Success;a:10;b:7;c:3", "");
        EXPECT_EQ(RowsOf(board().thisWeekList),
                  (std::vector<Row>{{"Gold", "a", "SCORE 10", "", ""},
                                    {"Silver", "b", "SCORE 7", "", ""},
                                    {"Bronze", "c", "SCORE 3", "", ""}}));
        EXPECT_EQ(board().textPlayerRank->text, "#3 OF 3");
        EXPECT_EQ(player().getPlayerRank(), 3);
        EXPECT_EQ(player().getHighScore(), c.bestAfter);
        // Compares just the part after the last slash, so the base URL does not matter. The first
        // request is the one for this week's list.
        EXPECT_EQ(web->sent()[0].url.substr(web->sent()[0].url.rfind('/') + 1),
                  "leaderboard_two.php");
        EXPECT_TRUE(harness.Logged("Success;a:10;b:7;c:3DONE IN FINISH FUNCTION"));
    }
}

// Places 1 to 3 use the medal rows, 4 to 6 the reward rows and the rest the normal rows. Indexes
// start at 0, so rows[5] is place 6, the last with a reward, and rows[6] is place 7.
TEST_F(CannedBoard, NineRunnersUseTheRewardRowsThenTheNormalRows) {
    Open("Success;r1:90;r2:80;r3:70;r4:60;r5:50;r6:40;r7:30;r8:20;r9:10", "");
    auto rows = RowsOf(board().thisWeekList);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[3], (Row{"Reward", "r4", "SCORE 60", "4", "35000"}));
    EXPECT_EQ(rows[4], (Row{"Reward", "r5", "SCORE 50", "5", "20000"}));
    EXPECT_EQ(rows[5], (Row{"Reward", "r6", "SCORE 40", "6", "7500"}));
    EXPECT_EQ(rows[6], (Row{"Normal", "r7", "SCORE 30", "7", ""}));
    EXPECT_EQ(rows[8], (Row{"Normal", "r9", "SCORE 10", "9", ""}));
    EXPECT_EQ(board().textPlayerRank->text, "NOT RANKED YET") << "the player is not in the list";
}

TEST_F(CannedBoard, EmptyListsHaveNoRowsAndSaySo) {
    // "Success" with nothing after it is a list of no players, and last week's reply is a wholly
    // empty body; both have to give zero rows.
    Open("Success", "");
    EXPECT_TRUE(RowsOf(board().thisWeekList).empty());
    EXPECT_TRUE(RowsOf(board().lastWeekList).empty()) << "an empty last week is no blank gold row";
    EXPECT_EQ(board().lastWeekStatusText->text, Board::EMPTY_TEXT);
    // An empty list is an answer and not a failure, so there is nothing to retry.
    EXPECT_FALSE(board().lastWeekRetryButton->gameObject().activeSelf());
    EXPECT_TRUE(harness.Logged("Length of players: 0"));
}

TEST_F(CannedBoard, CountdownShowsDaysHoursAndMinutesLeft) {
    Open("Success", "");
    // NOW lies 431460 seconds into a week of 604800, which leaves 173340: two days (172800) and
    // 540 seconds, or 9 minutes.
    EXPECT_EQ(board().timeThisWeek->text, "2D 0H 9M");
    EXPECT_EQ(board().timeLastWeek->text, "2D 0H 9M");
    // The 59 spare seconds are dropped and not rounded up, so the text says 5M and not 6M.
    EXPECT_EQ(Board::CountdownText(3 * 86400 + 4 * 3600 + 5 * 60 + 59), "3D 4H 5M");
    EXPECT_EQ(Board::CountdownText(-30), "0D 0H 0M")
        << "past the end it waits at zero for the next week";
}

TEST_F(CannedBoard, UnreadableWeekStartLeavesTheCountdownAndOffersARetry) {
    // "soon" cannot be read as a date like "12-21-2026/00:00:00", so the placeholder stays and no
    // countdown starts from a wrong week.
    Open("Success", "", "soon");
    EXPECT_EQ(board().timeThisWeek->text, "--D --H --M");
    EXPECT_TRUE(board().timeRetryButton->gameObject().activeSelf());
}

TEST_F(CannedBoard, AThirdPlaceOfLastWeekWithItsFlagTakenShowsRowsOnly) {
    harness.Build(
        [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
    PlayerData::instance->setPlayerId("me");
    // Last week's rows are name, score, player id and reward flag. "me" is third and would win a
    // prize, but its flag is already 1, so neither the panel nor the credit may appear.
    Open("Success", "a:10:pa:0;b:7:pb:0;c:3:me:1;d:1:pd:0");
    EXPECT_EQ(RowsOf(board().lastWeekList).size(), 4u);
    EXPECT_FALSE(board().winnigsPanel->activeSelf());
    EXPECT_EQ(player().getNoOfAsa(), 0);
}

// A week really played on a real server: the players run last week (the server's clock a week
// back), then the server's clock comes to this week.
class LastWeekPrize : public OnlineFixture {
  protected:
    void SetUp() override {
        // -604800 seconds is seven days back. The server has to run with this offset before the
        // players join, so that their scores fall into the week that later counts as last week.
        server.Restart({"--clock-offset", "-604800"});
        OnlineFixture::SetUp();
        // The prize is kept in the ledger of the manager that keeps paid packs.
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("IAPManager").AddComponent<IAPManager>(); });
        RegisterBoard(harness.engine());
        // The scores 900, 600, 300 and 100 put "me" third, the place with the bronze prize, and
        // leave one player below without a medal.
        Join("pa", "Ama", 900);
        Join("pb", "Bisi", 600);
        Join("me", "Chidi", 300);
        Join("pd", "Dayo", 100);
        // Joining makes records on the server; the local player still has to be told which of the
        // four it is.
        player().setPlayerId("me");
        player().setUsername("Chidi");
        player().setPlayerLoginType("google_play_games");
        // Without the offset the server is back in the present week. The records survive the
        // restart, and their scores now belong to last week.
        ASSERT_TRUE(server.Restart({}));
    }

    // A new player who ran `score` in the server's current week.
    void Join(const std::string& id, const std::string& name, int score) {
        // The record is created, and its reply judged, before the score is posted under the same
        // id. Each step asserts, so a setup that went wrong is reported here and not as a missing
        // prize.
        online::RecordValues record{
            .playerId = id, .username = name, .playerLoginType = "google_play_games"};
        auto created = Api().PostCreate(server.baseUrl(), record.Form(), id);
        ASSERT_TRUE(Await(created));
        Api().Judge(*created);
        auto scored = Api().Post(server.baseUrl(), "highscore_update_fetch_two.php",
                                 {{"player_id", id},
                                  {"username", name},
                                  {"player_login_type", "google_play_games"},
                                  {"player_has_gotten_reward", "0"},
                                  {"high_score", std::to_string(score)}},
                                 id);
        ASSERT_TRUE(Await(scored));
        ASSERT_EQ(scored->getText(), "Success");
    }

    // Loads the scene anew and returns that load's Board, so a reference from an earlier visit
    // should not be used afterwards.
    Board& Visit() {
        EXPECT_TRUE(harness.Load("Board"));
        Board& board = *harness.engine().FindObjectOfType<Board>();
        // The page has settled when both lists are done and the countdown either runs or has an
        // error. isWorkingCountDown is read the other way round from the two list flags: true
        // means that the countdown is going.
        EXPECT_TRUE(testsupport::WaitFor(harness, [&] {
            return !board.isWorking && !board.isWorkingLastWeek &&
                   (board.isWorkingCountDown || !board.errorMessageCountDown.empty());
        }));
        return board;
    }

    // A claim updates both the high score and the player data, so both flags must clear. True
    // means that the claim has ended, not that it succeeded; the failed claim below waits here
    // too.
    bool Claimed(Board& board) {
        return testsupport::WaitFor(harness,
                                    [&] { return !board.isWorkingHighScore && !board.isWorkingU; });
    }

    // Asks the server directly and not through the page, so the reward flag in the text is the
    // stored one.
    std::string LastWeekList() {
        auto request =
            Api().Post(server.baseUrl(), "leaderboard_one.php", {{"player_id", "me"}}, "me");
        EXPECT_TRUE(Await(request));
        return request->getText();
    }
};

TEST_F(LastWeekPrize, IsCreditedOnceAcrossVisitsAndClaimedOnce) {
    Board& first = Visit();
    ASSERT_TRUE(first.winnigsPanel->activeSelf());
    EXPECT_EQ(first.winningsTitle->text, "OSUSU PRO");
    EXPECT_TRUE(first.osusuBronze->activeSelf());
    EXPECT_FALSE(first.osusuGold->activeSelf());
    EXPECT_EQ(first.highScoreForUpdate, 300);
    // Reads the player afresh at each call, in the order super sandals, groundnut peel, cowries,
    // ASA.
    auto credited = [&] {
        return std::vector<int>{player().getNoOfSuperSandals(), player().getNoOfGroundnutPeel(),
                                player().getNoOfCowrie(), player().getNoOfAsa()};
    };
    EXPECT_EQ(credited(), (std::vector<int>{2, 2, 2, 5000}));

    // Leaving before the claim and coming back shows the prize again but adds nothing more.
    Board& second = Visit();
    // The server's flag is still 0 without a claim, so the panel opens again; the unchanged counts
    // show that the credit does not depend on that flag alone.
    ASSERT_TRUE(second.winnigsPanel->activeSelf());
    EXPECT_EQ(credited(), (std::vector<int>{2, 2, 2, 5000}));

    ASSERT_TRUE(second.GivePlayerWinningsButton->Click());
    ASSERT_TRUE(Claimed(second));
    harness.Step();
    EXPECT_FALSE(second.winnigsPanel->activeSelf());
    EXPECT_TRUE(harness.Logged("Highscore updated"));
    EXPECT_TRUE(harness.Logged("DONE IN UPDATE PLAYER DATA FUNCTION"));
    EXPECT_EQ(credited(), (std::vector<int>{2, 2, 2, 5000}))
        << "the stored record carries the prize";
    // The trailing 1 is the reward flag, now set on the server for third place.
    EXPECT_NE(LastWeekList().find("Chidi:300:me:1"), std::string::npos);

    Board& third = Visit();
    // With the flag stored, a new visit finds nothing left to claim.
    EXPECT_FALSE(third.winnigsPanel->activeSelf());
    EXPECT_EQ(credited(), (std::vector<int>{2, 2, 2, 5000}));
}

TEST_F(LastWeekPrize, AFailedClaimLeavesAWayToTryAgainOrClose) {
    Board& board = Visit();
    ASSERT_TRUE(board.winnigsPanel->activeSelf());
    // Stopped only after the lists have arrived and the prize is showing, so it is the claim alone
    // that fails.
    server.Stop();
    ASSERT_TRUE(board.GivePlayerWinningsButton->Click());
    ASSERT_TRUE(Claimed(board));
    harness.Step();
    EXPECT_TRUE(board.winnigsPanel->activeSelf());
    EXPECT_EQ(board.winningsMessage->text, Board::CLAIM_FAILED_TEXT);
    EXPECT_TRUE(board.closeWinningsButton->gameObject().activeSelf());
    // The button has to be usable again after a failure, or the second click below would do
    // nothing.
    EXPECT_TRUE(board.GivePlayerWinningsButton->interactable());

    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(board.GivePlayerWinningsButton->Click());
    ASSERT_TRUE(Claimed(board));
    harness.Step();
    EXPECT_FALSE(board.winnigsPanel->activeSelf());
    // Two clicks on the claim button still leave 5000 and not 10000: trying again repeats the
    // claim, not the credit.
    EXPECT_EQ(player().getNoOfAsa(), 5000);
    EXPECT_NE(LastWeekList().find("Chidi:300:me:1"), std::string::npos);
}

TEST_F(LastWeekPrize, FailedListsSayWhyAndRetryFillsThem) {
    // Stopped before the page opens, so the lists and the week's start all fail; Visit still
    // returns, because an error also counts as settled.
    server.Stop();
    Board& board = Visit();
    EXPECT_EQ(board.thisWeekStatusText->text, Board::FAILED_TEXT);
    EXPECT_TRUE(board.lastWeekRetryButton->gameObject().activeSelf());
    EXPECT_EQ(player().getNoOfAsa(), 0) << "no week is known, so nothing is credited";

    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(board.thisWeekRetryButton->Click()) << "one retry asks again for whatever failed";
    // The prize panel needs last week's list, so its opening shows that the button of this week's
    // list asked for the other one as well.
    ASSERT_TRUE(testsupport::WaitFor(harness, [&] { return board.winnigsPanel->activeSelf(); }));
    EXPECT_EQ(RowsOf(board.lastWeekList).size(), 4u);
    EXPECT_FALSE(board.lastWeekRetryButton->gameObject().activeSelf());
    EXPECT_EQ(player().getNoOfAsa(), 5000);
}

}  // namespace

namespace {

// Uses one tile without the page or a server, with all its optional parts present, so each part
// can be checked for being shown or hidden.
TEST(LeaderboardListTileCash, MedalsAndCashLabelsGoToTheFirstThreePlaces) {
    engine::SceneHarness harness;
    LeaderboardListTile* tile = nullptr;
    harness.Build([&](engine::Engine& e) {
        engine::GameObject& canvas = uikit::Canvas(e, "Canvas");
        engine::GameObject& row =
            uikit::Panel(canvas, "Row", uikit::Place::Centered({0, 0}, {800, 120}), {1, 1, 1, 1});
        tile = &row.AddComponent<LeaderboardListTile>();
        tile->userNameText = &uikit::Label(row, "Name", "", uikit::Place::Fill(), 40);
        tile->userScoreText = &uikit::Label(row, "Score", "", uikit::Place::Fill(), 40);
        // Starts as "kept", which no case expects, so a first place that failed to write its prize
        // would be noticed.
        tile->prizeMoneyText = &uikit::Label(row, "Prize", "kept", uikit::Place::Fill(), 40);
        tile->userRankText = &uikit::Label(row, "Rank", "", uikit::Place::Fill(), 40);
        tile->goldMedal = &uikit::Panel(row, "Gold", uikit::Place::Fill(), {1, 1, 1, 1});
        tile->silverMedal = &uikit::Panel(row, "Silver", uikit::Place::Fill(), {1, 1, 1, 1});
        tile->bronzeMedal = &uikit::Panel(row, "Bronze", uikit::Place::Fill(), {1, 1, 1, 1});
    });
    struct Case {
        int rank;
        bool gold, silver, bronze, rankShown;
        const char* prize;
    };
    // The order matters because all cases share one tile. Rank 8 writes no prize, so it still
    // shows the "N5,000" left by rank 3, and the medal of the case before has to be switched off
    // each time.
    for (Case c : {Case{1, true, false, false, false, "N15,000"},
                   Case{2, false, true, false, false, "N10,000"},
                   Case{3, false, false, true, false, "N5,000"},
                   Case{8, false, false, false, true, "N5,000"}}) {
        SCOPED_TRACE(c.rank);
        // The third argument appears in none of the expected texts: the rank label for place 8 is
        // made from the number.
        tile->SetUI("Ada", "77", "ignored", c.rank);
        EXPECT_EQ(tile->userNameText->text, "Ada");
        EXPECT_EQ(tile->userScoreText->text, "SCORE 77");
        EXPECT_EQ(tile->goldMedal->activeSelf(), c.gold);
        EXPECT_EQ(tile->silverMedal->activeSelf(), c.silver);
        EXPECT_EQ(tile->bronzeMedal->activeSelf(), c.bronze);
        EXPECT_EQ(tile->userRankText->gameObject().activeSelf(), c.rankShown);
        EXPECT_EQ(tile->prizeMoneyText->text, c.prize)
            << "a lower place keeps the prize text it had";
        if (c.rankShown) EXPECT_EQ(tile->userRankText->text, "8");
    }
}

TEST_F(CannedBoard, ALongListScrollsAndShowsOnlyTheRowsInsideIt) {
    // Forty runners with scores from 999 down to 960, already in order, so a row's position in the
    // list is also its place.
    std::string reply = "Success";
    for (int i = 1; i <= 40; ++i)
        reply += ";r" + std::to_string(i) + ":" + std::to_string(1000 - i);
    Open(reply, "");
    // Counts hidden rows too, so the numbers are places in the whole list: rows outside the view
    // are switched off but remain children.
    auto visible = [&] {
        std::vector<int> ranks;
        int rank = 1;
        for (engine::Transform* row : board().thisWeekList->transform().children()) {
            if (row->gameObject().activeSelf()) ranks.push_back(rank);
            ++rank;
        }
        return ranks;
    };
    std::vector<int> first = visible();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 1);
    EXPECT_LT(first.back(), 40) << "rows below the list's foot are hidden";

    // A finger dragged up over the list brings later rows up.
    auto* viewport =
        board().thisWeekList->transform().parent()->gameObject().GetComponent<engine::Widget>();
    glm::vec2 middle = viewport->ScreenRect().center();
    // A larger y is further up the screen, so this drags the content upwards.
    harness.input().Swipe(middle, middle + glm::vec2(0, 450), 6);
    harness.Step(8);
    EXPECT_GT(visible().front(), 1);

    auto& scroll = *board().thisWeekList->GetComponent<uikit::ScrollList>();
    // Far more than the list's length, so the scroll has to stop at the end by itself. The same
    // distance back must then show exactly the rows seen at first.
    scroll.ScrollBy(100000.0f);
    harness.Step();
    std::vector<int> last = visible();
    EXPECT_EQ(last.back(), 40) << "dragged to its end, the list shows its last row";
    EXPECT_GT(last.front(), 1);
    EXPECT_EQ(last.size(), first.size());
    scroll.ScrollBy(-100000.0f);
    harness.Step();
    EXPECT_EQ(visible(), first);
}

}  // namespace
