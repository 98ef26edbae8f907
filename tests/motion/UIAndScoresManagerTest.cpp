/*
 * Checks the run's counters through what a player would read: each test changes counts on a board
 * and compares the label texts. Board wires one component to six labels and steps the harness once
 * before a test touches it. The later tests turn to the shared Instance(): the first board keeps
 * that place, a second one is disabled, and an empty scene gets one on demand.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Text.h"
#include "motion/UIAndScoresManager.h"

namespace {

// A board with every text of its scene data, each starting as "-" so an unwritten one shows.
struct Board {
    engine::SceneHarness harness;
    UIAndScoresManager* board = nullptr;
    engine::Text *score = nullptr, *asa = nullptr, *lives = nullptr, *coconuts = nullptr,
                 *asaPause = nullptr, *cowriesPause = nullptr;

    Board() {
        // The labels are attached before the first Step, so a board that wrote a text while
        // starting would already have replaced its "-".
        harness.Build([&](engine::Engine& core) {
            engine::GameObject& owner = core.CreateObject("Scores");
            board = &owner.AddComponent<UIAndScoresManager>();
            board->scoreText = score = &Label(core, "Score");
            board->ASAText = asa = &Label(core, "ASA");
            board->livesText = lives = &Label(core, "Lives");
            board->coconutText = coconuts = &Label(core, "Coconuts");
            board->ASATextPause = asaPause = &Label(core, "ASAPause");
            board->cowriesTextPause = cowriesPause = &Label(core, "CowriesPause");
        });
        harness.Step();
    }
    static engine::Text& Label(engine::Engine& core, const char* name) {
        engine::Text& text = core.CreateObject(name).AddComponent<engine::Text>();
        text.text = "-";
        return text;
    }
};

TEST(UIAndScoresManager, EveryCountChangeWritesTheCountsToTheirTexts) {
    Board b;
    b.board->SetAsaCount(40);
    // 40 and then 2 must read 42; an increase that replaced the count would show 2.
    b.board->IncreaseAsaCount(2);
    b.board->IncreaseCoconutCount(3);
    b.board->IncreaseLivesCount(1);
    b.board->IncreaseCowrieCount(5);
    EXPECT_EQ(b.asa->text, "42");
    EXPECT_EQ(b.asaPause->text, "42") << "the pause menu shows the same ASA";
    EXPECT_EQ(b.coconuts->text, "3");
    EXPECT_EQ(b.lives->text, "1");
    // No text shows the cowrie count here, so the getter and the log line stand in for one.
    EXPECT_EQ(b.board->cowries(), 5);
    EXPECT_TRUE(b.harness.Logged("cowrieCount: 5"));
    EXPECT_EQ(b.score->text, "-") << "the score text is the run's to write";
    EXPECT_EQ(b.cowriesPause->text, "-") << "the pause cowries are the run's to write";

    b.board->ResetScores();
    EXPECT_EQ(b.asa->text, "0");
    EXPECT_EQ(b.coconuts->text, "0");
    EXPECT_EQ(b.lives->text, "0");
    EXPECT_EQ(b.board->cowries(), 0);
}

TEST(UIAndScoresManager, ThereIsOneBoardAndASecondOneStandsAside) {
    Board b;
    EXPECT_EQ(&UIAndScoresManager::Instance(), b.board);
    UIAndScoresManager* second = nullptr;
    b.harness.Build([&](engine::Engine& core) {
        second = &core.CreateObject("MoreScores").AddComponent<UIAndScoresManager>();
    });
    b.harness.Step();
    EXPECT_FALSE(second->enabled()) << "a second board is switched off";
    EXPECT_EQ(&UIAndScoresManager::Instance(), b.board);
}

// Nobody assigns texts to the board that Instance() makes, so its text fields stay unset and a
// count change has to cope with that.
TEST(UIAndScoresManager, WithNoBoardInTheSceneOneIsMadeBare) {
    engine::SceneHarness harness;
    harness.Step();
    UIAndScoresManager& made = UIAndScoresManager::Instance();
    EXPECT_EQ(made.gameObject().name(), "UIAndScoresManager");
    made.IncreaseAsaCount(7);
    EXPECT_EQ(made.asa(), 7) << "a bare board keeps its counts without texts";
}

}  // namespace
