/*
 * Checks which volumes meet, when a contact is reported and how a character controller moves among
 * solid boxes. Runner builds a moving body with a controller, Box a volume without a body, and
 * both carry a Probe that counts trigger entries and remembers the last partner. The tests place
 * volumes, set a velocity or move things by hand, and then let physics steps run, as contacts are
 * found in those steps and not at the moment of the move. Many distances are chosen so that the
 * expected contact follows from speed times time.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody.h"
#include "engine/SceneHarness.h"

using engine::GameObject;
using engine::SceneHarness;

namespace {

// Moves its character controller forward every physics step, like the runner's motor.
class Mover : public engine::Component {
  public:
    glm::vec3 velocity{0.0f};
    // Holds the result of the latest Move alone, so a touch is seen just as long as the controller
    // keeps pushing against something.
    unsigned lastFlags = 0;
    // Needs a CharacterController on the same object. In a physics step deltaTime is 0.02 s, so a
    // speed of 50 moves one unit.
    void FixedUpdate() override {
        lastFlags = GetComponent<engine::CharacterController>()->Move(velocity *
                                                                      engine().time().deltaTime());
    }
};

GameObject& Runner(engine::Engine& e, glm::vec3 at, glm::vec3 velocity) {
    GameObject& runner = e.CreateObject("Runner");
    runner.setTag("Player");
    runner.transform().setPosition(at);
    auto& controller = runner.AddComponent<engine::CharacterController>();
    // Half the height is 1.16, so the capsule reaches from 1.09 - 1.16 = -0.07 to 2.25 above the
    // position of the object.
    controller.center = {0, 1.09f, 0};
    controller.height = 2.32f;
    controller.radius = 0.4f;
    runner.AddComponent<Mover>().velocity = velocity;
    runner.AddComponent<Probe>();
    return runner;
}

// Adds no body, so the box does not look for contacts itself; something with a body or a
// controller has to meet it.
engine::BoxCollider& Box(engine::Engine& e, const char* name, glm::vec3 at, glm::vec3 size,
                         bool trigger) {
    GameObject& object = e.CreateObject(name);
    object.transform().setPosition(at);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    object.AddComponent<Probe>();
    return box;
}

}  // namespace

TEST(Physics, TriggerEntryIsReportedOncePerContactToBothSides) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 5});
    auto& coin = Box(h.engine(), "Coin", {0, 1, 3}, {1, 1, 1}, true);
    // Ten units of travel take the runner into the coin at z 3 and out again, which must still
    // count as one entry.
    h.StepSeconds(2.0);
    EXPECT_EQ(runner.GetComponent<Probe>()->triggerEntries, 1);
    EXPECT_EQ(runner.GetComponent<Probe>()->lastOther, "Coin");
    EXPECT_EQ(coin.GetComponent<Probe>()->triggerEntries, 1);
    EXPECT_EQ(coin.GetComponent<Probe>()->lastOther, "Runner");
}

TEST(Physics, LeavingAndReenteringReportsAgain) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 0});
    GameObject& zone = Box(h.engine(), "Zone", {0, 1, 0}, {1, 1, 1}, true).gameObject();
    h.StepSeconds(0.5);
    EXPECT_EQ(runner.GetComponent<Probe>()->triggerEntries, 1);
    // Each place is held for 0.1 s, about five physics steps, so the end of the contact is noticed
    // before the runner comes back.
    runner.transform().setPosition({10, 0, 0});
    h.StepSeconds(0.1);
    runner.transform().setPosition({0, 0, 0});
    h.StepSeconds(0.1);
    EXPECT_EQ(runner.GetComponent<Probe>()->triggerEntries, 2);
    // Deactivating the zone ends the contact, so coming back counts again.
    zone.SetActive(false);
    h.StepSeconds(0.1);
    zone.SetActive(true);
    h.StepSeconds(0.1);
    EXPECT_EQ(runner.GetComponent<Probe>()->triggerEntries, 3);
}

TEST(Physics, FastMoverNeverPassesThroughATriggerUnseen) {
    SceneHarness h;
    // 50 units per second moves a whole unit per step: the coin is thinner than that.
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 50});
    for (int i = 0; i < 20; ++i)
        Box(h.engine(), "Coin", {0, 1, 3.37f + 7.1f * i}, {0.3f, 0.3f, 0.1f}, true);
    // The runner covers 160 units and the last coin lies at 3.37 + 7.1 * 19 = 138.27, so all
    // twenty are passed. The uneven spacing puts the coins at different points within a step.
    h.StepSeconds(3.2);
    EXPECT_EQ(runner.GetComponent<Probe>()->triggerEntries, 20);
}

TEST(Physics, SolidVolumesNeverReportAndStaticPairsAreIgnored) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 5});
    Box(h.engine(), "Wall", {0, 1, 3}, {4, 4, 1}, false);
    // Overlaps the trigger B completely, so a missing report can't be a matter of distance.
    auto& a = Box(h.engine(), "A", {20, 0, 0}, {1, 1, 1}, true);
    Box(h.engine(), "B", {20, 0, 0}, {1, 1, 1}, true);
    h.StepSeconds(2.0);
    EXPECT_EQ(runner.GetComponent<Probe>()->triggerEntries, 0);
    // The wall's near face is at 2.5, and the runner's radius of 0.4 stops it at about 2.1.
    EXPECT_LT(runner.transform().position().z, 3.0f) << "the wall stops the runner";
    EXPECT_TRUE(runner.GetComponent<Mover>()->lastFlags & engine::CollisionSides);
    EXPECT_EQ(a.GetComponent<Probe>()->triggerEntries, 0)
        << "two volumes without a body never meet";
}

TEST(Physics, CharacterControllerLandsAndReportsGrounded) {
    SceneHarness h;
    // The centre at -0.5 and a height of 1 put the top of the ground at y 0.
    Box(h.engine(), "Ground", {0, -0.5f, 0}, {10, 1, 100}, false);
    GameObject& runner = Runner(h.engine(), {0, 3, 0}, {0, -10, 4});
    auto& controller = *runner.GetComponent<engine::CharacterController>();
    h.Step(2);
    EXPECT_FALSE(controller.isGrounded());
    h.StepSeconds(1.0);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(controller.bounds().min.y, 0.0f, 1e-3f) << "the capsule's foot rests on the ground";
    // Four units per second for a second; the push into the ground must not eat up the forward
    // part.
    EXPECT_GT(runner.transform().position().z, 3.0f) << "it slides forward along the ground";
    runner.GetComponent<Mover>()->velocity = {0, 8, 4};
    // Three frames are 0.05 s, enough for at least two physics steps with the upward velocity.
    h.Step(3);
    EXPECT_FALSE(controller.isGrounded());
}

TEST(Physics, CharacterControllerShapeChangesItsBounds) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 0});
    auto& controller = *runner.GetComponent<engine::CharacterController>();
    EXPECT_NEAR(controller.bounds().max.y, 2.25f, 1e-4f);
    controller.center = {0, 0.49f, 0};
    controller.height = 1.06f;
    // The top is 0.49 + 1.06 / 2 = 1.02. bounds() follows the fields straight away, with no frame
    // and no further call.
    EXPECT_NEAR(controller.bounds().max.y, 1.02f, 1e-4f);
}

TEST(Physics, RigidBodyVelocityMassAndOneStepForce) {
    SceneHarness h;
    GameObject& coconut = h.engine().CreateObject("Coconut");
    auto& body = coconut.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.mass = 2.0f;
    body.velocity = {0, 0, 10};
    h.StepSeconds(1.0);
    EXPECT_NEAR(coconut.transform().position().z, 10.0f, 0.25f);
    body.AddForce({0, 100, 0}, engine::ForceMode::Force);  // for one step only: dv = F/m * dt
    h.StepSeconds(0.5);
    // 100 / 2 * 0.02 = 1.0. Half a second of steps has passed, so a force that stayed on would
    // have given far more.
    EXPECT_NEAR(body.velocity.y, 100.0f / 2.0f * 0.02f, 1e-4f);
    // An impulse is divided by the mass but not multiplied by the step time: 4 / 2 = 2.
    body.AddForce({4, 0, 0}, engine::ForceMode::Impulse);
    // A single frame may hold no physics step; two frames always span one.
    h.Step(2);
    EXPECT_NEAR(body.velocity.x, 2.0f, 1e-4f);
    body.useGravity = true;
    float vy = body.velocity.y;
    h.StepSeconds(1.0);
    EXPECT_NEAR(body.velocity.y, vy - 9.81f, 0.25f);
}

TEST(Physics, TriggersOfABodyHitStaticVolumes) {
    SceneHarness h;
    GameObject& arrow = h.engine().CreateObject("Arrow");
    // The roles are swapped here: the trigger is on the moving body and the volume it meets is
    // solid.
    arrow.AddComponent<engine::SphereCollider>().isTrigger = true;
    auto& body = arrow.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.velocity = {0, 0, -20};
    arrow.transform().setPosition({0, 1, 10});
    arrow.AddComponent<Probe>();
    Box(h.engine(), "Target", {0, 1, 0}, {1, 1, 1}, false);
    // The arrow flies from z 10 to about -10, right through the target at 0, and reports it once.
    h.StepSeconds(1.0);
    EXPECT_EQ(arrow.GetComponent<Probe>()->triggerEntries, 1);
}

TEST(Physics, TwoDimensionalTriggers) {
    SceneHarness h;
    // A pointer with a body over a wheel of segments that turns under it.
    GameObject& wheel = h.engine().CreateObject("Wheel");
    auto& spin = wheel.AddComponent<engine::Rigidbody2D>();
    spin.bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    spin.angularVelocity = 90.0f;
    // Segment i sits at i * 90 degrees on a circle of radius 100, so Segment1 starts at (0, 100),
    // under the pointer.
    for (int i = 0; i < 4; ++i) {
        GameObject& segment =
            h.engine().CreateObject("Segment" + std::to_string(i), &wheel.transform());
        float angle = glm::radians(90.0f * i);
        segment.transform().setLocalPosition({std::cos(angle) * 100, std::sin(angle) * 100, 0});
        auto& box = segment.AddComponent<engine::BoxCollider2D>();
        box.size = {40, 40};
        box.isTrigger = true;
    }
    GameObject& pointer = h.engine().CreateObject("Pointer");
    pointer.transform().setPosition({0, 100, 0});
    pointer.AddComponent<engine::CircleCollider2D>().radius = 5;
    // The pointer stands still but needs a body of its own to meet the segments.
    pointer.AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    auto& probe = pointer.AddComponent<Probe>();
    h.Step();
    h.StepSeconds(0.1);
    EXPECT_EQ(probe.triggerEntries2D, 1);
    EXPECT_EQ(probe.lastOther, "Segment1");
    h.StepSeconds(1.0);  // a quarter turn brings the next segment under the pointer
    EXPECT_EQ(probe.triggerEntries2D, 2);
    // A positive angular velocity turns anticlockwise. After about 1.1 s at 90 degrees a second,
    // Segment0 has come from 0 to about 100 degrees, near the pointer at 90.
    EXPECT_EQ(probe.lastOther, "Segment0");
}

TEST(Physics, ACapsuleTurnedAboutItsOwnAxisKeepsItsSize) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 0});
    auto& controller = *runner.GetComponent<engine::CharacterController>();
    GameObject& pillar = h.engine().CreateObject("Pillar");
    auto& capsule = pillar.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 2.32f;
    // A lane change leans the runner by 25 degrees; the widest case is a quarter turn.
    for (float yaw : {0.0f, 25.0f, -25.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        for (GameObject* object : {&runner, &pillar}) {
            object->transform().setRotation(glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        }
        for (const engine::Collider* volume : {static_cast<const engine::Collider*>(&controller),
                                               static_cast<const engine::Collider*>(&capsule)}) {
            engine::Bounds box = volume->bounds();
            // Twice the radius at any yaw. Bounds taken from a turned box would grow instead: at
            // 25 degrees 0.8 * (0.906 + 0.423) is about 1.06.
            EXPECT_NEAR(box.max.x - box.min.x, 0.8f, 1e-4f);
            EXPECT_NEAR(box.max.z - box.min.z, 0.8f, 1e-4f);
            EXPECT_NEAR(box.max.y - box.min.y, 2.32f, 1e-4f);
        }
    }
    // Laid on its side it is as wide as it was tall, and as tall as it was wide.
    pillar.transform().setRotation(glm::quat(glm::radians(glm::vec3(0, 0, 90))));
    // The axis of the capsule now lies along x, so the height of 2.32 and the width of 0.8 change
    // places.
    engine::Bounds lying = capsule.bounds();
    EXPECT_NEAR(lying.max.x - lying.min.x, 2.32f, 1e-4f);
    EXPECT_NEAR(lying.max.y - lying.min.y, 0.8f, 1e-4f);
}

TEST(Physics, TriggersMovedByTheGameAreMetWhereTheyAreNow) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 0});
    auto& probe = *runner.GetComponent<Probe>();
    // A loose trigger, and one carried by a parent object without a volume of its own.
    auto& loose = Box(h.engine(), "Loose", {0, 1, 500}, {1, 1, 1}, true);
    GameObject& carrier = h.engine().CreateObject("Carrier");
    carrier.transform().setPosition({40, 0, -300});
    auto& carried = Box(h.engine(), "Carried", {40, 1, -300}, {1, 1, 1}, true);
    // The box keeps its place in the world when it gets its parent, which leaves it one unit above
    // the carrier.
    carried.transform().SetParent(&carrier.transform());
    h.StepSeconds(0.2);
    ASSERT_EQ(probe.triggerEntries, 0);

    loose.transform().setPosition({0, 1, 0});
    h.StepSeconds(0.1);
    EXPECT_EQ(probe.triggerEntries, 1);
    EXPECT_EQ(probe.lastOther, "Loose");

    // Only the parent is moved. The box follows to (0, 1, 0.2) and has to be met there, though its
    // own local position never changed.
    carrier.transform().setPosition({0, 0, 0.2f});
    h.StepSeconds(0.1);
    EXPECT_EQ(probe.triggerEntries, 2);
    EXPECT_EQ(probe.lastOther, "Carried");

    // Moving the trigger away ends the contact; bringing it back counts again.
    loose.transform().setPosition({0, 1, 900});
    h.StepSeconds(0.1);
    loose.transform().setPosition({0, 1, 0});
    h.StepSeconds(0.1);
    // Asked of the loose trigger's own probe, because the runner's count also holds the entry of
    // the carried one.
    EXPECT_EQ(loose.GetComponent<Probe>()->triggerEntries, 2);
}

TEST(Physics, AVolumeGrownAfterItJoinedIsMetOnceTheShapeChangeIsTold) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 0});
    auto& zone = Box(h.engine(), "Zone", {0, 1, 30}, {1, 1, 1}, true);
    h.StepSeconds(0.1);
    // Grows about its centre at z 30, from 29.5..30.5 to -0.5..60.5, and so takes in the runner at
    // 0.
    zone.size = {1, 1, 61};
    // Needed after a change of size: the position stays the same, so the physics has to be told
    // that the volume now reaches further.
    zone.ShapeChanged();
    h.StepSeconds(0.1);
    EXPECT_EQ(runner.GetComponent<Probe>()->triggerEntries, 1);
}

TEST(Physics, AVolumeThatGainsABodyLooksForTriggersItself) {
    SceneHarness h;
    GameObject& rock = h.engine().CreateObject("Rock");
    rock.transform().setPosition({0, 0, 10});
    // Joins as a solid volume without a body; the body that makes it look for triggers comes a few
    // steps later.
    rock.AddComponent<engine::SphereCollider>();
    auto& probe = rock.AddComponent<Probe>();
    Box(h.engine(), "Pit", {0, 0, 0}, {2, 2, 2}, true);
    h.StepSeconds(0.1);
    auto& body = rock.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.velocity = {0, 0, -20};
    // The rock travels from z 10 to about -10 and crosses the pit, which spans -1 to 1.
    h.StepSeconds(1.0);
    EXPECT_EQ(probe.triggerEntries, 1);
    EXPECT_EQ(probe.lastOther, "Pit");
}

TEST(Physics, ContactsBegunInOneStepAreAnnouncedInTheOrderTheVolumesJoined) {
    SceneHarness h;
    std::vector<std::string> heard;
    // Joined far first, near second, at opposite ends of the grid: the order stays far, near.
    auto& far = Box(h.engine(), "Far", {0, 1, 900}, {1, 1, 1}, true);
    auto& near = Box(h.engine(), "Near", {0, 1, -900}, {1, 1, 1}, true);
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 0});
    // The Probe keeps just the last partner; this component keeps every name in the order of the
    // reports.
    class Listener : public engine::Component {
      public:
        explicit Listener(std::vector<std::string>& heard) : heard(heard) {}
        void OnTriggerEnter(engine::Collider& other) override {
            heard.push_back(other.gameObject().name());
        }
        std::vector<std::string>& heard;
    };
    runner.AddComponent<Listener>(heard);
    // Lets both triggers settle far away first, so that their contacts start together in a later
    // step.
    h.StepSeconds(0.1);
    // Near is moved first and ends up nearer the runner, so neither the order of the moves nor the
    // distance can explain why Far comes first.
    near.transform().setPosition({0, 1, 0});
    far.transform().setPosition({0, 1, 0.1f});
    h.StepSeconds(0.05);
    EXPECT_EQ(heard, (std::vector<std::string>{"Far", "Near"}));
}

TEST(Physics, TheControllerSlidesOverATiledGroundAndStopsAtAWallMovedIntoItsWay) {
    SceneHarness h;
    // The tiles are 10 long and laid end to end with their tops at y 0, so the ground has a seam
    // every 10 units.
    for (int tile = 0; tile < 20; ++tile)
        Box(h.engine(), "Tile", {0, -0.5f, 10.0f * tile + 5.0f}, {10, 1, 10}, false);
    GameObject& runner = Runner(h.engine(), {0, 0, 1}, {0, -1, 20});
    // Stands aside at x 30 while the runner crosses the first tiles.
    auto& wall = Box(h.engine(), "Wall", {30, 1, 150}, {4, 4, 1}, false);
    auto& controller = *runner.GetComponent<engine::CharacterController>();
    h.StepSeconds(2.0);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(controller.bounds().min.y, 0.0f, 1e-3f);
    // 1 + 20 * 2 = 41: four seams are crossed without losing speed.
    EXPECT_NEAR(runner.transform().position().z, 41.0f, 1.0f) << "the tiles never stop it";
    wall.transform().setPosition({0, 1, 60});
    h.StepSeconds(2.0);
    // The near face is at 59.5, so a radius of 0.4 stops the runner at about 59.1. Without the
    // wall it would be near 81.
    EXPECT_LT(runner.transform().position().z, 60.0f);
    EXPECT_GT(runner.transform().position().z, 58.0f);
    EXPECT_TRUE(runner.GetComponent<Mover>()->lastFlags & engine::CollisionSides);
}

TEST(Physics, TriggersTurnedInPlaceReachWhereTheirTurnTakesThem) {
    SceneHarness h;
    GameObject& runner = Runner(h.engine(), {0, 0, 0}, {0, 0, 0});
    auto& probe = *runner.GetComponent<Probe>();
    // A bar lying across the track beside the runner: turned a quarter, it lies along the track
    // and reaches the runner.
    auto& bar = Box(h.engine(), "Bar", {0, 1, 6}, {14, 0.5f, 0.5f}, true);
    // A coin that spins in place every frame, then is carried onto the runner.
    auto& coin = Box(h.engine(), "Coin", {0, 1, 300}, {0.5f, 0.5f, 0.5f}, true);
    // Ten frames of turning in place give the coin a history of turns before it is moved.
    for (int frame = 0; frame < 10; ++frame) {
        coin.transform().Rotate({0, 0, 30});
        h.Step();
    }
    ASSERT_EQ(probe.triggerEntries, 0);
    // Turned about y, the 14-unit bar at z 6 reaches from -1 to 13 and touches the runner at 0;
    // before, it covered just 5.75 to 6.25.
    bar.transform().Rotate({0, 90, 0});
    h.Step(2);
    EXPECT_EQ(probe.triggerEntries, 1);
    EXPECT_EQ(probe.lastOther, "Bar");
    // Turn and move fall between the same two frames, so the new place must count even though the
    // coin was turned as well.
    coin.transform().Rotate({0, 0, 30});
    coin.transform().setPosition({0, 1, 0.5f});
    h.Step(2);
    EXPECT_EQ(probe.triggerEntries, 2);
    EXPECT_EQ(probe.lastOther, "Coin");
}
