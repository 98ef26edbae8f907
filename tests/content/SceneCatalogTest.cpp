/*
 * Checks the scene list and the objects that outlive a scene: each singleton exists once whichever
 * scene opens first, and keeps its identity and state when others follow. Each test loads scenes
 * by name through a harness with in-memory services and reads the result after at least one frame.
 * The splash tests also depend on game time, which the time scale can stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SceneCatalog.h"
#include "engine/SceneHarness.h"
#include "foundation/DelegateHandler.h"
#include "foundation/GameController.h"
#include "foundation/LiveObjects.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneLoader.h"
#include "motion/SoundController.h"
#include "platform/Services.h"

namespace {

// A scene added to the catalog has to be added here too, or the singleton test does not open it.
const std::vector<std::string_view> EVERY_SCENE = {
    SceneNames::SPLASH_SCENE,        SceneNames::LOGIN_SCENE,       SceneNames::MAIN_MENU_SCENE,
    SceneNames::GAMEPLAY_SCENE,      SceneNames::GAME_PLAY_SCENE,   SceneNames::GAME_SUMMARY_SCENE,
    SceneNames::RUNNER_SELECT_SCENE, SceneNames::SHOP_SCENE,        SceneNames::LEADERBOARD_SCENE,
    SceneNames::SETTINGS_SCENE,      SceneNames::USER_PROFILE_SCENE};

class SceneCatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
    }

    std::string Scene() { return harness.engine().scenes().activeSceneName(); }
    std::vector<std::string> ObjectNames() {
        std::vector<std::string> names;
        for (const auto& object : harness.engine().objects()) {
            // Objects marked for destruction can still be in the engine's list, so they are left
            // out; otherwise the remains of the last scene could be counted in the new one.
            if (!object->isBeingDestroyed()) names.push_back(object->name());
        }
        return names;
    }
    // Checks the number of live objects and the static pointers separately: a second copy would
    // leave the pointer valid, and only the count would show it.
    void ExpectOneOfEachSingleton() {
        EXPECT_EQ(CountLive<GameController>(harness.engine()), 1);
        EXPECT_EQ(CountLive<PlayerData>(harness.engine()), 1);
        EXPECT_EQ(CountLive<DelegateHandler>(harness.engine()), 1);
        EXPECT_EQ(CountLive<SoundController>(harness.engine()), 1);
        EXPECT_TRUE(GameController::instance && PlayerData::instance && DelegateHandler::Instance &&
                    SoundController::instance);
    }

    engine::SceneHarness harness;
};

}  // namespace

TEST_F(SceneCatalogTest, WhicheverSceneOpensFirstTheSingletonsExistOnce) {
    for (std::string_view name : EVERY_SCENE) {
        SCOPED_TRACE(name);
        // Singletons survive a scene change, so a shared harness would carry them over from the
        // scene before. A new one makes each name truly the first to open.
        engine::SceneHarness fresh;
        platform::Services::Install(fresh.engine(), platform::Services::InMemory());
        RegisterScenes(fresh.engine());
        ASSERT_TRUE(fresh.Load(name));
        fresh.Step();
        EXPECT_EQ(CountLive<GameController>(fresh.engine()), 1);
        EXPECT_EQ(CountLive<SoundController>(fresh.engine()), 1);
        EXPECT_TRUE(GameController::instance && PlayerData::instance && DelegateHandler::Instance &&
                    SoundController::instance);
    }
}

TEST_F(SceneCatalogTest, BothGameplayNamesOpenTheSameScene) {
    ASSERT_TRUE(harness.Load(SceneNames::GAMEPLAY_SCENE));
    harness.Step();
    const std::vector<std::string> underFirstName = ObjectNames();
    ASSERT_TRUE(harness.Load(SceneNames::GAME_PLAY_SCENE));
    harness.Step();
    // Compares names, number and order, so an extra, missing or moved object makes the two scenes
    // differ.
    EXPECT_EQ(ObjectNames(), underFirstName);
}

TEST_F(SceneCatalogTest, TheSplashOpensSignInAfterThreeSecondsOfGameTime) {
    ASSERT_TRUE(harness.Load(FIRST_SCENE));
    // Stops just short of the three seconds. The next 0.2 s brings the total to 3.1 s, so the
    // change is pinned between the two checks.
    harness.StepSeconds(2.9);
    EXPECT_EQ(Scene(), SceneNames::SPLASH_SCENE);
    harness.StepSeconds(0.2);
    EXPECT_EQ(Scene(), SceneNames::LOGIN_SCENE);
}

TEST_F(SceneCatalogTest, TheSplashWaitsWhileTheTimeRateIsZero) {
    ASSERT_TRUE(harness.Load(FIRST_SCENE));
    harness.StepSeconds(1.0);
    // At a time scale of 0 the ten seconds add nothing. Only 1.0 s before and 2.1 s after count,
    // 3.1 s in all, which is just past the limit.
    harness.engine().time().setTimeScale(0.0f);
    harness.StepSeconds(10.0);
    EXPECT_EQ(Scene(), SceneNames::SPLASH_SCENE);
    harness.engine().time().setTimeScale(1.0f);
    harness.StepSeconds(2.1);
    EXPECT_EQ(Scene(), SceneNames::LOGIN_SCENE);
}

TEST_F(SceneCatalogTest, TheSingletonsKeepTheirStateThroughTheScenesAndCopiesGo) {
    ASSERT_TRUE(harness.Load(FIRST_SCENE));
    harness.Step();
    // Raw pointers are kept to compare identity: a singleton replaced by a fresh one would pass
    // the count but not these comparisons.
    GameController* store = GameController::instance.get();
    PlayerData* profile = PlayerData::instance.get();
    DelegateHandler* hub = DelegateHandler::Instance.get();
    SoundController* sound = SoundController::instance.get();
    // Values changed here and read again at the end show that the objects were not reset on the
    // way.
    store->isSfxOn = false;
    profile->setNoOfAsa(700);

    harness.StepSeconds(3.1);
    ASSERT_EQ(Scene(), SceneNames::LOGIN_SCENE);
    for (std::string_view name : {SceneNames::MAIN_MENU_SCENE, SceneNames::GAMEPLAY_SCENE,
                                  SceneNames::GAME_SUMMARY_SCENE, SceneNames::SETTINGS_SCENE}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(harness.Load(name));
        harness.Step();
        ExpectOneOfEachSingleton();
        EXPECT_EQ(GameController::instance.get(), store);
        EXPECT_EQ(PlayerData::instance.get(), profile);
        EXPECT_EQ(DelegateHandler::Instance.get(), hub);
        EXPECT_EQ(SoundController::instance.get(), sound);
    }
    EXPECT_FALSE(store->isSfxOn);
    EXPECT_EQ(profile->getNoOfAsa(), 700);
}

TEST_F(SceneCatalogTest, SettingsOpenedFromTheShopReturnToTheShop) {
    ASSERT_TRUE(harness.Load(SceneNames::SHOP_SCENE));
    harness.Step();
    // The 3 is the return page of the shop. It is stored for the settings screen, whose way back
    // then leads to the shop, although the method called is ToMainMenu.
    harness.engine().FindObjectOfType<SceneLoader>()->SettingsMenu(3);
    harness.Step();
    ASSERT_EQ(Scene(), SceneNames::SETTINGS_SCENE);
    harness.engine().FindObjectOfType<SceneLoader>()->ToMainMenu();
    harness.Step();
    EXPECT_EQ(Scene(), SceneNames::SHOP_SCENE);
}
