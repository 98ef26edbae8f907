/*
 * Plays one run through the real screens against a running server: first sign-in, autopilot,
 * death, summary, then a second run. The score and ASA read from the run at its end are the
 * reference for what follows: the summary's labels, the record the server holds and the weekly
 * list must agree with them. Tapping Done leaves the run's scene, so both numbers are taken before
 * it.
 */
#include <string>

#include "autopilot/Autopilot.h"
#include "e2e/SessionFixture.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "motion/SummaryController.h"
#include "run/GameManager.h"

using e2e::SceneIs;
using e2e::TapObject;
using e2e::WaitFor;

TEST_F(Session, ARunEndsInTheSummaryWithItsScoreSavedAndPlaysAgain) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(ReachMenu(true));
    // A known balance before the run separates the total from the run's own take: with 7 ASA
    // collected, the summary must show 1007.
    PlayerData::instance->setNoOfAsa(1000);
    ASSERT_NO_FATAL_FAILURE(Play());

    // The autopilot plays a few seconds, then a death ends the run (unless a hazard came first).
    Autopilot pilot(game->engine());
    game->engine().input().SetSource(&pilot);
    game->StepSeconds(8.0);
    // TapObject taps through the harness's own input, so that must be the source again before any
    // button is tapped.
    game->engine().input().SetSource(&game->input());
    GameManager& run = GameManager::Instance();
    ASSERT_FALSE(run.isBare()) << "the gameplay scene has its run controller";
    if (!GameManager::playerHasDied) run.DoObstacleHit(Constants::EVIL_POT);
    game->Step(2);
    ASSERT_TRUE(GameManager::playerHasDied);
    const int score = run.getSessionScoreCount();
    const int asa = run.getSessionAsaCount();
    EXPECT_GT(score, 0) << "the score counts the distance run";

    ASSERT_TRUE(TapObject(*game, "DoneButton"));
    ASSERT_TRUE(WaitFor(*game, SceneIs(*game, "GameSummaryScene"))) << Log();
    game->Step();
    SummaryController& summary = *game->engine().FindObjectOfType<SummaryController>();
    EXPECT_EQ(summary.sessionScoreText->text, std::to_string(score));
    EXPECT_EQ(summary.asaText->text, std::to_string(1000 + asa));
    online::RecordValues stored = StoredRecord();
    EXPECT_EQ(stored.highScore, score) << "the record post carried the run";
    EXPECT_EQ(stored.count(ItemKind::Asa), 1000 + asa);
    // The score post goes out beside the record post and may land after it.
    const std::string entry = PlayerData::instance->getUsername() + ":" + std::to_string(score);
    std::string week;
    // Asks at most 50 times, each call waiting for its reply, and stops as soon as the entry shows
    // up.
    for (int i = 0; i < 50 && week.find(entry) == std::string::npos; ++i) week = ThisWeek();
    EXPECT_NE(week.find(entry), std::string::npos) << week;

    ASSERT_TRUE(TapObject(*game, "PlayAgainButton"));
    ASSERT_TRUE(WaitFor(*game, SceneIs(*game, "GamePlayScene")));
    game->StepSeconds(1.0);
    EXPECT_FALSE(GameManager::playerHasDied) << "a new run is under way";
    EXPECT_GT(GameManager::Instance().getSessionScoreCount(), 0);
}
