/*
 * Checks the queue that carries actions from other threads to the main thread, where a
 * DoOnMainThread component runs them during a frame. Tests enqueue actions, call Step() and look
 * at what ran, in which order and on which thread. The queue is static, so SetUp empties it before
 * adding the component.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/SceneHarness.h"
#include "foundation/DoOnMainThread.h"

namespace {

class DoOnMainThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        while (DoOnMainThread::ExecuteOnMainThread.Dequeue()) {
        }
        harness.Build([](engine::Engine& e) {
            e.CreateObject("MainThreadQueue").AddComponent<DoOnMainThread>();
        });
    }
    engine::SceneHarness harness;
};

}  // namespace

TEST_F(DoOnMainThreadTest, ActionsFromOtherThreadsRunOnTheMainThreadInTheirOrder) {
    constexpr int THREADS = 4;
    constexpr int EACH = 500;
    std::vector<std::vector<int>> seen(THREADS);
    bool allOnMainThread = true;
    const std::thread::id mainThread = std::this_thread::get_id();

    std::vector<std::thread> platform;
    for (int t = 0; t < THREADS; ++t) {
        platform.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                // `t` and `i` are copied because both change or end before the action runs. The
                // rest is captured by reference, which holds because Step runs the actions inside
                // this test.
                DoOnMainThread::ExecuteOnMainThread.Enqueue([&, t, i] {
                    seen[t].push_back(i);
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    // After the joins all 4 x 500 = 2000 actions are queued, so one Step must run them all.
    for (auto& thread : platform) thread.join();
    harness.Step();

    EXPECT_TRUE(allOnMainThread);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(EACH));
        // Order is promised per thread; how the threads interleave is left open.
        for (int i = 0; i < EACH; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(DoOnMainThread::ExecuteOnMainThread.Count(), 0u);
}

TEST_F(DoOnMainThreadTest, AnActionEnqueuedByARunningActionRunsInTheSameFrame) {
    std::vector<int> order;
    DoOnMainThread::ExecuteOnMainThread.Enqueue([&] {
        order.push_back(1);
        // Runs as third: by the time the first action enqueues it, the second is already waiting.
        DoOnMainThread::ExecuteOnMainThread.Enqueue([&] { order.push_back(3); });
    });
    DoOnMainThread::ExecuteOnMainThread.Enqueue([&] { order.push_back(2); });
    harness.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DoOnMainThreadTest, AnActionThatKeepsEnqueuingItselfCannotFreezeTheFrame) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        DoOnMainThread::ExecuteOnMainThread.Enqueue(again);
    };
    DoOnMainThread::ExecuteOnMainThread.Enqueue(again);
    harness.Step();
    // Each run leaves one new action queued, so the frame stops at the limit and the next Step
    // carries on from there.
    EXPECT_EQ(runs, DoOnMainThread::MAX_ACTIONS_PER_FRAME);
    EXPECT_TRUE(harness.Logged("actions ran this frame"));
    harness.Step();
    EXPECT_EQ(runs, 2 * DoOnMainThread::MAX_ACTIONS_PER_FRAME);
    // Takes the waiting action out without calling it. It refers to the local `again`, so it
    // mustn't stay in the static queue after the test.
    while (DoOnMainThread::ExecuteOnMainThread.Dequeue()) {
    }
}
