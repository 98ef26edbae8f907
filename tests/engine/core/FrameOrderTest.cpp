/*
 * Pins down when the engine calls the hooks of a component: on creation, in a frame, on a change
 * of the active state and on destruction. Most tests have a Probe write its calls into a journal
 * or count them, then step the harness by a known number of frames. Frames last 1/60 s and physics
 * steps 1/50 s of scaled time, so the two don't line up one to one.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/SceneHarness.h"

using engine::GameObject;
using engine::SceneHarness;

namespace {

// Creates a probe during its first Update, as a spawner does during play.
class Spawner : public engine::Component {
  public:
    explicit Spawner(std::vector<std::string>* journal) : journal(journal) {}
    void Update() override {
        // Update runs every frame; without the flag each frame would add another probe.
        if (spawned) return;
        spawned = true;
        engine().CreateObject("Spawned").AddComponent<Probe>(journal, "spawned");
    }

  private:
    std::vector<std::string>* journal;
    bool spawned = false;
};

}  // namespace

TEST(FrameOrder, HooksRunInOrderAndStartOnce) {
    std::vector<std::string> journal;  // outlives the harness, which still reports OnDisable
    SceneHarness h;
    h.Build([&](engine::Engine& e) { e.CreateObject("A").AddComponent<Probe>(&journal, "a"); });
    // Awake and OnEnable run while the scene is built, whereas Start waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    // One frame gives 0.0167 s, less than the 0.02 s of a physics step; two give 0.033 s, so the
    // second frame runs one FixedUpdate ahead of its Update.
    h.Step(2);
    // 1/60 s frames: the first frame has no physics step yet.
    std::vector<std::string> expected{"a.Start",       "a.Update", "a.LateUpdate",
                                      "a.FixedUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(FrameOrder, ObjectsCreatedDuringAFrameStartBeforeTheirFirstUpdate) {
    std::vector<std::string> journal;  // outlives the harness, which still reports OnDisable
    SceneHarness h;
    h.Build([&](engine::Engine& e) { e.CreateObject("S").AddComponent<Spawner>(&journal); });
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}))
        << "a component created during Update gets no Update that frame";
    journal.clear();
    h.Step();
    // Guards the read of journal[0] below.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "spawned.Start");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "spawned.Update"), journal.end());
}

TEST(FrameOrder, PhysicsStepsRunAtFiftyHertzOfScaledTime) {
    SceneHarness h;
    auto& probe = h.engine().CreateObject("P").AddComponent<Probe>();
    h.StepSeconds(1.0);
    EXPECT_EQ(probe.updates, 60);
    EXPECT_NEAR(probe.fixedUpdates, 50, 1);
    h.engine().time().setTimeScale(0.5f);
    // The count keeps growing, so the half-speed second is measured from here: 0.5 s of game time
    // at 50 steps a second is 25.
    int before = probe.fixedUpdates;
    h.StepSeconds(1.0);
    EXPECT_NEAR(probe.fixedUpdates - before, 25, 1);
}

TEST(FrameOrder, InactiveObjectsWaitForAwakeAndGetNoHooks) {
    std::vector<std::string> journal;  // outlives the harness, which still reports OnDisable
    SceneHarness h;
    GameObject* panel = nullptr;
    h.Build([&](engine::Engine& e) {
        panel = &e.CreateObject("Panel");
        // Must come before AddComponent; on an active object the probe would get its Awake as soon
        // as the scene is built.
        panel->SetActive(false);
        panel->AddComponent<Probe>(&journal, "panel");
    });
    h.Step(3);
    EXPECT_TRUE(journal.empty());
    // The hooks run inside SetActive itself, with no frame in between; Start again waits for the
    // next step.
    panel->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"panel.Awake", "panel.OnEnable"}));
    h.Step();
    EXPECT_EQ(journal[2], "panel.Start");
    panel->SetActive(false);
    EXPECT_EQ(journal.back(), "panel.OnDisable");
    // The object is already inactive. OnDestroy comes with the frame, not with the call, so a step
    // is needed before the journal shows it.
    h.engine().Destroy(*panel);
    h.Step();
    EXPECT_EQ(journal.back(), "panel.OnDestroy");
}

TEST(FrameOrder, DisabledComponentGetsNoFrameHooks) {
    SceneHarness h;
    auto& probe = h.engine().CreateObject("P").AddComponent<Probe>();
    h.Step();
    probe.setEnabled(false);
    h.Step(5);
    // The one update is from the frame before the component was disabled; five more frames add
    // nothing.
    EXPECT_EQ(probe.updates, 1);
}

namespace {

// A game's own base behaviour, and one built on it that adds no hook of its own.
class Ticking : public engine::Component {
  public:
    void FixedUpdate() override { ++fixedTicks; }
    void LateUpdate() override { ++lateTicks; }
    int fixedTicks = 0;
    int lateTicks = 0;
};

// Left empty on purpose of the test below: the hooks must be found through the base class, as
// nothing is overridden here.
class Clock : public Ticking {};

}  // namespace

TEST(FrameOrder, HooksInheritedFromAGameBaseClassAreCalled) {
    engine::SceneHarness h;
    auto& clock = h.engine().CreateObject("Clock").AddComponent<Clock>();
    h.Step(6);
    EXPECT_EQ(clock.lateTicks, 6);
    // Six frames are 0.1 s, which is five steps of 0.02 s; asking for four leaves room for
    // rounding.
    EXPECT_GE(clock.fixedTicks, 4);
}
