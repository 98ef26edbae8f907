/*
 * Builds the sign-in scene on one canvas: title, one sign-in group for each service, and
 * full-screen panels for loading, errors and a protected profile. A single ControllerLogin is
 * created early, and each widget it needs is stored in its fields as it is built. No click handler
 * is attached here; the buttons are handed over as references.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "online/ControllerLogin.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

// The sign-in buttons of one service, in the group the controller shows on that platform.
engine::GameObject& SignInGroup(engine::GameObject& canvas, const std::string& name,
                                const std::string& label, engine::Ref<engine::Button>& button) {
    // Both services' groups get this same rectangle, 420 below the canvas centre, so they lie on
    // top of each other and are meant to be shown one at a time.
    engine::GameObject& group =
        uikit::Panel(canvas, name, Place::Centered({0, -420}, {760, 170}), {0, 0, 0, 0});
    // Filled through the reference, so one call sets the controller's button field here and its
    // group field through the return value.
    button = &uikit::Button(group, "Button" + name, label, Place::Fill());
    return group;
}

}  // namespace

void BuildLoginScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);

    engine::GameObject& canvas = uikit::Canvas(engine, "LoginCanvas");
    uikit::Panel(canvas, "Sky", Place::Fill(), colors::Night);
    uikit::Label(canvas, "Title", "DUSK\nLANTERN\nDASH", Place::FromTop(260, {1000, 560}), 150,
                 colors::Lantern)
        .bold = true;
    uikit::Label(canvas, "Tagline", GAME_TAGLINE, Place::FromTop(860, {960, 140}), 44, colors::Dim);

    auto& login = engine.CreateObject("ControllerLogin").AddComponent<ControllerLogin>();
    login.PlayGamesUI = &SignInGroup(canvas, "PlayGamesUI", "SIGN IN", login.ButtonPlayGames);
    login.GameCenterUI =
        &SignInGroup(canvas, "GameCenterUI", "SIGN IN WITH GAME CENTER", login.ButtonGameCenter);

    engine::GameObject& loading = uikit::Panel(canvas, "LoadingPanel", Place::Fill(), colors::Veil);
    uikit::Label(loading, "LoadingText", "Signing in...", Place::Centered({0, 0}, {900, 160}), 64);
    loading.SetActive(false);
    login.loadingPanel = &loading;

    engine::GameObject& error = uikit::Panel(canvas, "ErrorPanel", Place::Fill(), colors::Veil);
    engine::GameObject& card =
        uikit::Panel(error, "ErrorCard", Place::Centered({0, 0}, {900, 620}), colors::Card);
    login.errorPanelText =
        &uikit::Label(card, "ErrorPanelText", "", Place::Centered({0, 90}, {820, 340}), 50);
    login.dismissErrorButton =
        &uikit::Button(card, "DismissErrorButton", "OK", Place::Centered({0, -200}, {420, 140}));
    error.SetActive(false);
    login.errorPanel = &error;

    engine::GameObject& locked =
        uikit::Panel(canvas, "ProtectedPanel", Place::Fill(), colors::Veil);
    engine::GameObject& lockedCard =
        uikit::Panel(locked, "ProtectedCard", Place::Centered({0, 0}, {900, 820}), colors::Card);
    login.protectedPanelText = &uikit::Label(lockedCard, "ProtectedPanelText", "",
                                             Place::Centered({0, 190}, {820, 340}), 50);
    login.newPlayerButton = &uikit::Button(lockedCard, "NewPlayerButton", "START AS A NEW PLAYER",
                                           Place::Centered({0, -80}, {760, 140}));
    // STOP and the OK button below share one spot at -260, so showing both at once would stack
    // them. START AS A NEW PLAYER has its own place at -80.
    login.stopButton =
        &uikit::Button(lockedCard, "StopButton", "STOP", Place::Centered({0, -260}, {420, 140}));
    login.dismissProtectedButton = &uikit::Button(lockedCard, "DismissProtectedButton", "OK",
                                                  Place::Centered({0, -260}, {420, 140}));
    locked.SetActive(false);
    login.protectedPanel = &locked;

    // Walks the object list from its end, so if several objects are named PlayerData, the one
    // nearest the end is taken. With none, playerdataObject is left as it was.
    for (auto it = engine.objects().rbegin(); it != engine.objects().rend(); ++it) {
        if ((*it)->name() == "PlayerData") {
            login.playerdataObject = it->get();
            break;
        }
    }
}
