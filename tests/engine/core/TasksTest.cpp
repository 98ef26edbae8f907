/*
 * Checks when coroutine tasks start, resume and end. StartCoroutine runs a task up to its first
 * wait, and later frames resume it once that wait is over, on the scaled clock, the real clock, a
 * frame boundary, a web request or another task. Runner and Journal write a line at each point
 * they reach, so the tests compare lists of lines after stepping a SceneHarness by frames or
 * seconds. Tasks belong to the component that started them and end with it.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/SceneHarness.h"

using engine::GameObject;
using engine::SceneHarness;
using engine::Task;

namespace {

class Runner : public engine::Component {
  public:
    std::vector<std::string> steps;

    Task Jump(double seconds) {
        steps.push_back("jump up");
        co_await engine::WaitForSeconds{seconds};
        steps.push_back("jump down");
    }
    Task Frames() {
        steps.push_back("frame 0");
        co_await engine::NextFrame{};
        steps.push_back("frame 1");
        co_await engine::EndOfFrame{};
        steps.push_back("end of frame 1");
    }
    Task Outer() {
        steps.push_back("outer start");
        // The outer task stays suspended until Jump has run to its end, so "outer end" can only
        // follow "jump down".
        co_await Jump(1.0);
        steps.push_back("outer end");
    }
    // The request is taken by value, so the suspended coroutine shares ownership and can still
    // read the text when it resumes.
    Task AwaitRequest(std::shared_ptr<engine::WebRequest> request) {
        co_await engine::WaitForRequest{request};
        steps.push_back("reply: " + request->getText());
    }
    Task AwaitOther(engine::TaskHandle other) {
        co_await engine::WaitForTask{other};
        steps.push_back("other done");
    }
    Task Forever() {
        while (true) {
            co_await engine::NextFrame{};
            // Counted after the wait, so starting the task adds nothing and each frame adds one.
            ++ticks;
        }
    }
    int ticks = 0;
};

// Records into the late-update hook whether the tasks of this frame have run.
class LateWatcher : public engine::Component {
  public:
    explicit LateWatcher(Runner& runner) : runner(runner) {}
    // Overwritten every frame, so it holds the count from the latest LateUpdate.
    void LateUpdate() override { seenInLate = runner.steps.size(); }
    Runner& runner;
    std::size_t seenInLate = 0;
};

}  // namespace

TEST(Tasks, StartRunsAtOnceUpToTheFirstWait) {
    SceneHarness h;
    auto& runner = h.engine().CreateObject("Runner").AddComponent<Runner>();
    runner.StartCoroutine(runner.Jump(0.8));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"jump up"}));
    // 0.75 s is still short of the 0.8 s wait; the next 0.1 s brings the total to 0.85 s and
    // passes it.
    h.StepSeconds(0.75);
    EXPECT_EQ(runner.steps.size(), 1u);
    h.StepSeconds(0.1);
    EXPECT_EQ(runner.steps.back(), "jump down");
}

TEST(Tasks, ScaledWaitStartedBeforeAPauseEndsAfterItsRunningTime) {
    SceneHarness h;
    auto& runner = h.engine().CreateObject("Runner").AddComponent<Runner>();
    runner.StartCoroutine(runner.Jump(6.0));
    h.StepSeconds(2.0);
    h.engine().time().setTimeScale(0.0f);
    // Twenty seconds at time rate 0 add nothing to a scaled wait. The 2.0 s before the pause and
    // 3.9 s after it make 5.9 of the 6.0 s, and the last 0.2 s completes it.
    h.StepSeconds(20.0);
    EXPECT_EQ(runner.steps.size(), 1u);
    h.engine().time().setTimeScale(1.0f);
    h.StepSeconds(3.9);
    EXPECT_EQ(runner.steps.size(), 1u);
    h.StepSeconds(0.2);
    EXPECT_EQ(runner.steps.back(), "jump down");
}

TEST(Tasks, NextFrameAndEndOfFrame) {
    SceneHarness h;
    auto& object = h.engine().CreateObject("Runner");
    auto& runner = object.AddComponent<Runner>();
    auto& watcher = object.AddComponent<LateWatcher>(runner);
    h.Step();  // start the watcher
    runner.StartCoroutine(runner.Frames());
    h.engine().time().setTimeScale(0.0f);  // frames still advance tasks at time rate 0
    h.Step();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"frame 0", "frame 1", "end of frame 1"}));
    // Two of the three lines existed at LateUpdate: "frame 0" from the start and "frame 1" from
    // this frame.
    EXPECT_EQ(watcher.seenInLate, 2u)
        << "tasks resume before LateUpdate, end-of-frame waits after it";
}

TEST(Tasks, AwaitingATaskRunsItAsASubTask) {
    SceneHarness h;
    auto& runner = h.engine().CreateObject("Runner").AddComponent<Runner>();
    runner.StartCoroutine(runner.Outer());
    // The sub-task also starts at once, so its first line is there before any frame has run.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"outer start", "jump up"}));
    h.StepSeconds(1.05);
    EXPECT_EQ(runner.steps,
              (std::vector<std::string>{"outer start", "jump up", "jump down", "outer end"}));
}

TEST(Tasks, WaitForWebRequestAndForAnotherTask) {
    SceneHarness h;
    auto& runner = h.engine().CreateObject("Runner").AddComponent<Runner>();
    auto request = std::make_shared<engine::WebRequest>();
    runner.StartCoroutine(runner.AwaitRequest(request));
    engine::TaskHandle jump = runner.StartCoroutine(runner.Jump(0.5));
    runner.StartCoroutine(runner.AwaitOther(jump));
    // Ten frames end before the 0.5 s jump does, so the task that waits for it must still be
    // silent.
    h.Step(10);
    EXPECT_EQ(std::count(runner.steps.begin(), runner.steps.end(), "other done"), 0);
    // The request never goes out to a network: the test supplies the status and text itself, and
    // the waiting task picks them up in a later frame.
    request->Complete(200, "Success|...");
    h.StepSeconds(0.5);
    EXPECT_NE(std::find(runner.steps.begin(), runner.steps.end(), "reply: Success|..."),
              runner.steps.end());
    // The waiting task can write only after the jump has finished, so its line comes last.
    EXPECT_EQ(runner.steps.back(), "other done");
}

TEST(Tasks, EndWithTheirOwnerAndWhenStopped) {
    SceneHarness h;
    auto& object = h.engine().CreateObject("Runner");
    auto& runner = object.AddComponent<Runner>();
    engine::TaskHandle forever = runner.StartCoroutine(runner.Forever());
    h.Step(3);
    EXPECT_EQ(runner.ticks, 3);
    EXPECT_TRUE(h.engine().tasks().IsRunning(forever));
    runner.StopCoroutine(forever);
    h.Step(3);
    EXPECT_EQ(runner.ticks, 3);
    EXPECT_FALSE(h.engine().tasks().IsRunning(forever));

    runner.StartCoroutine(runner.Forever());
    // Outer is suspended inside Jump at this point, so destroying the object has to clear a nested
    // task as well as a plain one.
    runner.StartCoroutine(runner.Outer());
    h.engine().Destroy(object);
    h.Step();
    EXPECT_EQ(h.engine().tasks().count(), 0u);
    // Runs past Jump's one-second wait: a task left behind would resume here on a component that
    // is already destroyed.
    h.StepSeconds(2.0);
}

TEST(Tasks, RefusedOnAnInactiveObject) {
    SceneHarness h;
    auto& object = h.engine().CreateObject("Runner");
    auto& runner = object.AddComponent<Runner>();
    object.SetActive(false);
    // A refused start gives a handle with id 0. Calling Jump merely creates the task, and its body
    // waits for StartCoroutine, which is why no "jump up" was written.
    EXPECT_EQ(runner.StartCoroutine(runner.Jump(1.0)).id, 0u);
    EXPECT_TRUE(runner.steps.empty());
    EXPECT_TRUE(h.Logged("inactive"));
}

namespace {

// Tasks that write what they did into a shared journal, to check the order in which they wake.
class Journal : public engine::Component {
  public:
    std::vector<std::string> lines;

    // The name is taken by value because the coroutine outlives the call; a reference would point
    // to the caller's temporary string after the first wait.
    Task Wake(std::string name, double seconds) {
        co_await engine::WaitForSeconds{seconds};
        lines.push_back(name);
    }
    Task WakeReal(std::string name, double seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        lines.push_back(name);
    }
    Task WakeNextFrame(std::string name) {
        co_await engine::NextFrame{};
        lines.push_back(name);
    }
    // Starts a task with no wait left, then waits no time itself: neither runs again this pass.
    Task Spawner() {
        co_await engine::WaitForSeconds{0.0};
        lines.push_back("spawner");
        // Runs the new task up to its own wait while the current pass over the tasks is still
        // under way.
        StartCoroutine(Wake("spawned", 0.0));
        co_await engine::WaitForSeconds{0.0};
        lines.push_back("spawner again");
    }
};

}  // namespace

TEST(Tasks, TasksDueInOneFrameWakeInTheOrderTheyWereStarted) {
    SceneHarness h;
    auto& journal = h.engine().CreateObject("Journal").AddComponent<Journal>();
    // Due at different times within the same frame, and on different clocks.
    journal.StartCoroutine(journal.Wake("a", 0.010));
    journal.StartCoroutine(journal.WakeReal("b", 0.001));
    journal.StartCoroutine(journal.WakeNextFrame("c"));
    journal.StartCoroutine(journal.Wake("d", 0.005));
    h.Step();
    // By due time the timed tasks would come as b (0.001 s), d (0.005 s), a (0.010 s). The
    // expected order follows the StartCoroutine calls instead, whatever kind of wait each one
    // uses.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Tasks, ATaskWithNoWaitLeftStartedDuringThePassRunsNextFrame) {
    SceneHarness h;
    auto& journal = h.engine().CreateObject("Journal").AddComponent<Journal>();
    journal.StartCoroutine(journal.Spawner());
    h.Step();
    // Both zero-second waits begun during this pass are already over, yet neither may resume in
    // it; otherwise tasks that keep waiting zero seconds could hold up the frame forever.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"spawner"}));
    h.Step();
    // Spawner was started first, so it also wakes first in the second frame.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"spawner", "spawner again", "spawned"}));
}

TEST(Tasks, RealTimeWaitsGoOnWhileTheTimeRateIsZero) {
    SceneHarness h;
    auto& journal = h.engine().CreateObject("Journal").AddComponent<Journal>();
    h.engine().time().setTimeScale(0.0f);
    journal.StartCoroutine(journal.Wake("scaled", 0.5));
    journal.StartCoroutine(journal.WakeReal("real", 0.5));
    // 0.6 s of real time passes the 0.5 s wait, while the scaled clock has not moved at all.
    h.StepSeconds(0.6);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"real"}));
}

TEST(Tasks, StoppedAndOrphanedWaitsAreGoneAtTheEndOfTheFrame) {
    SceneHarness h;
    auto& keeper = h.engine().CreateObject("Keeper").AddComponent<Journal>();
    GameObject& doomedObject = h.engine().CreateObject("Doomed");
    auto& doomed = doomedObject.AddComponent<Journal>();
    std::vector<engine::TaskHandle> stopped;
    // Stopped and orphaned tasks are started alternately, so the ones to remove lie mixed
    // together, with the single survivor added last.
    for (int i = 0; i < 50; ++i) {
        stopped.push_back(keeper.StartCoroutine(keeper.Wake("stopped", 1.0)));
        doomed.StartCoroutine(doomed.Wake("orphan", 1.0));
    }
    engine::TaskHandle kept = keeper.StartCoroutine(keeper.Wake("kept", 1.0));
    for (engine::TaskHandle handle : stopped) keeper.StopCoroutine(handle);
    h.engine().Destroy(doomedObject);
    h.Step();
    // Of 101 tasks, 50 were stopped and 50 lost their owner. One frame must clear them all, long
    // before their one-second waits would have ended.
    EXPECT_EQ(h.engine().tasks().count(), 1u);
    EXPECT_TRUE(h.engine().tasks().IsRunning(kept));
    h.StepSeconds(1.1);
    EXPECT_EQ(keeper.lines, (std::vector<std::string>{"kept"}));
}
