/*
 * Opens the summary screen after a gameplay scene and checks its numbers, its play-again button
 * and its silence when music is off. SetUp loads GameplayScene first and writes known values to
 * the player's profile; Open then switches to GameSummaryScene and returns its controller.
 */
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "engine/AudioSource.h"
#include "engine/SceneHarness.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "motion/SoundController.h"
#include "motion/SummaryController.h"
#include "platform/Services.h"

namespace {

class Summary : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load("GameplayScene"));
        harness.Step();
        PlayerData& player = *PlayerData::instance;
        // All four values differ, so a text wired to the wrong one fails.
        player.setNoOfCowrie(3);
        player.setNoOfAsa(1120);
        player.setSessionAsaCount(120);
        player.setSessionScoreCount(4321);
    }
    SummaryController& Open() {
        // ASSERT_TRUE needs a function that returns void, so a failed load is only noted here.
        EXPECT_TRUE(harness.Load("GameSummaryScene"));
        harness.Step();
        return *harness.engine().FindObjectOfType<SummaryController>();
    }
    // Music and soundtracks are the looping sources; one-shot effects may still be fading out.
    int PlayingLoops() {
        int playing = 0;
        for (const auto& object : harness.engine().objects()) {
            for (auto* source : object->GetComponentsInChildren<engine::AudioSource>(true)) {
                // A source may be counted again through each parent above it, so the result is
                // good for telling none from some, not as an exact number.
                playing += source->isPlaying() && source->loop;
            }
        }
        return playing;
    }
    engine::SceneHarness harness;
};

}  // namespace

TEST_F(Summary, ShowsTheProfileAndTheRunAsPlainNumbers) {
    SummaryController& summary = Open();
    EXPECT_EQ(summary.cowryText->text, "3");
    EXPECT_EQ(summary.asaText->text, "1120");
    EXPECT_EQ(summary.sessionAsaText->text, "120");
    EXPECT_EQ(summary.sessionScoreText->text, "4321");
}

TEST_F(Summary, PlayAgainOpensTheGameplaySceneUnderItsSecondName) {
    SummaryController& summary = Open();
    ASSERT_TRUE(summary.playAgainButton->Click());
    // The new scene is looked at only after a frame has run.
    harness.Step();
    EXPECT_EQ(harness.engine().scenes().activeSceneName(), "GamePlayScene");
}

TEST_F(Summary, WithMusicOffTheScreenStaysSilent) {
    GameController::instance->isMusicOn = false;
    SoundController::instance->StopBgMusic();
    SoundController::instance->PlayGameplaySound();
    // Something must be looping beforehand, or the silence checked below would prove nothing.
    ASSERT_GT(PlayingLoops(), 0);
    Open();
    EXPECT_EQ(PlayingLoops(), 0) << "the run's soundtrack stops and no menu music starts";
}
