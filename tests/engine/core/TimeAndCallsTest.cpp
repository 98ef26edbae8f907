/*
 * Drives the engine's clocks and its calls scheduled by name through a scene harness that runs
 * frames without real waiting. Scorer only counts how often its two registered methods run, so
 * each scheduling test steps game time and compares the counters with what the delay or rate
 * predicts.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/SceneHarness.h"

using engine::SceneHarness;

namespace {

class Scorer : public engine::Component {
  public:
    Scorer() {
        // Invoke and InvokeRepeating take a string, so a method must be registered under that
        // exact name before it can be scheduled.
        RegisterCall("DistanceTravelled", &Scorer::DistanceTravelled);
        RegisterCall("CancelEffect", &Scorer::CancelEffect);
    }
    void DistanceTravelled() { ++distance; }
    void CancelEffect() { ++cancels; }
    int distance = 0;
    int cancels = 0;
};

}  // namespace

TEST(Time, ScaledAndUnscaledClocks) {
    SceneHarness h;
    h.StepSeconds(1.0);
    h.engine().time().setTimeScale(0.0f);
    h.StepSeconds(1.0);
    EXPECT_NEAR(h.engine().time().time(), 1.0, 1e-9);
    EXPECT_NEAR(h.engine().time().unscaledTime(), 2.0, 1e-9);
    EXPECT_EQ(h.engine().time().deltaTime(), 0.0f);
    EXPECT_GT(h.engine().time().unscaledDeltaTime(), 0.0f);
    // Frames go on at time scale zero: two stepped seconds at the default 60 frames per second
    // give 120.
    EXPECT_EQ(h.engine().time().frameCount(), 120u);
}

TEST(Time, LongStallIsNotReplayed) {
    SceneHarness h;
    h.engine().Frame(5.0);
    EXPECT_NEAR(h.engine().time().time(), engine::Time::MAXIMUM_DELTA, 1e-9);
}

TEST(ScheduledCalls, RepeatingCallKeepsItsRateWhateverTheFrameRate) {
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SceneHarness h({.frameTime = frame});
        auto& scorer = h.engine().CreateObject("GameManager").AddComponent<Scorer>();
        scorer.InvokeRepeating("DistanceTravelled", 0.0f, 1.0f / 13.0f);
        h.StepSeconds(10.0);
        // Ten seconds hold 130 intervals of 1/13 s, and the call at time zero makes 131. The
        // tolerance of one covers a call that falls on the last frame's edge.
        EXPECT_NEAR(scorer.distance, 131, 1) << "frame time " << frame;
    }
}

TEST(ScheduledCalls, OnceAfterDelayAndPausedByTimeRateZero) {
    SceneHarness h;
    auto& scorer = h.engine().CreateObject("GameManager").AddComponent<Scorer>();
    scorer.Invoke("CancelEffect", 6.0f);
    EXPECT_TRUE(scorer.IsInvoking("CancelEffect"));
    h.StepSeconds(3.0);
    h.engine().time().setTimeScale(0.0f);
    h.StepSeconds(30.0);
    EXPECT_EQ(scorer.cancels, 0) << "a paused game runs frames but no scheduled calls";
    h.engine().time().setTimeScale(1.0f);
    // Only unpaused time counts towards the 6 s delay: 3.0 + 2.9 = 5.9 is still too early, and 0.2
    // more passes it.
    h.StepSeconds(2.9);
    EXPECT_EQ(scorer.cancels, 0);
    h.StepSeconds(0.2);
    EXPECT_EQ(scorer.cancels, 1);
    h.StepSeconds(10.0);
    EXPECT_EQ(scorer.cancels, 1);
    EXPECT_FALSE(scorer.IsInvoking("CancelEffect"));
}

TEST(ScheduledCalls, EndWithTheirComponentAndUnknownNamesAreLogged) {
    SceneHarness h;
    auto& object = h.engine().CreateObject("GameManager");
    auto& scorer = object.AddComponent<Scorer>();
    scorer.InvokeRepeating("DistanceTravelled", 0.0f, 0.1f);
    scorer.Invoke("NoSuchOperation", 0.0f);
    EXPECT_TRUE(h.Logged("NoSuchOperation"));
    h.StepSeconds(0.5);
    h.engine().Destroy(object);
    h.StepSeconds(2.0);  // must not touch the destroyed component
    SUCCEED();
}
