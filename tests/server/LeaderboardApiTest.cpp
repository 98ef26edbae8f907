/*
 * Tests the weekly leaderboard over HTTP: posting scores, reading this week's and last week's
 * lists, claiming a prize and asking for the time. The server's clock is set by the tests, so a
 * week passes by advancing it, and this week's list then becomes last week's. Players must join
 * before they score, because the fixture keeps the secret from joining and sends it with their
 * later requests. Each test runs once on SQLite and once on PostgreSQL.
 */
#include <fmt/format.h>

#include <map>
#include <thread>
#include <tuple>

#include "ServerTestSupport.h"

namespace dld::server::test {
namespace {

using namespace std::chrono;

class LeaderboardApiTest : public BackendTest {
  protected:
    // Creates a player and returns its secret.
    std::string Join(const std::string& id, const std::string& name) {
        auto secret = CreatePlayer(client(), NewRecord(id, name));
        secrets[id] = secret;
        return secret;
    }

    // The "0" is the reward flag of an ordinary score. Claim sends "1" to the other endpoint.
    HttpReply Score(const std::string& id, const std::string& name, int score) {
        return client().Post("highscore_update_fetch_two.php",
                             ScoreBody(id, name, "0", std::to_string(score)), secrets[id]);
    }

    HttpReply Claim(const std::string& id, int score) {
        // The id is sent as the name too. A claim does not rename the entry: after Claim("pb", 5)
        // the list still reads "b:5:pb:1".
        return client().Post("highscore_update_fetch_one.php",
                             ScoreBody(id, id, "1", std::to_string(score)), secrets[id]);
    }

    std::string ThisWeek(const std::string& id = "") {
        // Without an id the list is asked for with an empty id and no secret.
        auto reply =
            client().Post("leaderboard_two.php", ListBody(id), id.empty() ? "" : secrets[id]);
        // The status is checked here, so callers can compare the text alone.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.body;
    }

    std::string LastWeek(const std::string& id = "") {
        auto reply =
            client().Post("leaderboard_one.php", ListBody(id), id.empty() ? "" : secrets[id]);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.body;
    }

    // Seven whole days keep the weekday and the time of day, so the clock lands at the same point
    // of the following week.
    void NextWeek() { server->clock.Advance(days{7}); }

    std::map<std::string, std::string> secrets;
};

TEST_P(LeaderboardApiTest, ThisWeekKeepsEachPlayersBestInRankOrder) {
    Join("pa", "a");
    Join("pb", "b");
    Join("pc", "c");
    EXPECT_EQ(ThisWeek(), "Success");
    // The last two posts are lower than the players' earlier ones. They are answered "Success" all
    // the same, but 7 and 3 stay.
    for (auto [id, name, score] : std::vector<std::tuple<std::string, std::string, int>>{
             {"pa", "a", 10}, {"pb", "b", 7}, {"pc", "c", 3}, {"pb", "b", 5}, {"pc", "c", 1}}) {
        auto reply = Score(id, name, score);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "Success");
    }
    EXPECT_EQ(ThisWeek("pc"), "Success;a:10;b:7;c:3");
    // The list was read just before, so a cached copy without this score may exist. It must not be
    // served now.
    ASSERT_EQ(Score("pc", "c", 12).status, 200);
    EXPECT_EQ(ThisWeek("pa"), "Success;c:12;a:10;b:7")
        << "a new best shows at once despite the cache";
}

TEST_P(LeaderboardApiTest, TiesRankTheEarlierScoreFirst) {
    Join("early", "early");
    Join("late", "late");
    Join("first-id", "first-id");
    // Late posts first, but only 0. What counts is when the 50 was reached: early at 5 s, the
    // other two at 10 s. Those two also tie in time and are ordered alphabetically, although late
    // posted before first-id.
    ASSERT_EQ(Score("late", "late", 0).status, 200);
    server->clock.Advance(seconds{5});
    ASSERT_EQ(Score("early", "early", 50).status, 200);
    server->clock.Advance(seconds{5});
    ASSERT_EQ(Score("late", "late", 50).status, 200);
    ASSERT_EQ(Score("first-id", "first-id", 50).status, 200);
    EXPECT_EQ(ThisWeek(), "Success;early:50;first-id:50;late:50");
}

TEST_P(LeaderboardApiTest, ListsHoldAtMostTheConfiguredNumberOfEntries) {
    // Replaces the fixture's server with one whose lists hold 3 entries. Of the scores 10 to 50,
    // those of p1 and p2 drop out, this week and also when the week has become the last one.
    StartServer({3, milliseconds{1000}});
    for (int i = 1; i <= 5; ++i) {
        auto id = "p" + std::to_string(i);
        Join(id, id);
        ASSERT_EQ(Score(id, id, i * 10).status, 200);
    }
    EXPECT_EQ(ThisWeek(), "Success;p5:50;p4:40;p3:30");
    NextWeek();
    EXPECT_EQ(LastWeek(), "p5:50:p5:0;p4:40:p4:0;p3:30:p3:0");
}

TEST_P(LeaderboardApiTest, LastWeeksListCarriesIdsAndTheClaimFlag) {
    Join("pa", "a");
    Join("pb", "b");
    ASSERT_EQ(Score("pa", "a", 10).status, 200);
    ASSERT_EQ(Score("pb", "b", 5).status, 200);
    // Last week's list has no leading "Success", so an empty one is an empty body.
    EXPECT_EQ(LastWeek(), "") << "nothing last week yet";

    NextWeek();
    EXPECT_EQ(ThisWeek(), "Success") << "a new week starts empty";
    EXPECT_EQ(LastWeek("pa"), "a:10:pa:0;b:5:pb:0");

    auto claim = Claim("pb", 5);
    EXPECT_EQ(claim.status, 200);
    EXPECT_EQ(claim.body, "Success");
    EXPECT_EQ(LastWeek("pb"), "a:10:pa:0;b:5:pb:1");
    EXPECT_EQ(Claim("pb", 5).body, "Success") << "claiming twice is harmless";

    NextWeek();
    EXPECT_EQ(LastWeek(), "") << "two weeks on, the old list is gone";
}

TEST_P(LeaderboardApiTest, AClaimMustNameThePlayersOwnLastWeekScore) {
    Join("pa", "a");
    ASSERT_EQ(Score("pa", "a", 10).status, 200);
    // The score is right but its week is not over, which is a conflict with the stored state (409)
    // and not a malformed request.
    auto tooEarly = Claim("pa", 10);
    EXPECT_EQ(tooEarly.status, 409) << "this week's score is no prize yet";
    EXPECT_FALSE(LooksAccepted(tooEarly.body));

    NextWeek();
    auto wrongScore = Claim("pa", 11);
    EXPECT_EQ(wrongScore.status, 409);
    EXPECT_FALSE(LooksAccepted(wrongScore.body));
    EXPECT_EQ(LastWeek(), "a:10:pa:0");

    // The claim endpoint takes only reward flag 1. Sending 0 is an error in the form, hence 400
    // where a claim that does not match gets 409.
    auto notAClaim = client().Post("highscore_update_fetch_one.php",
                                   ScoreBody("pa", "a", "0", "10"), secrets["pa"]);
    EXPECT_EQ(notAClaim.status, 400);
    EXPECT_EQ(LastWeek(), "a:10:pa:0");
}

TEST_P(LeaderboardApiTest, OnlyLastWeeksFirstSixMayClaimAPrize) {
    for (int rank = 1; rank <= 9; ++rank) {
        auto id = fmt::format("r{}", rank);
        Join(id, id);
        // r1 gets 99 and r9 gets 91, so the number in each id is also its rank.
        ASSERT_EQ(Score(id, id, 100 - rank).status, 200);
    }
    NextWeek();
    for (int rank : {7, 8, 9}) {
        auto refused = Claim(fmt::format("r{}", rank), 100 - rank);
        EXPECT_EQ(refused.status, 409) << "rank " << rank;
        EXPECT_FALSE(LooksAccepted(refused.body)) << refused.body;
    }
    // Ranks 1 and 6 are the two ends of the range that may claim, and 7 above is the first one
    // outside it.
    for (int rank : {1, 6}) {
        EXPECT_EQ(Claim(fmt::format("r{}", rank), 100 - rank).body, "Success") << "rank " << rank;
    }
    // Entries come in rank order with nothing before them, so rank n is at index n - 1. The
    // refused claims must have left their flags at 0.
    auto flags = Split(LastWeek(), ';');
    ASSERT_EQ(flags.size(), 9u);
    for (int rank = 1; rank <= 9; ++rank) {
        bool taken = rank == 1 || rank == 6;
        EXPECT_TRUE(flags[rank - 1].ends_with(taken ? ":1" : ":0")) << flags[rank - 1];
    }
}

TEST_P(LeaderboardApiTest, ClaimsSentAtOnceAllSucceedAndTakeThePrizeOnce) {
    Join("pa", "a");
    ASSERT_EQ(Score("pa", "a", 10).status, 200);
    NextWeek();
    constexpr int CLAIMS = 8;
    // Sized in advance so that each thread writes only its own element and the vector never grows
    // while they run.
    std::vector<HttpReply> replies(CLAIMS);
    std::vector<std::thread> games;
    for (int i = 0; i < CLAIMS; ++i) {
        games.emplace_back([&, i] { replies[i] = Claim("pa", 10); });
    }
    for (auto& game : games) {
        game.join();
    }
    // Whichever claim comes first sets the flag, and the others must find it set and still answer
    // "Success".
    for (const auto& reply : replies) {
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "Success");
    }
    EXPECT_EQ(LastWeek(), "a:10:pa:1");
}

TEST_P(LeaderboardApiTest, ScorePostsAreCheckedLikeRecords) {
    Join("pa", "a");
    ASSERT_EQ(Score("pa", "a", 10).status, 200);
    struct Case {
        const char* what;
        std::string body;
    };
    // Each row breaks one rule. Most carry a score of 50, which would replace the stored 10 in the
    // list read at the end if the post were accepted. 2147483648 is one above the largest 32-bit
    // value.
    std::vector<Case> cases{
        {"negative score", ScoreBody("pa", "a", "0", "-1")},
        {"score above 32 bits", ScoreBody("pa", "a", "0", "2147483648")},
        {"score not decimal", ScoreBody("pa", "a", "0", "1e3")},
        {"reward flag not 0 or 1", ScoreBody("pa", "a", "2", "50")},
        {"missing score", "player_id=pa&username=a&player_login_type=x&player_has_gotten_reward=0"},
        {"keys out of order",
         "player_id=pa&player_login_type=x&username=a&player_has_gotten_reward=0&high_score=50"},
        {"extra key", ScoreBody("pa", "a", "0", "50") + "&more=1"},
    };
    for (const auto& c : cases) {
        auto reply = client().Post("highscore_update_fetch_two.php", c.body, secrets["pa"]);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_FALSE(LooksAccepted(reply.body)) << c.what;
    }
    // A list form must hold exactly the key player_id. An empty body lacks it and is refused,
    // while the key with an empty value is accepted.
    for (const auto& body :
         {std::string("player_id=pa&x=1"), std::string("id=pa"), std::string("")}) {
        EXPECT_EQ(client().Post("leaderboard_two.php", body, secrets["pa"]).status, 400) << body;
    }
    EXPECT_EQ(ThisWeek(), "Success;a:10");
}

TEST_P(LeaderboardApiTest, ListsAnswerUnknownAndEmptyIdsWithoutASecret) {
    Join("pa", "a");
    ASSERT_EQ(Score("pa", "a", 10).status, 200);
    EXPECT_EQ(client().Post("leaderboard_two.php", ListBody("stranger")).body, "Success;a:10");
    EXPECT_EQ(client().Post("leaderboard_two.php", ListBody("")).body, "Success;a:10");
}

TEST_P(LeaderboardApiTest, WeeksFollowTheConfiguredStart) {
    // Weeks from Wednesday 13:00; "now" is Wednesday 13:14:15, so this week began 14 minutes ago.
    StartServer({}, WeekCalendar{2, hours{13}});
    Join("pa", "a");
    EXPECT_EQ(client().Get("fetch_countdown_date.php").body, "05-15-2024/13:00:00");
    // Set back to one second before the week's start, so the current week is still the one that
    // began on 8 May.
    server->clock.Set(sys_days{year{2024} / May / 15} + hours{12} + minutes{59} + seconds{59});
    ASSERT_EQ(Score("pa", "a", 10).status, 200);
    EXPECT_EQ(client().Get("fetch_countdown_date.php").body, "05-08-2024/13:00:00");
    // At 13:00:00 sharp the score posted a second ago belongs to last week.
    server->clock.Advance(seconds{1});
    EXPECT_EQ(ThisWeek(), "Success") << "the week's first second begins a new list";
    EXPECT_EQ(LastWeek(), "a:10:pa:0");
}

TEST_P(LeaderboardApiTest, TimeRepliesUseTheServerClockInUtc) {
    auto countdown = client().Get("fetch_countdown_date.php");
    EXPECT_EQ(countdown.status, 200);
    EXPECT_EQ(countdown.body, "05-13-2024/00:00:00") << "Monday 00:00 UTC of the current week";
    auto now = client().Get("daily_reward_timer.php");
    EXPECT_EQ(now.status, 200);
    EXPECT_EQ(now.body, "2024-05-15/13:14:15");

    // The week of this Sunday began on Monday 30 December, so the date falls in the previous year.
    // One second later it is Monday and a new week. The countdown puts the month first, the timer
    // the year.
    server->clock.Set(sys_days{year{2025} / January / 5} + hours{23} + minutes{59} +
                      seconds{59});  // a Sunday
    EXPECT_EQ(client().Get("fetch_countdown_date.php").body, "12-30-2024/00:00:00");
    EXPECT_EQ(client().Get("daily_reward_timer.php").body, "2025-01-05/23:59:59");
    server->clock.Advance(seconds{1});
    EXPECT_EQ(client().Get("fetch_countdown_date.php").body, "01-06-2025/00:00:00");
    EXPECT_EQ(client().Get("daily_reward_timer.php").body, "2025-01-06/00:00:00");
}

// BackendTest is parameterized, so none of its tests would run without this instantiation.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardApiTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace dld::server::test
