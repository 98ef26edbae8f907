#include <gtest/gtest.h>

#include <set>

#include "foundation/Constants.h"

// These spellings look like typos but are what scenes, runner models and the analytics history
// already use; a well-meant "fix" would silently break them.
TEST(Constants, KeepTheirEstablishedSpellings) {
    EXPECT_EQ(Constants::USED_COWRIE_TO_SAVE_LIFE, "used_cowry_to_save_life");
    EXPECT_EQ(Constants::PURCHASED_GROUNDNUTPEEL_PAUSE_MENU, "purchased_groundntpeel_pause_menu");
    EXPECT_EQ(Constants::PLAYED_WITH_RUNNER_1, "player_with_runner_1");
    EXPECT_EQ(Constants::PLAYED_WITH_RUNNER_6, "player_with_runner_6");
    EXPECT_EQ(Constants::BUY_OSUSU_10, "buy_osusu_1.0");
    EXPECT_EQ(Constants::GroundnutPealPlayerAttTag, "GroundnutPealPlayerAttTag");
    EXPECT_NE(Constants::PlayerTag, "player") << "tags compare case-sensitively";
}

TEST(Constants, IdleGesturesAreFourteenDistinctNamesInTheirFixedOrder) {
    EXPECT_EQ(Constants::IDLE_GESTURES.front(), "angryGesture");
    EXPECT_EQ(Constants::IDLE_GESTURES[7], "dismissingGesture");
    EXPECT_EQ(Constants::IDLE_GESTURES.back(), "headNodYes");
    std::set<std::string_view> distinct(Constants::IDLE_GESTURES.begin(),
                                        Constants::IDLE_GESTURES.end());
    EXPECT_EQ(distinct.size(), 14u);
}
