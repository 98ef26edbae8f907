/*
 * Checks, with no server involved, how a player's profile turns into the key and value form that
 * is sent, and how replies split by '|' are read back into it; leaderboard lists and time replies
 * are parsed here too. The profile tests share a fixture that builds a scene with one PlayerData
 * object, while the text-only parsers need no scene. Reply supplies the well-formed text, and the
 * malformed cases are cut or altered from it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/SceneHarness.h"
#include "foundation/ItemKinds.h"
#include "foundation/PlayerData.h"
#include "online/PlayerRecord.h"
#include "online/WebApiLists.h"

using online::RecordValues;

namespace {

// Builds 26 fields: the status and five fixed ones, eleven counts running 10 to 20, seven levels,
// then the environment and the player id. The levels are i % 6, so they read 0, 1, 2, 3, 4, 5, 0
// and the first and last are both 0. `tail` goes on after the player id and must bring its own
// '|'.
std::string Reply(const std::string& status, const std::string& tail = "") {
    std::string reply = status + "|Ada|google_play_games|900|7|2";
    for (int i = 0; i < 11; ++i) reply += "|" + std::to_string(10 + i);
    for (int i = 0; i < 7; ++i) reply += "|" + std::to_string(i % 6);
    return reply + "|1|player-7" + tail;
}

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
    }
    // Valid only once SetUp has built the scene that holds the PlayerData component.
    PlayerData& player() { return *PlayerData::instance; }
    engine::SceneHarness harness;
};

}  // namespace

TEST_F(ProfileTest, FormHasTheTwentyFiveKeysInOrderEvenWithAnEmptyName) {
    player().setPlayerId("p1");
    player().setUsername("");
    player().setNoOfAsa(-5);
    player().setNoOfCowrie(12);
    auto form = RecordValues::FromProfile(player()).Form();
    // Stops the test on a wrong size, because the fixed indexes below, up to 24, would otherwise
    // read past the end.
    ASSERT_EQ(form.size(), 25u);
    for (std::size_t i = 0; i < form.size(); ++i) EXPECT_EQ(form[i].key, online::RECORD_KEYS[i]);
    EXPECT_EQ(form[1].value, "");
    // A negative count is sent as it stands, neither clamped to 0 nor left out.
    EXPECT_EQ(form[6].value, "-5");
    EXPECT_EQ(form[13].key, "no_of_cowrie");
    EXPECT_EQ(form[13].value, "12");
    EXPECT_EQ(form[24].key, "current_environment");
}

TEST_F(ProfileTest, ReplyFillsTheProfileAndIgnoresFieldsAfterThePlayerId) {
    player().setPlayerId("sent-id");
    // The tail makes fields 27 to 29, which must neither fail the reply nor disturb the 26 before
    // them.
    ASSERT_TRUE(online::ApplyRecordReply(Reply("Success", "|secret|more|fields"), player()));
    EXPECT_EQ(player().getUsername(), "Ada");
    EXPECT_EQ(player().getHighScore(), 900);
    EXPECT_EQ(player().getPlayerRank(), 7);
    EXPECT_EQ(player().getSelectedRunner(), 2);
    EXPECT_EQ(player().getNoOfAsa(), 10);
    EXPECT_EQ(player().getNoOfPhoenixFeather(), 20);
    EXPECT_EQ(player().getUpgradeLevelSuperSandals(), 0);
    EXPECT_EQ(player().getUpgradeLevelPhoenixFeather(), 0);
    EXPECT_EQ(player().getUpgradeLevelDivineBroomstick(), 5);
    EXPECT_EQ(player().getCurrentEnvironment(), 1);
    EXPECT_EQ(player().getPlayerId(), "player-7") << "the reply's id wins over the one sent";
}

TEST_F(ProfileTest, MalformedRepliesApplyNothing) {
    player().setNoOfAsa(1000);
    std::string good = Reply("Success");
    std::string shortReply = good.substr(0, good.rfind('|'));  // 25 fields
    std::string notANumber = Reply("Success");
    // Searching with both bars hits the whole score field and no other digits; the five characters
    // "|900|" are swapped for a field that starts like a number but isn't one.
    notANumber.replace(notANumber.find("|900|"), 5, "|9x0|");
    std::string tooBig = Reply("Success");
    // 99999999999 is all digits but beyond a 32-bit int, so it has to be refused rather than
    // wrapped or cut.
    tooBig.replace(tooBig.find("|900|"), 5, "|99999999999|");
    for (const std::string& bad :
         {shortReply, notANumber, tooBig, std::string("Forbidden"), std::string()}) {
        // The name stands before the broken score in the reply, so code that stored fields while
        // still parsing would leave "Ada" behind. A good reply would also turn the 1000 into 10.
        // Both staying put shows that the whole reply is checked before any of it is applied.
        EXPECT_FALSE(online::ApplyRecordReply(bad, player())) << bad;
        EXPECT_EQ(player().getNoOfAsa(), 1000) << bad;
        EXPECT_EQ(player().getUsername(), "") << bad;
    }
}

TEST(ReplyText, StatusWordsAndTheSecretField) {
    // The status is matched by how the reply begins, so "Successful" passes, and by case, so
    // "success" does not.
    EXPECT_TRUE(online::IsSuccess("Successful"));
    EXPECT_FALSE(online::IsSuccess("success|..."));
    EXPECT_TRUE(online::IsReturning("Returning|..."));
    std::string withSecret = Reply("Success", "|s3cr3t");
    // The logged text ends after the player id, the 26th field, which drops the secret that
    // follows it.
    EXPECT_EQ(online::ReplyForLog(withSecret), Reply("Success"));
    EXPECT_EQ(online::ReplyForLog(withSecret).find("s3cr3t"), std::string::npos);
}

TEST(WebApiLists, ThisWeekSkipsTheFirstElement) {
    // Splitting at ';' gives "", "a:10" and "b:5". The first element is dropped whatever it holds,
    // and ranks count from 1 after it, so "Success" alone gives an empty list.
    auto entries = online::ParseThisWeekList(";a:10;b:5");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].rank, 1);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[0].score, "10");
    EXPECT_EQ(entries[1].rank, 2);
    EXPECT_EQ(entries[1].score, "5");
    EXPECT_TRUE(online::ParseThisWeekList("Success").empty());
    auto broken = online::ParseThisWeekList("Success;lonely");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].score, "") << "a missing part reads as empty, nothing stops";
}

// Unlike this week's list, the first element is already an entry here, so "a" gets rank 1.
TEST(WebApiLists, LastWeekReadsIdsAndFlagsOfTheFirstSix) {
    auto entries = online::ParseLastWeekList("a:10:p1:0;b:5:p2:1");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].rank, 1);
    EXPECT_EQ(entries[0].playerId, "p1");
    EXPECT_EQ(entries[0].rewardFlag, "0");
    EXPECT_EQ(entries[1].rank, 2);
    EXPECT_EQ(entries[1].rewardFlag, "1");
    auto seven =
        online::ParseLastWeekList("a:1:p:0;b:1:p:0;c:1:p:0;d:1:p:0;e:1:p:0;f:1:p:0;g:1:p7:0");
    // The seventh entry is still listed although its text holds the id "p7"; just its id is left
    // blank.
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[5].playerId, "p");
    EXPECT_EQ(seven[6].playerId, "") << "only the first six carry an id";
}

TEST(WebApiLists, TimeReplies) {
    // The countdown date is written month-day-year, while the server time further down is
    // year-month-day; the two parsers can't stand in for each other.
    auto countdown = online::ParseCountdownDate("12-21-2026/00:00:00");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->year, 2026);
    EXPECT_EQ(countdown->month, 12);
    EXPECT_EQ(countdown->day, 21);
    // Midnight on 21 December 2026 taken as UTC, so the result doesn't shift with the machine's
    // time zone.
    EXPECT_EQ(countdown->EpochSeconds(), 1797811200);
    EXPECT_FALSE(online::ParseCountdownDate("garbage"));
    // The shape is right here, but month 13, day 40 and hour 25 are out of range.
    EXPECT_FALSE(online::ParseCountdownDate("13-40-2026/25:00:00"));

    auto now = online::ParseServerTime("2026-12-23/07:08:09");
    ASSERT_TRUE(now);
    // The date is packed into one number that sorts by day: 2026 * 10000 + 12 * 100 + 23.
    EXPECT_EQ(now->date, 20261223);
    EXPECT_EQ(now->time, "07:08:09");
    EXPECT_FALSE(online::ParseServerTime("2026-12/07:08:09"));
    EXPECT_FALSE(online::ParseServerTime("<html>"));
}

TEST_F(ProfileTest, EveryCountAndLevelTravelsUnderItsOwnKeyAndComesBackToItsOwnKind) {
    for (const ItemKindInfo& item : ItemKinds()) {
        // Each count is 100 plus the kind's own slot, so slot 3 holds 103, and two kinds that
        // swapped keys or places would show up as a wrong number.
        SetCountOf(player(), item.kind, 100 + static_cast<int>(item.recordSlot));
        SetUpgradeLevelOf(player(), item.kind, 1 + static_cast<int>(item.upgradeSlot));
    }
    const RecordValues sent = RecordValues::FromProfile(player());
    std::map<std::string, std::string> form;
    for (const auto& field : sent.Form()) form[field.key] = field.value;
    std::string reply = "Success|Ada|google_play_games|0|0|0";
    // Copies counts and levels in the form's own order, which works because the reply lists them
    // in that same order; the other keys are skipped, as the reply's head and tail are written by
    // hand.
    for (const auto& field : sent.Form()) {
        if (field.key.starts_with("no_of_") || field.key.starts_with("upgrade_level_"))
            reply += "|" + field.value;
    }
    reply += "|0|p1";

    for (const ItemKindInfo& item : ItemKinds()) {
        SCOPED_TRACE(std::string(item.name));
        // A key missing from the form makes the map return "", so the comparison fails instead of
        // the test crashing.
        EXPECT_EQ(form[std::string(item.recordKey)], std::to_string(CountOf(player(), item.kind)));
        if (item.HasUpgradeLevel())
            EXPECT_EQ(form[std::string(item.upgradeRecordKey)],
                      std::to_string(UpgradeLevelOf(player(), item.kind)));
    }
    // Clears the profile first, so the values checked at the end can come from nowhere but the
    // reply.
    for (const ItemKindInfo& item : ItemKinds()) {
        SetCountOf(player(), item.kind, 0);
        SetUpgradeLevelOf(player(), item.kind, 0);
    }
    ASSERT_TRUE(online::ApplyRecordReply(reply, player()));
    for (const ItemKindInfo& item : ItemKinds()) {
        SCOPED_TRACE(std::string(item.name));
        EXPECT_EQ(CountOf(player(), item.kind), 100 + static_cast<int>(item.recordSlot));
        if (item.HasUpgradeLevel())
            EXPECT_EQ(UpgradeLevelOf(player(), item.kind), 1 + static_cast<int>(item.upgradeSlot));
    }
}
