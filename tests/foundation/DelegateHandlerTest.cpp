/*
 * Checks that DelegateHandler's events reach the handlers subscribed at that moment, in order and
 * on the main thread, and that one hub lasts across scene loads. The fixture registers two scenes:
 * both add the hub and the main-thread queue, but only Gameplay adds a controller listening to
 * Restore. Each controller has its own run number, so the journal in `calls` shows which run was
 * reached. Events and the queue are static, so they are shared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/SceneHarness.h"
#include "foundation/DelegateHandler.h"
#include "foundation/DoOnMainThread.h"
#include "foundation/LiveObjects.h"

namespace {

// Stands in for the run controller: subscribes to Restore when its run starts and notes each call
// (with the thread it ran on) in a journal that outlives it.
class RunControllerStandIn : public engine::Component {
  public:
    struct Call {
        int run;
        std::thread::id thread;
    };
    // The journal is borrowed, not owned; handlers write to it when Restore is raised.
    RunControllerStandIn(int run, std::vector<Call>* journal) : run(run), journal(journal) {}
    void Start() override {
        // The component is passed as the subscription's owner. The handler captures `this`, so it
        // must be dropped together with the component when its scene is replaced.
        DelegateHandler::Restore.Subscribe(*this, [this] {
            journal->push_back({run, std::this_thread::get_id()});
        });
    }

  private:
    int run;
    std::vector<Call>* journal;
};

class DelegateHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Discards actions an earlier test may have left in the static queue, so they can't run in
        // this one.
        while (DoOnMainThread::ExecuteOnMainThread.Dequeue()) {
        }
        auto& scenes = harness.engine().scenes();
        scenes.Register("Gameplay", [this](engine::Engine& e) {
            AddHub(e);
            // Numbers the runs from 1, so loading Gameplay twice gives controllers 1 and 2.
            e.CreateObject("GameManager").AddComponent<RunControllerStandIn>(++runs, &calls);
        });
        scenes.Register("Menu", [this](engine::Engine& e) { AddHub(e); });
    }

    static void AddHub(engine::Engine& e) {
        e.CreateObject("DelegateHandler").AddComponent<DelegateHandler>();
        e.CreateObject("MainThreadQueue").AddComponent<DoOnMainThread>();
    }

    std::vector<int> CalledRuns() const {
        std::vector<int> runsCalled;
        for (const auto& call : calls) runsCalled.push_back(call.run);
        return runsCalled;
    }

    engine::SceneHarness harness;
    int runs = 0;
    std::vector<RunControllerStandIn::Call> calls;
};

}  // namespace

TEST_F(DelegateHandlerTest, RestoreReachesOnlyTheRunControllerOfTheCurrentScene) {
    harness.Load("Gameplay");
    harness.Step();
    DelegateHandler::OnAdWatched();
    EXPECT_EQ(CalledRuns(), (std::vector<int>{1}));

    // Playing again replaces the run; the ended run's handler must not be reached.
    harness.Load("Gameplay");
    harness.Step();
    calls.clear();
    DelegateHandler::OnAdWatched();
    EXPECT_EQ(CalledRuns(), (std::vector<int>{2}));
    // The ended run's subscription must be gone, not merely skipped; otherwise the count would
    // grow with each replay.
    EXPECT_EQ(DelegateHandler::Restore.Count(), 1u);

    harness.Load("Menu");
    harness.Step();
    calls.clear();
    DelegateHandler::OnAdWatched();
    EXPECT_TRUE(calls.empty()) << "no run, nobody to revive";
}

TEST_F(DelegateHandlerTest, RestoreRaisedFromAnAdvertThreadRunsOnTheMainThreadNextFrame) {
    harness.Load("Gameplay");
    harness.Step();
    std::thread advert([] { DelegateHandler::OnAdWatched(); });
    // Joining first means the event has been raised in full, and that reading `calls` here can't
    // race with the advert thread.
    advert.join();
    EXPECT_TRUE(calls.empty()) << "nothing runs on the advert's thread";

    harness.Step();
    ASSERT_EQ(CalledRuns(), (std::vector<int>{1}));
    // The harness steps on the test's own thread, so that is the main thread here.
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
}

TEST_F(DelegateHandlerTest, HandlersRunInTheOrderAddedAndCanBeRemoved) {
    harness.Load("Menu");
    std::vector<std::string> order;
    engine::Component* first = nullptr;
    engine::Component* second = nullptr;
    harness.Build([&](engine::Engine& e) {
        first = &e.CreateObject("First").AddComponent<engine::Component>();
        second = &e.CreateObject("Second").AddComponent<engine::Component>();
    });
    // Subscribed in the reverse of creation order, to show that the order of subscribing decides.
    DelegateHandler::UpdateAllUI.Subscribe(*second, [&] { order.push_back("second"); });
    DelegateHandler::UpdateAllUI.Subscribe(*first, [&] { order.push_back("first"); });
    DelegateHandler::OnUpdateUI();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));

    DelegateHandler::UpdateAllUI.Unsubscribe(*second);
    order.clear();
    DelegateHandler::OnUpdateUI();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));

    // The UpdateAllUI handler of `first` is still subscribed, so `order` would grow if one of
    // these events raised the wrong delegate.
    order.clear();
    DelegateHandler::OnStartLoading();
    DelegateHandler::OnUpdatePlayerData();
    DelegateHandler::OnShopLoading();
    DelegateHandler::OnAdLoading();
    EXPECT_TRUE(order.empty()) << "the other events have no subscribers";
}

TEST_F(DelegateHandlerTest, ALaterHubDestroysItselfAndHandlersStayRegistered) {
    harness.Load("Gameplay");
    harness.Step();
    DelegateHandler* first = DelegateHandler::Instance.get();
    ASSERT_NE(first, nullptr);

    harness.Build([](engine::Engine& e) {
        e.CreateObject("DelegateHandler").AddComponent<DelegateHandler>();
    });
    // Gives the second hub frames in which to notice the first and be destroyed.
    harness.Step(2);

    EXPECT_EQ(DelegateHandler::Instance.get(), first);
    EXPECT_EQ(CountLive<DelegateHandler>(harness.engine()), 1);
    DelegateHandler::OnAdWatched();
    EXPECT_EQ(CalledRuns(), (std::vector<int>{1}));

    // Menu adds a hub of its own as well, so the pointer must still be the first one's after the
    // newcomer has gone.
    harness.Load("Menu");
    harness.Step();
    EXPECT_EQ(DelegateHandler::Instance.get(), first) << "the hub survives scene loads";
}
