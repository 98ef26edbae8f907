/*
 * Checks the event hub: which hub is current, how a raised event reaches its subscribers, and what
 * ends a subscription. The tests build a scene through the harness, add hubs and bare components
 * as listeners, and call the hub method that raises an event. The subscribed lambdas write to
 * locals of the test, which the assertions then read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneHarness.h"
#include "foundation/MyEvents.h"

namespace {

MyEvents& AddHub(engine::SceneHarness& harness) {
    MyEvents* hub = nullptr;
    harness.Build(
        [&](engine::Engine& e) { hub = &e.CreateObject("MyEvents").AddComponent<MyEvents>(); });
    return *hub;
}

// A plain component is enough as the owner of a subscription. Its object is handed out only to a
// caller that asks, for example to destroy it later.
engine::Component& AddSubscriber(engine::SceneHarness& harness,
                                 engine::GameObject** object = nullptr) {
    engine::Component* subscriber = nullptr;
    harness.Build([&](engine::Engine& e) {
        engine::GameObject& made = e.CreateObject("Subscriber");
        subscriber = &made.AddComponent<engine::Component>();
        if (object) *object = &made;
    });
    return *subscriber;
}

}  // namespace

TEST(MyEvents, TheMostRecentlyCreatedHubIsCurrent) {
    engine::SceneHarness harness;
    MyEvents& first = AddHub(harness);
    EXPECT_EQ(MyEvents::current.get(), &first);
    MyEvents& second = AddHub(harness);
    EXPECT_EQ(MyEvents::current.get(), &second);
}

TEST(MyEvents, StoreReadyHandsThePricesToEverySubscriber) {
    engine::SceneHarness harness;
    MyEvents& hub = AddHub(harness);
    engine::Component& labels = AddSubscriber(harness);
    std::vector<std::string> shown;
    hub.onIAPIntializationComplete.Subscribe(
        labels, [&](const std::vector<std::string>& prices) { shown = prices; });

    hub.IAPIntializationComplete({"$0.99", "$1.99", "$3.99", "$6.99", "$13.99", "$19.99"});
    EXPECT_EQ(shown,
              (std::vector<std::string>{"$0.99", "$1.99", "$3.99", "$6.99", "$13.99", "$19.99"}));
}

TEST(MyEvents, NewRunnerSelectedWithoutAMenuDoesNothing) {
    engine::SceneHarness harness;
    MyEvents& hub = AddHub(harness);
    hub.NewRunnerSelected();

    engine::GameObject* menuObject = nullptr;
    engine::Component& menu = AddSubscriber(harness, &menuObject);
    int followed = 0;
    hub.onNewRunnerSelected.Subscribe(menu, [&] { ++followed; });
    hub.NewRunnerSelected();
    EXPECT_EQ(followed, 1);

    // Nothing unsubscribes by hand: the owner is destroyed, a frame passes, and after the next
    // raise the list is expected to be empty.
    harness.engine().Destroy(*menuObject);
    harness.Step();
    hub.NewRunnerSelected();
    EXPECT_EQ(followed, 1) << "a menu that is gone is not called";
    EXPECT_EQ(hub.onNewRunnerSelected.Count(), 0u);
}

TEST(MyEvents, SubscriptionsEndWithTheirHub) {
    engine::SceneHarness harness;
    MyEvents& old = AddHub(harness);
    engine::Component& menu = AddSubscriber(harness);
    int followed = 0;
    old.onNewRunnerSelected.Subscribe(menu, [&] { ++followed; });

    // The second hub has its own subscriber list, so raising the event there leaves the handler on
    // the first hub uncalled and the counter at 0.
    MyEvents& fresh = AddHub(harness);
    fresh.NewRunnerSelected();
    EXPECT_EQ(followed, 0);
}
