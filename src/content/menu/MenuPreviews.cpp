/*
 * Registers extra scenes that build an ordinary menu scene and then open one part of it. Each
 * entry of Previews() pairs a scene builder with an action; Register wraps the two so that, when
 * the scene is loaded, the builder runs first and a PreviewStep object is added last. That step
 * fills in sample player data in Awake, runs the action in Start, and afterwards keeps the daily
 * spin dismissed unless the entry asks for it to stay.
 */
#include "content/menu/MenuPreviews.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/SceneBuilders.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "foundation/PlayerData.h"
#include "frontend/MainMenuController.h"
#include "frontend/ViewController.h"
#include "platform/Services.h"
#include "platform/gameservice/GameService.h"

namespace menupreview {

namespace {

// Presses a button by its object's name, through the same Click a script would use. Nothing
// happens when there is no such object or it has no Button.
void Click(const char* name) {
    if (engine::GameObject* object = engine::GameObject::Find(name)) {
        if (auto* button = object->GetComponent<engine::Button>()) button->Click();
    }
}

// Before its first frame: signs the local player in, gives the profile a few things to show,
// and opens what the preview is of.
class PreviewStep : public engine::Component {
  public:
    // Assigned only after AddComponent has returned, so it is first read in Start and not in
    // Awake.
    std::function<void(engine::Engine&)> open;
    /// The daily spin stays in view (the preview is of it).
    bool keepDailySpin = false;

    void Awake() override {
        platform::GameService& service = *platform::Services::Of(engine()).gameService;
        // Signing in comes first because the name and id copied below are read from the service.
        // The service itself must be present, while a missing PlayerData only leaves the sample
        // figures out.
        service.Authenticate(nullptr);
        if (PlayerData* player = PlayerData::instance.get()) {
            player->setUsername(service.localUserName());
            player->setPlayerId(service.localUserId());
            player->setHighScore(4210);
            player->setPlayerRank(12);
            player->setNoOfAsa(2450);
            player->setNoOfCowrie(7);
            player->setNoOfCoconut(3);
            player->setNoOfFeatherMagnet(2);
            player->setNoOfBroomstick(1);
        }
    }
    void Start() override {
        if (open) open(engine());
    }
    // The daily spin waits for another visit, so the preview shows what it is of.
    void LateUpdate() override {
        if (keepDailySpin) return;
        engine::GameObject* later = engine::GameObject::Find("LaterButton");
        // Checked every frame, as the button may come into view later than the first one. A button
        // wholly beyond the left edge is left alone: one spanning -300 to -60 is not pressed, one
        // spanning -300 to 20 is.
        if (later && engine::Widget::Of(*later).ScreenRect().max.x > 0) Click("LaterButton");
    }
};

// The result is dereferenced unchecked, so the scene an entry builds must contain a T.
template <class T>
T& The(engine::Engine& engine) {
    return *engine.FindObjectOfType<T>();
}

struct Preview {
    const char* name;
    void (*build)(engine::Engine&);
    // Run once from Start, when the whole scene has been built.
    std::function<void(engine::Engine&)> open;
    bool keepDailySpin = false;
};

// The daily wheel come to rest after a spin, its jackpot past the pointer, where a label that
// turned with the wheel would read upside down.
void RestWheel(engine::Engine&) {
    // The angle is set outright, with no spin played. The engine parameter is there only to fit
    // the type of `open`.
    if (engine::GameObject* wheel = engine::GameObject::Find("Wheel"))
        wheel->transform().setLocalRotation(
            glm::angleAxis(glm::radians(160.0f), glm::vec3(0, 0, 1)));
}

// Entries that leave out the last value get keepDailySpin = false; the daily spin's own entry sets
// it, or its panel would be dismissed at once.
const std::vector<Preview>& Previews() {
    static const std::vector<Preview> previews = {
        {"MainMenuScene-settings", BuildMainMenuScene,
         [](engine::Engine& e) { The<MainMenuController>(e).ShowSettingsPanel(); }},
        {"MainMenuScene-profile", BuildMainMenuScene,
         [](engine::Engine& e) { The<MainMenuController>(e).ShowUserProfilePanel(); }},
        {"MainMenuScene-osusu-packs", BuildMainMenuScene,
         [](engine::Engine& e) { The<MainMenuController>(e).ShowSpecialPecks(); }},
        {"MainMenuScene-items", BuildMainMenuScene,
         [](engine::Engine& e) { The<MainMenuController>(e).InventoryButton(); }},
        {"MainMenuScene-runners", BuildMainMenuScene,
         [](engine::Engine& e) { The<ViewController>(e).OnRunnerSelectButtonPressed(); }},
        {"MainMenuScene-top-runners", BuildMainMenuScene,
         [](engine::Engine& e) { The<ViewController>(e).OnTopRunnerButtonPressed(); }},
        {"MainMenuScene-shop", BuildMainMenuScene,
         [](engine::Engine& e) { The<ViewController>(e).OnShopButtonPressed(); }},
        {"MainMenuScene-exit", BuildMainMenuScene,
         [](engine::Engine& e) { The<ViewController>(e).OnExitMenuButtonPressed(); }},
        {"MainMenuScene-daily-spin", BuildMainMenuScene, RestWheel, true},
        {"SettingsScene-how-to-play", BuildSettingsScene,
         [](engine::Engine&) { Click("HowToPlayButton"); }},
    };
    return previews;
}

}  // namespace

void Register(engine::Engine& engine) {
    for (const Preview& preview : Previews()) {
        // The entry is captured by reference, which holds because Previews() returns a static
        // table. A local list would be gone by the time the scene is loaded.
        engine.scenes().Register(preview.name, [&preview](engine::Engine& e) {
            preview.build(e);
            // Created after the builder has run, so the objects that `open` looks up already
            // exist.
            auto& step = e.CreateObject("PreviewStep").AddComponent<PreviewStep>();
            step.open = preview.open;
            step.keepDailySpin = preview.keepDailySpin;
        });
    }
}

}  // namespace menupreview
