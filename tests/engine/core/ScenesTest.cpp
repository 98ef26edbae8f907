/*
 * Checks how named scenes are registered, loaded and swapped. Each scene is a function that fills
 * the engine with objects, and both functions create a Keeper, so a second load meets the survivor
 * of the first. Keeper::instance is static and outlives a harness, so each test resets it before
 * it builds its own.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/SceneHarness.h"

using engine::GameObject;
using engine::SceneHarness;

namespace {

// The singleton pattern of the game's persistent objects: the first copy stays across scene
// loads, later copies destroy themselves on creation.
class Keeper : public engine::Component {
  public:
    static inline engine::Ref<Keeper> instance;
    int runs = 0;
    void Awake() override {
        // A later copy returns before it touches instance, so the reference and the survivor's
        // state stay as they were.
        if (instance && instance.get() != this) {
            engine().Destroy(gameObject());
            return;
        }
        instance = this;
        engine().DontDestroyOnLoad(gameObject());
    }
};

void RegisterScenes(engine::Engine& e) {
    auto menu = [](engine::Engine& en) {
        en.CreateObject("Keeper").AddComponent<Keeper>();
        en.CreateObject("MenuPanel");
    };
    e.scenes().Register("MainMenuScene", menu);
    auto gameplay = [](engine::Engine& en) {
        en.CreateObject("Keeper").AddComponent<Keeper>();
        en.CreateObject("Track");
    };
    e.scenes().Register("GameplayScene", gameplay);
    e.scenes().Register("GamePlayScene", gameplay);
}

}  // namespace

TEST(Scenes, LoadReplacesTheSceneAtFrameEndAndKeepsSurvivors) {
    Keeper::instance.reset();
    SceneHarness h;
    RegisterScenes(h.engine());
    ASSERT_TRUE(h.Load("MainMenuScene"));
    // Marks this one object: a freshly created Keeper would hold 0, so reading 5 after the load
    // shows that the same one lived on.
    Keeper::instance->runs = 5;
    engine::Ref<Keeper> first = Keeper::instance;

    h.engine().scenes().LoadScene("GameplayScene");
    EXPECT_NE(GameObject::Find("MenuPanel"), nullptr) << "the load waits for the end of the frame";
    h.Step();
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "GameplayScene");
    EXPECT_EQ(GameObject::Find("MenuPanel"), nullptr);
    EXPECT_NE(GameObject::Find("Track"), nullptr);
    h.Step();
    ASSERT_TRUE(first);
    EXPECT_EQ(Keeper::instance.get(), first.get());
    EXPECT_EQ(first->runs, 5);
    int keepers = 0;
    for (const auto& object : h.engine().objects()) keepers += object->name() == "Keeper";
    EXPECT_EQ(keepers, 1) << "the new scene's copy destroyed itself";
}

TEST(Scenes, BothGameplayNamesOpenTheSameSceneAndUnknownNamesAreLogged) {
    Keeper::instance.reset();
    SceneHarness h;
    RegisterScenes(h.engine());
    for (const char* name : {"GameplayScene", "GamePlayScene"}) {
        ASSERT_TRUE(h.Load(name));
        EXPECT_NE(GameObject::Find("Track"), nullptr) << name;
    }
    // Names come back sorted by character code, not in the order of registration, which puts
    // "GameP" before "Gamep".
    EXPECT_EQ(h.engine().scenes().Names(),
              (std::vector<std::string>{"GamePlayScene", "GameplayScene", "MainMenuScene"}));
    h.engine().scenes().LoadScene("NoSuchScene");
    h.Step();
    EXPECT_TRUE(h.Logged("NoSuchScene"));
    // A failed load leaves the active scene alone, here the last one opened by the loop.
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "GamePlayScene");
}
