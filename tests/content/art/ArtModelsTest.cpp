/*
 * Builds runners, creatures, props and track tiles on objects in a scene harness and checks the
 * geometry and joint rotations that come out. The pose tests share one path: build the model, set
 * animator flags or move it, step the harness, then read a joint's local rotation through the
 * transform tree. The mesh tests either weigh the triangles themselves or compare mesh addresses,
 * so sharing means the same mesh object and not merely equal content. Nothing is carried from one
 * harness test to the next, because each makes its own harness.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/SceneCatalog.h"
#include "content/art/CreatureModels.h"
#include "content/art/FigurePoser.h"
#include "content/art/FigureRig.h"
#include "content/art/PropMeshes.h"
#include "content/art/PropModels.h"
#include "content/art/RunnerModels.h"
#include "content/art/TrackScenery.h"
#include "content/gameplay/TrackTiles.h"
#include "engine/Animator.h"
#include "engine/SceneHarness.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/SceneNames.h"
#include "platform/Services.h"

namespace {

using art::FigureRig;
using art::RunnerModels;

// A closed solid's faces look away from its middle: summed over the mesh, normals point outwards.
// A flipped winding would make the renderer cull the outside and show the inside.
double Outwardness(const engine::Mesh& mesh) {
    // The middle of the bounding box stands in for the inside of the solid. That suits compact
    // shapes; on a hollow or concave part a correctly wound triangle can still face this point.
    glm::vec3 middle = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    double sum = 0.0;
    // Indices are read three at a time, and the bound on i + 2 leaves out an incomplete triple at
    // the end.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        glm::vec3 centre = (a.position + mesh.vertices[mesh.indices[i + 1]].position +
                            mesh.vertices[mesh.indices[i + 2]].position) /
                           3.0f;
        // A triangle votes once whatever its size, and the normal of its first corner speaks for
        // all of it. A dot product of exactly zero counts as inward.
        sum += glm::dot(a.normal, centre - middle) > 0.0f ? 1.0 : -1.0;
    }
    // The result runs from -1 (all inward) to 1 (all outward): 80 outward and 20 inward triangles
    // give (80 - 20) / 100 = 0.6.
    return sum / static_cast<double>(mesh.triangleCount());
}

TEST(ArtModels, EveryRunnerHasItsJointsAnimatorAndCarriedThings) {
    engine::SceneHarness harness;
    for (int i = 0; i < RunnerModels::COUNT; ++i) {
        SCOPED_TRACE(RunnerModels::TEMPLATE_NAMES[static_cast<std::size_t>(i)]);
        auto& runner = harness.engine().CreateObject(
            RunnerModels::TEMPLATE_NAMES[static_cast<std::size_t>(i)]);
        // The same index picks the template name and the look, so the two tables have to stay in
        // the same order.
        RunnerModels::Build(runner, i);
        EXPECT_TRUE(runner.GetComponent<engine::Animator>());
        for (const char* joint :
             {FigureRig::HEAD, FigureRig::ARM_LEFT, FigureRig::FOREARM_RIGHT, FigureRig::SHIN_LEFT,
              FigureRig::FOOT_RIGHT, FigureRig::HAND_RIGHT}) {
            EXPECT_TRUE(runner.transform().Find(joint)) << joint;
        }
        for (const char* carried : {RunnerModels::GROUNDNUT_PEEL, RunnerModels::BROOMSTICK,
                                    RunnerModels::DIVINE_BROOMSTICK}) {
            engine::Transform* found = runner.transform().Find(carried);
            // This has to be an ASSERT, since the next checks dereference the pointer. Finding the
            // object does not prove where it hangs, which is why its parent is compared as well.
            ASSERT_TRUE(found) << carried;
            EXPECT_EQ(found->parent(), &runner.transform())
                << carried << " hangs straight from the runner";
            EXPECT_FALSE(found->gameObject().activeSelf()) << carried;
        }
    }
    // The two sandals are found by tag (active objects only), their meshes hidden.
    harness.Step();
    auto sandals = engine::GameObject::FindGameObjectsWithTag(RunnerModels::SANDALS_TAG);
    // All runners built in the loop still live in this harness, so the tag search counts across
    // them: three runners would give six sandals.
    ASSERT_EQ(sandals.size(), 2u * RunnerModels::COUNT);
    for (auto* sandal : sandals)
        EXPECT_FALSE(sandal->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST(ArtModels, LooksTellTheRunnersApart) {
    // The set drops duplicates, so two runners with the same top colour leave it smaller than
    // COUNT.
    std::set<std::tuple<float, float, float>> tops;
    for (int i = 0; i < RunnerModels::COUNT; ++i) {
        glm::vec4 top = RunnerModels::Look(i).top;
        tops.insert({top.r, top.g, top.b});
    }
    EXPECT_EQ(tops.size(), static_cast<std::size_t>(RunnerModels::COUNT));
    // A runner number outside the table must still give a usable look, the one of runner 0.
    EXPECT_EQ(RunnerModels::Look(99).name, RunnerModels::Look(0).name);
}

TEST(ArtModels, SolidsFaceOutwards) {
    for (const engine::MeshRef* mesh :
         {&art::PropMeshes::AsaCoin(), &art::PropMeshes::Coconut(), &art::PropMeshes::EvilPot(),
          &art::PropMeshes::Boulder(), &art::PropMeshes::Calabash()}) {
        SCOPED_TRACE((*mesh)->name);
        // The first star follows the pointer to the shared ref, the second reaches the mesh. A
        // score above 0.5 means more than three quarters of the triangles face outwards, which
        // leaves room for concave spots.
        EXPECT_GT(Outwardness(**mesh), 0.5);
    }
}

TEST(ArtModels, TrackTilesAreTwoDrawsEachAndSpanTheirLength) {
    engine::SceneHarness harness;
    for (art::Region region : {art::Region::North, art::Region::South, art::Region::East}) {
        auto& tile = harness.engine().CreateObject("Tile");
        art::TrackScenery::BuildTile(tile, region, 3, 30.0f);
        auto renderers = tile.GetComponentsInChildren<engine::MeshRenderer>();
        // A renderer is a draw, so a part added with a renderer of its own breaks this count. It
        // is asserted first because renderers[0] is read next.
        ASSERT_EQ(renderers.size(), 2u);
        const engine::Mesh& ground = *renderers[0]->mesh;
        // The ground must cover z from 0 to the 30 passed to BuildTile, so that two such tiles set
        // 30 apart meet without a gap.
        EXPECT_LE(ground.boundsMin().z, 0.0f);
        EXPECT_GE(ground.boundsMax().z, 30.0f);
        EXPECT_LE(ground.boundsMin().x, -art::TrackScenery::TRACK_HALF_WIDTH);
    }
}

// Runs frames with the model's flags set and reports how far a joint turned from its rest.
float TurnAfter(engine::SceneHarness& harness, engine::GameObject& model, const char* joint,
                std::initializer_list<const char*> flags, int frames) {
    // The flags are cleared only after the frames have run, and no frame follows before the angle
    // is read, so the result still shows the flagged pose. Clearing them lets the next call start
    // without them.
    auto* animator = model.GetComponent<engine::Animator>();
    for (const char* flag : flags) animator->SetBool(flag, true);
    harness.Step(frames);
    for (const char* flag : flags) animator->SetBool(flag, false);
    // The angle is measured from the identity rotation, about whichever axis the joint turned: a
    // quaternion with w = 0.866 gives about 60 degrees.
    return glm::degrees(glm::angle(model.transform().Find(joint)->localRotation()));
}

TEST(FigurePoser, RunsWhileMovingAndStandsStillOtherwise) {
    engine::SceneHarness harness;
    auto& runner = harness.engine().CreateObject("Runner");
    RunnerModels::Build(runner, 0);
    harness.Step(30);
    // With no flags and no movement this is the standing pose, one frame after the 30 that let it
    // settle.
    EXPECT_LT(TurnAfter(harness, runner, FigureRig::LEG_LEFT, {}, 1), 5.0f);
    float widest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // No flag is set here; the change of position alone has to start the run. A step of 13/60
        // per frame is 13 units a second at 60 frames a second.
        runner.transform().Translate({0, 0, 13.0f / 60.0f});
        harness.Step();
        // The widest angle is kept because a swinging leg passes through its rest, where a single
        // sample could read almost zero.
        widest = std::max(
            widest, glm::degrees(
                        glm::angle(runner.transform().Find(FigureRig::LEG_LEFT)->localRotation())));
    }
    EXPECT_GT(widest, 25.0f) << "the legs swing while the runner moves";
}

TEST(FigurePoser, EachMoveOfTheRunnerAndTheChaserShowsInItsJoints) {
    engine::SceneHarness harness;
    auto& runner = harness.engine().CreateObject("Runner");
    RunnerModels::Build(runner, 1);
    auto& chaser = harness.engine().CreateObject("Chaser");
    art::CreatureModels::BuildZuruzare(chaser);
    harness.Step(10);
    struct Case {
        engine::GameObject* model;
        const char* joint;
        const char* flag;
        float least;
    };
    // The last number is the angle in degrees that the joint must exceed while the flag is set.
    const Case cases[] = {{&runner, FigureRig::SHIN_LEFT, "playerJump", 60},
                          {&runner, FigureRig::BODY, "playerRoll", 45},
                          {&runner, FigureRig::ARM_RIGHT, "throw", 30},
                          {&runner, FigureRig::LEG_LEFT, "startPiloting", 60},
                          {&runner, FigureRig::BODY, "startSkateboard", 40},
                          {&runner, FigureRig::ARM_LEFT, "fallingIdle", 120},
                          {&runner, FigureRig::ARM_LEFT, "stagger", 40},
                          {&runner, FigureRig::HEAD, "shakingHeadNo", 5},
                          {&chaser, FigureRig::ARM_RIGHT, "FirstStickAttack", 40},
                          {&chaser, FigureRig::ARM_LEFT, "SecondAttack", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_GT(TurnAfter(harness, *c.model, c.joint, {c.flag}, 12), c.least);
        // The pose needs these frames to fade, because cases share joints: playerRoll and
        // startSkateboard both read BODY, fallingIdle and stagger both read ARM_LEFT. A leftover
        // turn could otherwise pass the next case.
        harness.Step(60);
    }
}

TEST(FigurePoser, PosesFreezeWhileGameTimeStops) {
    engine::SceneHarness harness;
    auto& runner = harness.engine().CreateObject("Runner");
    RunnerModels::Build(runner, 0);
    // The runner is never moved in this test, so without this its legs would hardly turn and the
    // comparison below would prove nothing.
    runner.GetComponent<art::FigurePoser>()->alwaysRun = true;
    harness.Step(20);
    harness.engine().time().setTimeScale(0.0f);
    glm::quat before = runner.transform().Find(FigureRig::LEG_LEFT)->localRotation();
    harness.Step(20);
    // The quaternions are compared exactly, so even a slight drift over the 20 stopped frames
    // fails.
    EXPECT_EQ(runner.transform().Find(FigureRig::LEG_LEFT)->localRotation(), before);
}

}  // namespace

namespace {

// The meshes the parts of a tile draw, by part name.
std::map<std::string, const engine::Mesh*> TileMeshes(const engine::GameObject& tile) {
    // The pointers do not own the meshes and serve only to compare identity. If two parts share a
    // name, the later one replaces the earlier.
    std::map<std::string, const engine::Mesh*> meshes;
    for (const engine::MeshRenderer* renderer :
         tile.GetComponentsInChildren<engine::MeshRenderer>(true))
        meshes[renderer->gameObject().name()] = renderer->mesh.get();
    return meshes;
}

}  // namespace

TEST(ArtModels, EveryTileOfALookSharesItsSceneryMeshes) {
    engine::SceneHarness harness;
    platform::Services::Install(harness.engine(), platform::Services::InMemory());
    RegisterScenes(harness.engine());
    ASSERT_TRUE(harness.Load(SceneNames::GAMEPLAY_SCENE));
    harness.Step();
    engine::GameObject* opening = engine::GameObject::Find("NorthTile3(Clone)");
    ASSERT_NE(opening, nullptr);
    const auto first = TileMeshes(*opening);
    // Guards the comparisons below, which two empty maps would pass.
    EXPECT_TRUE(first.count("Scenery") && first.count("Lanterns"));

    ASSERT_TRUE(harness.Load(SceneNames::GAMEPLAY_SCENE));
    harness.Step();
    // The tile is looked up again because the reload lays new objects; the earlier pointer belongs
    // to the previous run.
    opening = engine::GameObject::Find("NorthTile3(Clone)");
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(TileMeshes(*opening), first) << "a new run lays the same meshes again";

    for (const engine::TemplateRef& recipe :
         {tracktiles::OrdinaryTiles(1)[2], tracktiles::PowerUpTiles(2)[0], tracktiles::Bridge()}) {
        SCOPED_TRACE(recipe->name);
        engine::GameObject& one = harness.engine().Instantiate(*recipe, glm::vec3(0.0f),
                                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        engine::GameObject& two = harness.engine().Instantiate(*recipe, glm::vec3(0.0f),
                                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // These maps are not const because the loop below uses operator[]. A recipe has only some
        // of the listed parts, so those missing from the first tile are skipped; a part missing
        // only from the second reads as null and fails.
        std::map<std::string, const engine::Mesh*> ones = TileMeshes(one), twos = TileMeshes(two);
        for (const char* part : {"Scenery", "Bridge", "River", "LanternPosts", "Lanterns"})
            if (ones.count(part)) EXPECT_EQ(ones[part], twos[part]) << part;
    }
}
