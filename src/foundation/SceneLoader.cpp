/*
 * Turns button presses into scene loads. Opening the settings or the profile page stores a return
 * index in the `GameController`, and the matching way back reads that index and maps it to a scene
 * through `ReturnTo`. The other methods load a fixed scene and need no stored state.
 */
#include "foundation/SceneLoader.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "foundation/GameController.h"
#include "foundation/SceneNames.h"

namespace {

// The store is missing only in a broken scene set-up; the button then does nothing.
GameController* Store(engine::Engine& core, const char* operation) {
    GameController* store = GameController::instance.get();
    if (!store)
        core.log().Write(fmt::format("SceneLoader.{}: there is no GameController", operation));
    return store;
}

}  // namespace

// Index 2 loads the leaderboard; an index without a page, such as 4, gives an empty optional and
// the current scene stays.
void SceneLoader::ReturnTo(int index) {
    if (auto scene = SceneNames::ReturnPage(index)) engine().scenes().LoadScene(*scene);
}

void SceneLoader::ToMainMenu() {
    GameController* store = Store(engine(), "ToMainMenu");
    if (!store) return;
    engine().log().Write(fmt::format("{}", store->pageIndex));
    ReturnTo(store->pageIndex);
}

void SceneLoader::ToMainMenuFromProfile() {
    if (GameController* store = Store(engine(), "ToMainMenuFromProfile"))
        ReturnTo(store->userProfilePageIndex);
}

void SceneLoader::ToMainMenuBasic() {
    engine().scenes().LoadScene(SceneNames::MAIN_MENU_SCENE);
}

void SceneLoader::PlayOffline() {
    engine().scenes().LoadScene(SceneNames::MAIN_MENU_SCENE);
}

void SceneLoader::playGame() {
    engine().scenes().LoadScene(SceneNames::GAME_PLAY_SCENE);
}

void SceneLoader::RunnerSelectMenu() {
    engine().scenes().LoadScene(SceneNames::RUNNER_SELECT_SCENE);
}

void SceneLoader::ShopMenuSelect() {
    engine().scenes().LoadScene(SceneNames::SHOP_SCENE);
}

void SceneLoader::LeaderboardSceneSelect() {
    engine().scenes().LoadScene(SceneNames::LEADERBOARD_SCENE);
}

void SceneLoader::SettingsMenu(int index) {
    engine().log().Write(fmt::format("page index: {}", index));
    // Stored for `ToMainMenu` to read later; without a store the settings still open, but no index
    // is remembered.
    if (GameController* store = Store(engine(), "SettingsMenu")) store->pageIndex = index;
    engine().scenes().LoadScene(SceneNames::SETTINGS_SCENE);
}

void SceneLoader::UserProfileMenu(int index) {
    // Kept apart from `pageIndex`, so opening one screen does not overwrite the other's way back.
    if (GameController* store = Store(engine(), "UserProfileMenu"))
        store->userProfilePageIndex = index;
    engine().scenes().LoadScene(SceneNames::USER_PROFILE_SCENE);
}
