/*
 * Checks the building blocks of a run and then the scene made from them. TemplateBench
 * instantiates runner and tile templates under a switched-off holder and counts the components and
 * tags in them. TrackLayoutTest works on the plain row data and the sizes of obstacles, with no
 * engine. GameplaySceneTest loads the real scene and looks at the runner, the chaser, the
 * GameManager and the track after one frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/SceneCatalog.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/gameplay/TrackLayout.h"
#include "content/gameplay/TrackTiles.h"
#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "motion/BigClayPotScript.h"
#include "motion/EnviromentManager.h"
#include "motion/ObstacleScript.h"
#include "motion/PlayerMotor.h"
#include "motion/ZuruzareChaserMotor.h"
#include "platform/Services.h"
#include "run/ASAPickupScript.h"
#include "run/CalabashPowerupScript.h"
#include "run/CoconutPickupScript.h"
#include "run/FeatherPoweup.h"
#include "run/FuraPowerup.h"
#include "run/GameManager.h"
#include "run/GroundnutPeelPowerup.h"
#include "run/KittoPowerup.h"

namespace {

// Builds a template under an inactive holder, where nothing of it wakes or moves.
class TemplateBench : public ::testing::Test {
  protected:
    engine::GameObject& Make(const engine::TemplateRef& recipe) {
        // One holder serves the whole test, and it is switched off before anything is put under
        // it. What was made stays there until the engine goes, so counts must start from the
        // returned object and not from the holder.
        if (!holder) {
            holder = &harness.engine().CreateObject("Holder");
            holder->SetActive(false);
        }
        return harness.engine().Instantiate(*recipe, holder->transform());
    }
    template <class T>
    static int Count(const engine::GameObject& root) {
        // The argument includes inactive objects; without it nothing under the holder would be
        // counted.
        return static_cast<int>(root.GetComponentsInChildren<T>(true).size());
    }

    engine::SceneHarness harness;
    engine::GameObject* holder = nullptr;
};

TEST_F(TemplateBench, EveryRunnerCarriesWhatTheRunAndThePowerUpsLookFor) {
    const auto& runners = gameplaytemplates::Runners();
    ASSERT_EQ(runners.size(), 6u);
    // The order matters as well as the names, since a selected runner is an index from 0: the
    // scene test below picks 3 and expects Madam, the fourth.
    const char* names[] = {"Runner1Zozeri", "Runner2Yomi", "Runner3Mazi",
                           "Runner4Madam",  "Runner5Jack", "Runner6Sonia"};
    for (std::size_t i = 0; i < runners.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(runners[i]->name, names[i]);
        engine::GameObject& runner = Make(runners[i]);
        EXPECT_TRUE(runner.CompareTag(Constants::PlayerTag));
        ASSERT_NE(runner.GetComponent<PlayerMotor>(), nullptr);
        auto* body = runner.GetComponent<engine::CharacterController>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->height, PlayerMotor::STANDING_HEIGHT);
        EXPECT_NE(runner.GetComponentInChildren<engine::Animator>(true), nullptr);
        // These are looked for among the direct children only, and exactly one of each: a second
        // one fails just as a missing one does.
        for (const char* child : {"GroundnutPealPlayerAttTag", "BroomStick", "DivineBroomStick"}) {
            int found = 0;
            for (engine::Transform* t : runner.transform().children())
                found += t->gameObject().name() == child ? 1 : 0;
            EXPECT_EQ(found, 1) << child;
        }
        int sandals = 0;
        for (engine::GameObject* object : {&runner}) {
            // Walks the runner and everything below it with a list of transforms still to visit,
            // so the tagged objects are found at any depth.
            std::vector<engine::Transform*> open{&object->transform()};
            while (!open.empty()) {
                engine::Transform* t = open.back();
                open.pop_back();
                sandals += t->gameObject().CompareTag("Palms") ? 1 : 0;
                for (engine::Transform* c : t->children()) open.push_back(c);
            }
        }
        EXPECT_EQ(sandals, 2);
    }
}

TEST_F(TemplateBench, EachRegionHasSevenOrdinaryAndFivePowerUpTilesEightyApart) {
    for (int region = 0; region < 3; ++region) {
        SCOPED_TRACE(region);
        auto ordinary = tracktiles::OrdinaryTiles(region);
        auto powerUps = tracktiles::PowerUpTiles(region);
        ASSERT_EQ(ordinary.size(), 7u);
        ASSERT_EQ(powerUps.size(), 5u);
        std::set<std::string> pickupKinds;
        for (const auto& recipe : ordinary) {
            engine::GameObject& tile = Make(recipe);
            // This takes the first box collider found in the tile, so the ground must come before
            // the colliders of obstacles and pickups.
            auto* ground = tile.GetComponentInChildren<engine::BoxCollider>(true);
            ASSERT_NE(ground, nullptr);
            // The ground is longer than the tile by the overlap, so neighbouring tiles laid one
            // tile length apart leave no gap between them.
            EXPECT_FLOAT_EQ(ground->size.z - EnviromentManager::TILE_OVERLAP,
                            tracklayout::TILE_LENGTH);
            EXPECT_FALSE(ground->isTrigger);
            EXPECT_GE(Count<ObstacleScript>(tile), 3);
            EXPECT_GE(Count<ASAPickupScript>(tile), 10);
            EXPECT_EQ(Count<CoconutPickupScript>(tile), 1);
        }
        for (const auto& recipe : powerUps) {
            engine::GameObject& tile = Make(recipe);
            // The sum over the five kinds must be 1, so a tile with two different pickups fails
            // too.
            int pickups = Count<CalabashPowerupScript>(tile) + Count<FeatherPoweup>(tile) +
                          Count<FuraPowerup>(tile) + Count<GroundnutPeelPowerup>(tile) +
                          Count<KittoPowerup>(tile);
            EXPECT_EQ(pickups, 1) << recipe->name;
            // The set holds the names of the tiles, so a size of five means that no tile is listed
            // twice in a region.
            pickupKinds.insert(recipe->name);
        }
        EXPECT_EQ(pickupKinds.size(), 5u);
    }
    engine::GameObject& bridge = Make(tracktiles::Bridge());
    EXPECT_EQ(Count<ObstacleScript>(bridge) + Count<BigClayPotScript>(bridge), 0);
}

// Boulders and logs can be jumped and a bar rolled under, but these two leave no way through their
// lane.
bool OnlyALaneChangePasses(LaneThing thing) {
    return thing == LaneThing::Cart || thing == LaneThing::Pot;
}

TEST(TrackLayoutTest, EveryRowCanBePassedWithAWitchOrABoltInOneOfItsLanes) {
    for (int index = 0; index < tracklayout::LAYOUTS; ++index) {
        for (const auto& rows :
             {tracklayout::Rows(index), tracklayout::Mirrored(tracklayout::Rows(index))}) {
            // Far enough back that the first row passes the distance check, which needs a previous
            // row.
            float previous = -100.0f;
            for (const TrackRow& row : rows) {
                SCOPED_TRACE(testing::Message() << "layout " << index << " row at " << row.z);
                int solid = 0, closed = 0;
                for (LaneThing thing : row.lanes) {
                    solid += OnlyALaneChangePasses(thing) ? 1 : 0;
                    closed += thing != LaneThing::Free ? 1 : 0;
                }
                // Of three lanes, one may be solid and one more taken by a witch or a bolt, which
                // still leaves 3 - 1 - 1 = 1 to pass in. Two solid things in a row could leave
                // none.
                EXPECT_LE(solid, 1);
                if (closed == 3) {
                    EXPECT_FLOAT_EQ(row.z, 40.0f) << "only a middle row closes every lane";
                }
                // Rows must come in rising z: rows at 15, 40 and 65 are just far enough apart, and
                // one out of order gives a negative distance.
                EXPECT_GE(row.z - previous, 25.0f);
                previous = row.z;
            }
            // The next tile's first row lies one tile length further on. With rows from 15 to 65
            // and a length of 80 the distance is 15 + 80 - 65 = 30. Calling front and back needs
            // at least one row in each layout.
            EXPECT_GE(rows.front().z + tracklayout::TILE_LENGTH - rows.back().z, 25.0f)
                << "across tiles too";
            // A jump clears what is jumped and a roll passes under what is rolled.
            for (LaneThing thing : {LaneThing::Boulder, LaneThing::Log}) {
                // Centre plus half the height is the top: a volume 1 high centred at 0.5 just
                // reaches the limit.
                EXPECT_LE(tracklayout::VolumeCentreHeight(thing) +
                              tracklayout::VolumeSize(thing).y * 0.5f,
                          1.0f);
            }
            // The bar has to hang between two heights: more than 0.1 above the top of a rolling
            // runner, yet below the top of a standing one, or it could be passed without rolling.
            // Changing either pose of PlayerMotor can break this.
            float barUnderside = tracklayout::VolumeCentreHeight(LaneThing::Bar) -
                                 tracklayout::VolumeSize(LaneThing::Bar).y * 0.5f;
            EXPECT_GT(barUnderside,
                      PlayerMotor::ROLLING_CENTER.y + PlayerMotor::ROLLING_HEIGHT * 0.5f + 0.1f);
            EXPECT_LT(barUnderside,
                      PlayerMotor::STANDING_CENTER.y + PlayerMotor::STANDING_HEIGHT * 0.5f);
        }
    }
}

class GameplaySceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
    }
    engine::SceneHarness harness;
};

TEST_F(GameplaySceneTest, TheSceneCreatesTheSelectedRunnerBeforeTheChaserAndLaysTheTrack) {
    // The first load is there to bring up PlayerData::instance, through which the runner is
    // chosen; the second load builds the scene with that choice.
    ASSERT_TRUE(harness.Load("GameplayScene"));
    PlayerData::instance->setSelectedRunner(3);
    ASSERT_TRUE(harness.Load("GameplayScene"));
    harness.Step();
    engine::GameObject* runner = engine::GameObject::FindWithTag(Constants::PlayerTag);
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->name(), Constants::RUNNER_MADAM);
    engine::GameObject* chaser = engine::GameObject::FindWithTag("Chaser");
    ASSERT_NE(chaser, nullptr);
    EXPECT_NE(chaser->GetComponent<ZuruzareChaserMotor>(), nullptr);
    // The run goes towards greater z, so a smaller z puts the chaser behind.
    EXPECT_LT(chaser->transform().position().z, runner->transform().position().z);
    EXPECT_TRUE(harness.Logged("Tile length: 80"));
    ASSERT_TRUE(GameManager::instance);
    // These are references the scene has to fill in, so a forgotten one shows here and not in the
    // middle of a run.
    EXPECT_TRUE(GameManager::instance->scoreText && GameManager::instance->witchPrefab &&
                GameManager::instance->monkeyPrefab);
    EXPECT_EQ(GameManager::instance->runnerPrefabs.size(), 6u);
    EXPECT_NE(engine::GameObject::Find("NorthTile3(Clone)"), nullptr) << "the run opens on tile 3";
}

}  // namespace
