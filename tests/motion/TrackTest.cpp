#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/SceneHarness.h"
#include "foundation/PlayerData.h"
#include "motion/CameraMovement.h"
#include "motion/CurvedWorld.h"
#include "motion/EnviromentDestroyer.h"
#include "motion/EnviromentManager.h"

namespace {

constexpr float TILE_BOX_LENGTH = 65.0f;
// The manager derives its tile length from the ground box less 5, so a 65 long box must come out
// as 60. Changing the box length also changes the logged text that the first track test expects.
constexpr float TILE_LENGTH = TILE_BOX_LENGTH - 5.0f;
constexpr float RUNNER_SPEED = 30.0f;

// A runner that only runs straight on at a fixed speed.
class Walker : public engine::Component {
  public:
    void Update() override {
        // Scaling by the frame time ties distance to elapsed seconds rather than to the number of
        // frames, so 29 seconds cover about 870 units.
        transform().Translate({0.0f, 0.0f, RUNNER_SPEED * engine().time().deltaTime()});
    }
};

// Builds a template whose instances get one child with a ground box. Each laid tile therefore adds
// two objects to the scene, which the object count in the first track test relies on. The box is
// centred at z 30 and 65 long, so it spans -2.5 to 62.5 and overlaps its neighbours in the 60 unit
// grid.
engine::TemplateRef Tile(std::string name) {
    return std::make_shared<engine::Template>(engine::Template{
        std::move(name), [](engine::GameObject& tile) {
            engine::GameObject& ground = tile.engine().CreateObject("Ground", &tile.transform());
            auto& box = ground.AddComponent<engine::BoxCollider>();
            box.center = {0.0f, -0.5f, TILE_LENGTH / 2.0f};
            box.size = {6.0f, 1.0f, TILE_BOX_LENGTH};
        }});
}

// The number after the stem is the position in the list, so a laid tile's name reveals which index
// was drawn, for example "N3" for index 3.
std::vector<engine::TemplateRef> Tiles(const std::string& stem, int count) {
    std::vector<engine::TemplateRef> tiles;
    for (int i = 0; i < count; ++i) tiles.push_back(Tile(fmt::format("{}{}", stem, i)));
    return tiles;
}

// One laid tile as the track shows it: its template's name and where it stands.
struct Laid {
    std::string name;
    float z;
};

class TrackTest : public ::testing::Test {
  protected:
    // Stores the start region in PlayerData in a first build, before the second build creates the
    // manager that depends on it. The closing step runs a frame, so the opening tiles are down
    // when this returns.
    void Build(int startRegion = 0) {
        harness.Build([&](engine::Engine& core) {
            core.CreateObject("AppObjects")
                .AddComponent<PlayerData>()
                .setCurrentEnvironment(startRegion);
        });
        harness.Build([&](engine::Engine& core) {
            engine::GameObject& runner = core.CreateObject("Runner");
            runner.setTag("Player");
            runner.AddComponent<Walker>();
            manager = &core.CreateObject("EnviromentManager").AddComponent<EnviromentManager>();
            manager->tilesNorth = Tiles("N", 7);
            manager->tilesSouth = Tiles("S", 7);
            manager->tilesEast = Tiles("E", 7);
            manager->tilesNorthWithPowerups = Tiles("NP", 5);
            manager->tilesSouthWithPowerups = Tiles("SP", 5);
            manager->tilesEastWithPowerups = Tiles("EP", 5);
            manager->bridge = Tile("Bridge");
        });
        harness.Step();
    }

    // Reads the tiles in child order, which the tests take as laying order, and cuts the "(Clone)"
    // suffix so that names compare with the template names.
    std::vector<Laid> Track() const {
        std::vector<Laid> laid;
        for (engine::Transform* child : manager->transform().children()) {
            std::string name = child->gameObject().name();
            laid.push_back(
                {name.substr(0, name.size() - std::string("(Clone)").size()), child->position().z});
        }
        return laid;
    }

    void RunFor(double seconds) { harness.StepSeconds(seconds); }

    engine::SceneHarness harness;
    // Null until Build() has run; it then points at a component in the scene held by the harness,
    // so it must not be used beyond the harness's life.
    EnviromentManager* manager = nullptr;
};

TEST_F(TrackTest, TheTileLengthIsTheFirstNorthBoxLessFiveAndEveryRunOpensWithTileThreeTwice) {
    Build();
    EXPECT_FLOAT_EQ(manager->getTileLength(), TILE_LENGTH);
    EXPECT_TRUE(harness.Logged("Tile length: 60"));
    std::vector<Laid> track = Track();
    ASSERT_GE(track.size(), 2u);
    EXPECT_EQ(track[0].name, "N3");
    EXPECT_FLOAT_EQ(track[0].z, 0.0f);
    EXPECT_EQ(track[1].name, "N3");
    EXPECT_FLOAT_EQ(track[1].z, TILE_LENGTH);
    // The three fixed objects are AppObjects, Runner and EnviromentManager; the rest is two per
    // tile, the tile and its ground. A leftover copy from measuring the tile length would raise
    // the count.
    EXPECT_EQ(harness.engine().objects().size(), 3 + 2 * Track().size())
        << "the measuring copy is gone";
}

TEST_F(TrackTest, TilesAreLaidAheadOneAtATimeAndRepeatOnlyWhenThreeDrawsAgree) {
    Build();
    // The manager is the only one drawing, so a copy of the generator shows what it must lay.
    engine::Random copy;
    // The prediction holds only while this seed equals the one the scene's generator starts from
    // and nothing else in the scene draws from it.
    copy.InitState(1);
    // The two opening tiles are index 3 but do not count as the last draw: the first real draw is
    // compared with 0.
    int last = 0;
    std::vector<std::string> expected;
    // Stops short of 30 seconds, when a power-up tile would break the plain north sequence.
    RunFor(29.0);
    std::vector<Laid> track = Track();
    for (std::size_t i = 2; i < track.size(); ++i) {
        int index = copy.Range(0, 7);
        // At most two redraws are made and the third draw stands. With a last index of 4, draws of
        // 4, 4, 2 give 2, while 4, 4, 4 repeat tile 4.
        if (index == last) index = copy.Range(0, 7);
        if (index == last) index = copy.Range(0, 7);
        last = index;
        expected.push_back(fmt::format("N{}", index));
    }
    for (std::size_t i = 2; i < track.size(); ++i) {
        EXPECT_EQ(track[i].name, expected[i - 2]) << "tile " << i;
        EXPECT_FLOAT_EQ(track[i].z, TILE_LENGTH * static_cast<float>(i));
    }
    // After 29 seconds the runner is near 870 and the next free slot is at 1020, a lead of about
    // 150, which lies between the bounds of 120 and 180.
    float runnerZ = engine::GameObject::FindWithTag("Player")->transform().position().z;
    EXPECT_GE(manager->getSpawnZ() - runnerZ, TILE_LENGTH * 2.0f)
        << "two lengths ahead are always laid";
    EXPECT_LT(manager->getSpawnZ() - runnerZ, TILE_LENGTH * 3.0f)
        << "and no more than a tile beyond";
}

TEST_F(TrackTest, ARegionChangeLaysTheBridgeFurtherOnAndThenTheNewRegionsTiles) {
    Build();
    RunFor(65.0);
    std::vector<Laid> track = Track();
    auto bridge =
        std::find_if(track.begin(), track.end(), [](const Laid& t) { return t.name == "Bridge"; });
    ASSERT_NE(bridge, track.end());
    // The bridge's index gives its regular slot. It stands 2.11 beyond that, yet the next tile is
    // back on the 60 unit grid, so the shift must not carry over into the spawn position.
    float slot = TILE_LENGTH * static_cast<float>(bridge - track.begin());
    EXPECT_NEAR(bridge->z, slot + 2.11f, 1e-3f);
    ASSERT_NE(bridge + 1, track.end());
    EXPECT_EQ((bridge + 1)->name[0], 'S');
    EXPECT_FLOAT_EQ((bridge + 1)->z, slot + TILE_LENGTH) << "the bridge takes one slot";
    // Power-up tiles are named "NP" or "SP" plus a number, so checking the first letter covers
    // them as well as the plain tiles.
    for (auto tile = track.begin(); tile != bridge; ++tile) EXPECT_EQ(tile->name[0], 'N');
    EXPECT_EQ(PlayerData::instance->getCurrentEnvironment(), 1)
        << "the next run starts in the south";
}

TEST_F(TrackTest, PowerUpTilesComeOnceAfterThirtySecondsAndEverySixtyAfter) {
    Build();
    // Counts over the whole track, so the result is a running total. A capital P occurs only in
    // the power-up names; "Bridge" has none.
    auto powerUps = [&] {
        int count = 0;
        for (const Laid& tile : Track()) count += tile.name.find('P') != std::string::npos ? 1 : 0;
        return count;
    };
    // The checks fall at 29.5, 34.5, 89.5 and 94.5 seconds, on either side of 30 and 90. A tile is
    // due every two seconds, so the five second windows leave time for the next one to be laid.
    RunFor(29.5);
    EXPECT_EQ(powerUps(), 0);
    RunFor(5.0);
    EXPECT_EQ(powerUps(), 1);
    RunFor(55.0);
    EXPECT_EQ(powerUps(), 1);
    RunFor(5.0);
    EXPECT_EQ(powerUps(), 2);
}

TEST_F(TrackTest, AStoredEastRunGoesSouthThenEastThenNorth) {
    Build(2);
    EXPECT_EQ(Track()[0].name, "E3");
    // The extra second in the first step carries through, putting the checks at 61, 121 and 181
    // seconds, just after each change.
    const std::vector<std::pair<double, std::string>> steps{
        {61.0, "south"}, {60.0, "east"}, {60.0, "north"}};
    const std::vector<int> stored{1, 2, 0};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        RunFor(steps[i].first);
        EXPECT_EQ(manager->getEnviromentToShow(), steps[i].second);
        EXPECT_EQ(PlayerData::instance->getCurrentEnvironment(), stored[i]);
    }
    EXPECT_EQ(manager->getRegionChangeCounter(), 3);
}

// Puts a tagged chaser and an untagged tile into the same trigger volume, so the tag decides which
// survives. The volume carries the scene's only rigidbody. The handles read as false once their
// object is gone, which is how the removal is seen.
TEST(EnviromentDestroyerTest, RemovesEverythingThatReachesItButTheChaser) {
    engine::SceneHarness harness;
    engine::Ref<engine::GameObject> chaser, tile;
    harness.Build([&](engine::Engine& core) {
        engine::GameObject& volume = core.CreateObject("Remover");
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {10, 10, 1};
        volume.AddComponent<engine::Rigidbody>().isKinematic = true;
        volume.AddComponent<EnviromentDestroyer>();
        for (auto [name, tag, handle] :
             {std::tuple{"Zuruzare", "Chaser", &chaser}, std::tuple{"Tile", "", &tile}}) {
            engine::GameObject& object = core.CreateObject(name);
            object.setTag(tag);
            object.AddComponent<engine::BoxCollider>();
            *handle = object;
        }
    });
    harness.Step(3);
    EXPECT_TRUE(chaser);
    EXPECT_FALSE(tile);
}

TEST(CurvedWorldTest, PublishesTheScaledBendAndItsDistance) {
    struct Case {
        glm::vec3 curvature;
        float scaleUnit;
        glm::vec4 published;
    };
    // The bend is divided by the scale unit, 0.5 / 1000 = 0.0005, whereas a unit of 0 must leave
    // it undivided. The fourth component stays 0 in both cases.
    for (const Case& c :
         {Case{{0, 0.5f, 0}, 1000.0f, {0, 0.0005f, 0, 0}}, Case{{1, 2, 3}, 0.0f, {1, 2, 3, 0}}}) {
        engine::SceneHarness harness;
        harness.Build([&](engine::Engine& core) {
            auto& bend = core.CreateObject("World").AddComponent<CurvedWorld>();
            bend.Curvature = c.curvature;
            bend.CurvatureScaleUnit = c.scaleUnit;
            bend.Distance = 7.0f;
        });
        harness.Step();
        glm::vec4 published = harness.engine().shaderGlobals().GetGlobalVector("_Curvature");
        for (int axis = 0; axis < 4; ++axis) EXPECT_FLOAT_EQ(published[axis], c.published[axis]);
        EXPECT_FLOAT_EQ(harness.engine().shaderGlobals().GetGlobalFloat("_Distance"), 7.0f);
    }
}

TEST(CameraMovementTest, TheCameraFollowsTheRunnerAlongTheTrackOnly) {
    engine::SceneHarness harness;
    engine::GameObject* runner = nullptr;
    engine::GameObject* camera = nullptr;
    harness.Build([&](engine::Engine& core) {
        runner = &core.CreateObject("Runner");
        runner->setTag("Player");
        camera = &core.CreateObject("Camera");
        camera->transform().setPosition({0.0f, 3.0f, -6.0f});
        camera->AddComponent<CameraMovement>();
    });
    // This step runs while the runner is at z 0 and the camera at -6, which settles the distance
    // to keep. Moving the runner to 20 must then put the camera at 14, with the runner's x and y
    // ignored.
    harness.Step();
    runner->transform().setPosition({1.6f, 2.0f, 20.0f});
    harness.Step();
    glm::vec3 at = camera->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 3.0f);
    EXPECT_FLOAT_EQ(at.z, 14.0f);
}

}  // namespace
