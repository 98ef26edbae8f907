/*
 * Drops pickup components into a small running scene and checks their effect on the run. A table
 * pairs a placing function with a predicate that reads the run's counters or the GameManager
 * flags, and two tests walk it: one lets the runner collide by running, the other calls the
 * trigger handler by hand with a foreign body. Two further tests cover the peel's log line and the
 * sandal's attachment. Each case builds a fresh fixture and steps once before it places anything.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/CharacterController.h"
#include "engine/Rigidbody.h"
#include "foundation/Constants.h"
#include "run/ASAPickupScript.h"
#include "run/CalabashPowerupScript.h"
#include "run/CoconutPickupScript.h"
#include "run/FeatherPoweup.h"
#include "run/FuraPowerup.h"
#include "run/GroundnutPeelPowerup.h"
#include "run/KittoAttachToLeft.h"
#include "run/KittoPowerup.h"
#include "run/RunFixture.h"

using runtest::RunFixture;

namespace {

struct Pickup {
    const char* name;
    std::function<engine::Component&(RunFixture&, glm::vec3)> place;
    std::function<bool(RunFixture&)> took;
};

// Wraps Place<T> so that different pickup types fit one table, handing the result back as a
// Component reference. The lambda keeps the bare name pointer, so pass a string literal or
// something that outlives the table.
template <class T>
std::function<engine::Component&(RunFixture&, glm::vec3)> PlaceOf(const char* name) {
    return
        [name](RunFixture& f, glm::vec3 at) -> engine::Component& { return f.Place<T>(name, at); };
}

const std::vector<Pickup>& Pickups() {
    static const std::vector<Pickup> all = {
        {"ASA", PlaceOf<ASAPickupScript>("Coin"),
         [](RunFixture& f) { return f.run().sessionASACount == 1; }},
        {"coconut", PlaceOf<CoconutPickupScript>("CoconutPickup"),
         [](RunFixture& f) {
             return f.run().sessionCoconutCount == 1 && f.run().coconutsPickedUp == 1;
         }},
        {"calabash", PlaceOf<CalabashPowerupScript>("Calabash"),
         [](RunFixture&) { return GameManager::calabashActive; }},
        {"feather", PlaceOf<FeatherPoweup>("Feather"),
         [](RunFixture&) { return GameManager::featherActive; }},
        {"fura", PlaceOf<FuraPowerup>("Fura"), [](RunFixture&) { return GameManager::furaActive; }},
        {"groundnut peel", PlaceOf<GroundnutPeelPowerup>("Peel"),
         [](RunFixture&) { return GameManager::groundnutPeelActive; }},
        {"kitto", PlaceOf<KittoPowerup>("Kitto"),
         [](RunFixture&) { return GameManager::kittoActive; }},
    };
    return all;
}

}  // namespace

TEST(Pickups, TheRunnerRunningIntoOneTakesItOnce) {
    for (const Pickup& pickup : Pickups()) {
        SCOPED_TRACE(pickup.name);
        RunFixture fixture({.hazardsTouch = false});
        fixture.harness().Step();
        float z = fixture.runner().transform().position().z;
        engine::Ref<engine::GameObject> placed =
            pickup.place(fixture, {0.0f, 1.0f, z + 5.0f}).gameObject();
        // The pickup sits 5 units ahead, so one second is enough as long as the runner covers that
        // distance; a slower start would need more time.
        fixture.StepSeconds(1.0);
        // Predicates that compare a count with 1 also fail if the same pickup is credited twice.
        EXPECT_TRUE(pickup.took(fixture));
        EXPECT_FALSE(placed) << "the pickup is gone";
    }
}

TEST(Pickups, AnythingButTheRunnerLeavesThemAlone) {
    for (const Pickup& pickup : Pickups()) {
        SCOPED_TRACE(pickup.name);
        RunFixture fixture({.hazardsTouch = false});
        fixture.harness().Step();
        engine::Component& placed = pickup.place(fixture, {6.0f, 1.0f, 500.0f});
        engine::Ref<engine::GameObject> object = placed.gameObject();
        // The stranger is tagged "player" yet must not count as the runner. It stands 100 units
        // from the pickup, which is why the handler is called directly.
        auto& stranger =
            fixture.Place<engine::Rigidbody>("Stranger", {6.0f, 1.0f, 400.0f}, "player");
        placed.OnTriggerEnter(*stranger.gameObject().GetComponent<engine::BoxCollider>());
        fixture.harness().Step();
        EXPECT_FALSE(pickup.took(fixture));
        EXPECT_TRUE(object);
    }
}

TEST(Pickups, TheGroundnutPeelLogsEveryContact) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.harness().Step();
    auto& peel = fixture.Place<GroundnutPeelPowerup>("Peel", {6.0f, 1.0f, 500.0f});
    auto& stranger = fixture.Place<engine::Rigidbody>("Stranger", {6.0f, 1.0f, 400.0f});
    peel.OnTriggerEnter(*stranger.gameObject().GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(fixture.harness().Logged("Groundnut Peel pickup"));
}

TEST(Pickups, ASandalFollowsItsFoot) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.harness().Step();
    engine::GameObject* foot = &fixture.runner();
    // leftFoot is filled in the configure callback, inside Place's build step. No frame runs
    // before the check, so the parent must be set by the time Place returns.
    auto& sandal = fixture.Place<KittoAttachToLeft>(
        "Sandal", {0.0f, 0.0f, 0.0f}, "Palms",
        [&](engine::GameObject&, KittoAttachToLeft& k) { k.leftFoot = foot; });
    EXPECT_EQ(sandal.transform().parent(), &foot->transform());
}
