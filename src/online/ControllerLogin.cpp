/*
 * Signs the player in through the game service, posts a create request for the player's record and
 * enters the main menu with the record the server returns. SignIn only asks for authentication;
 * Update notices the signed-in user and starts CreatePlayer, with `isLoggedIn` keeping it to one
 * start per sign-in. CreatePlayer ends in an error panel, the protected panel or GoToMainMenu,
 * which applies the reply before loading the scene. After a logout `waitsForTap` holds this chain
 * back until SignIn is called.
 */
#include "online/ControllerLogin.h"

#include <fmt/format.h>

#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/GameService.h"

namespace {

// The desktop's local identity stands in for Play Games, as a Windows development host would.
bool UsesPlayGames(engine::RuntimePlatform platform) {
    return platform == engine::RuntimePlatform::Android ||
           platform == engine::RuntimePlatform::WindowsPlayer ||
           platform == engine::RuntimePlatform::LinuxPlayer;
}

bool UsesGameCenter(engine::RuntimePlatform platform) {
    return platform == engine::RuntimePlatform::IPhonePlayer ||
           platform == engine::RuntimePlatform::OSXPlayer;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool visible) {
    if (button) button->gameObject().SetActive(visible);
}

}  // namespace

ControllerLogin::ControllerLogin() = default;

void ControllerLogin::Awake() {
    rootURL = online::WebApi(engine()).BaseUrl();
    errorMessage.clear();
    responseText.clear();
    isWorking = false;
}

void ControllerLogin::Start() {
    // GoToMainMenu writes the server's record into this object; without it no reply can be applied
    // and the login ends in the error panel.
    player = PlayerData::instance;
    if (dismissErrorButton) dismissErrorButton->AddListener([this] { DisMissErrorPanel(); });
    if (ButtonPlayGames) ButtonPlayGames->AddListener([this] { PlayGamesLogin(); });
    if (ButtonGameCenter) ButtonGameCenter->AddListener([this] { GameCenterLogin(); });
    if (newPlayerButton) newPlayerButton->AddListener([this] { StartAsNewPlayer(); });
    if (stopButton) stopButton->AddListener([this] { Stop(); });
    if (dismissProtectedButton)
        dismissProtectedButton->AddListener([this] { Show(protectedPanel, false); });
    isTheGameStartedForTheFirstTime();
}

void ControllerLogin::isTheGameStartedForTheFirstTime() {
    auto& settings = engine().settings();
    // The first launch only stores the marker and asks for no sign-in here, though Update still
    // goes ahead if the service already reports a user.
    if (!settings.HasKey("isFirstTime")) {
        engine().log().Write("This is the player's first time logging in");
        settings.SetInt("isFirstTime", 1);
        return;
    }
    engine().log().Write("This is not the player's first time logging in");
    if (settings.GetInt(LOGGED_OUT_KEY, 0) == 1) {
        engine().log().Write("The player logged out: the sign-in waits for a tap");
        // Without this, Update would create the record as soon as the service reports a user, and
        // the logout would have no effect.
        waitsForTap = true;
        return;
    }
    auto platform = engine().application().platform();
    // Windows and macOS players are given a sign-in button by Update but no automatic request
    // here.
    if (platform == engine::RuntimePlatform::Android ||
        platform == engine::RuntimePlatform::LinuxPlayer) {
        PlayGamesLogin();
    } else if (platform == engine::RuntimePlatform::IPhonePlayer) {
        GameCenterLogin();
    }
}

void ControllerLogin::PlayGamesLogin() {
    SignIn("google_play_games");
}

void ControllerLogin::GameCenterLogin() {
    SignIn("game_center_login");
}

void ControllerLogin::NoteLoggedOut(engine::Engine& engine) {
    // The mark goes into the settings rather than a field, so the next login screen finds it in
    // Start. SignIn deletes it.
    engine.settings().SetInt(LOGGED_OUT_KEY, 1);
}

void ControllerLogin::SignIn(const char* loginType) {
    // Clearing this lets Update start CreatePlayer again, so tapping a sign-in button also serves
    // as the retry after a failed request.
    isLoggedIn = false;
    waitsForTap = false;
    engine().settings().DeleteKey(LOGGED_OUT_KEY);
    // The create request may start before the callback runs, so it must already carry this service.
    createPlayerLoginType = loginType;
    engine::Ref<ControllerLogin> self(this);
    // StartAsNewPlayer passes the buffer of `createPlayerLoginType` itself, which can change
    // before the callback runs, so the callback carries its own copy.
    std::string type = loginType;
    platform::Services::Of(engine()).gameService->Authenticate([self, type](bool success) {
        // The answer can arrive after this component has gone, which is why the callback holds a
        // testable reference instead of `this`.
        if (!self) return;
        self->createPlayerLoginType = type;
        if (!success) return;
        auto& service = *platform::Services::Of(self->engine()).gameService;
        self->createPlayerId = service.localUserId();
        self->createUsername = service.localUserName();
    });
}

void ControllerLogin::Update() {
    auto platform = engine().application().platform();
    Show(PlayGamesUI, UsesPlayGames(platform));
    Show(GameCenterUI, UsesGameCenter(platform));

    platform::Services& services = platform::Services::Of(engine());
    auto& service = *services.gameService;
    if (service.isAuthenticated() && !isLoggedIn && !waitsForTap) {
        engine().log().Write(
            fmt::format("The local user {} is signed in", service.localUserName()));
        // Read from the service again because this can run before the callback has filled the
        // fields, or without any callback when the user was already signed in.
        createPlayerId = service.localUserId();
        createUsername = service.localUserName();
        // Update runs every frame, so without this each following frame would start another create
        // request.
        isLoggedIn = true;
        StartCoroutine(CreatePlayer());
        services.analytics->CustomEvent(Constants::APP_LAUNCH);
    }
}

void ControllerLogin::ShowLoading() {
    // The panel mirrors `isWorking`, so callers change the flag first and then call this.
    Show(loadingPanel, isWorking);
}

void ControllerLogin::DisMissErrorPanel() {
    Show(errorPanel, false);
}

void ControllerLogin::ShowError(const char* text) {
    if (errorPanelText) errorPanelText->text = text;
    Show(errorPanel, true);
}

void ControllerLogin::StopWorking() {
    isWorking = false;
    ShowLoading();
}

// No request starts again by itself from here: the player chooses.
void ControllerLogin::ShowProtected() {
    if (protectedPanelText) protectedPanelText->text = PROTECTED_TEXT;
    bool newIdentity = platform::Services::Of(engine()).gameService->canMakeNewIdentity();
    auto platform = engine().application().platform();
    bool phone = platform == engine::RuntimePlatform::Android ||
                 platform == engine::RuntimePlatform::IPhonePlayer;
    // The new-player choice depends on the service being able to make an identity. The other two
    // exclude each other: phones get a button that closes the panel, other platforms one that
    // quits.
    ShowButton(newPlayerButton, newIdentity);
    ShowButton(stopButton, !phone);
    ShowButton(dismissProtectedButton, phone);
    Show(protectedPanel, true);
}

void ControllerLogin::StartAsNewPlayer() {
    Show(protectedPanel, false);
    auto& service = *platform::Services::Of(engine()).gameService;
    // This has to come before SignIn, after which Update takes the user id from the service again
    // for the next create request. On failure no sign-in starts and the error panel replaces the
    // protected one.
    if (!service.MakeNewIdentity()) {
        engine().log().Write("A new local player couldn't be made");
        ShowError(NEW_PLAYER_FAILED_TEXT);
        return;
    }
    engine().log().Write("Starting as a new local player");
    // The service named last is used again, with Play Games as the default when none was named.
    SignIn(createPlayerLoginType.empty() ? "google_play_games" : createPlayerLoginType.c_str());
}

void ControllerLogin::Stop() {
    engine().application().Quit();
}

engine::Task ControllerLogin::CreatePlayer() {
    isWorking = true;
    ShowLoading();
    // The fields are copied before the wait below, so a sign-in that changes them meanwhile does
    // not alter the request under way.
    online::RecordValues create;
    create.playerId = createPlayerId;
    create.username = createUsername;
    create.playerLoginType = createPlayerLoginType;
    create.highScore = createHighScore;
    create.playerRank = createPlayerRank;
    create.selectedRunner = createSelectedRunner;
    create.count(ItemKind::Asa) = createNoOfAsa;
    create.count(ItemKind::Coconut) = createNoOfCoconut;
    create.count(ItemKind::SuperSandals) = createNoOfSuperSandals;
    create.count(ItemKind::Calabash) = createNoOfCalabash;
    create.count(ItemKind::Feather) = createNoOfFeather;
    create.count(ItemKind::Fura) = createNoOfFura;
    create.count(ItemKind::GroundnutPeel) = createNoOfGroundnutPeel;
    create.count(ItemKind::Cowrie) = createNoOfCowrie;
    create.count(ItemKind::Broomstick) = createNoOfBroomstick;
    create.count(ItemKind::DivineBroomstick) = createNoOfDivineBroomstick;
    create.count(ItemKind::PhoenixFeather) = createNoOfPhoenixFeather;
    // Levels are filled in for seven kinds; ASA, coconuts, fura and cowries get a count only.
    create.upgradeLevel(ItemKind::SuperSandals) = createUpgradeLevelSuperSandals;
    create.upgradeLevel(ItemKind::Feather) = createUpgradeLevelFeather;
    create.upgradeLevel(ItemKind::Broomstick) = createUpgradeLevelBroomstick;
    create.upgradeLevel(ItemKind::Calabash) = createUpgradeLevelCalabash;
    create.upgradeLevel(ItemKind::GroundnutPeel) = createUpgradeLevelGroundnutPeel;
    create.upgradeLevel(ItemKind::DivineBroomstick) = createUpgradeLevelDivineBroomstick;
    create.upgradeLevel(ItemKind::PhoenixFeather) = createUpgradeLevelPhoenixFeather;
    create.currentEnvironment = createCurrentEnvironment;

    online::WebApi api(engine());
    auto request = api.PostCreate(rootURL, create.Form(), create.playerId);
    // Tested before the wait and before Judge, since both need a request to work on.
    if (!request) {
        engine().log().Write("The player's key couldn't be kept, so the record is not created");
        StopWorking();
        ShowError(KEY_NOT_KEPT_TEXT);
        co_return;
    }
    co_await engine::WaitForRequest{request};

    online::ReplyKind kind = api.Judge(*request);
    // A network failure is settled before the status code and body are looked at, as there may be
    // no server answer behind them.
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessage = request->getError();
        engine().log().Tell("Network error" + errorMessage);
        StopWorking();
        ShowError(NETWORK_ERROR_TEXT);
        co_return;
    }
    // 403 is HTTP's Forbidden. It is caught here because GoToMainMenu would try to read the body
    // as a record and could only offer a general error, not the choices of the protected panel.
    if (request->getStatusCode() == 403) {
        responseText = request->getText();
        engine().log().Write(
            "The player's record is protected and this device does not hold its key");
        StopWorking();
        ShowProtected();
        co_return;
    }
    responseText = request->getText();
    std::string logged = online::ReplyForLog(responseText);
    if (kind == online::ReplyKind::Success) {
        engine().log().Write("New Player" + logged);
    } else if (kind == online::ReplyKind::Returning) {
        engine().log().Write("returninig" + logged);
    } else {
        engine().log().Write("The else in isDone" + logged);
    }
    // All three kinds above continue here, since they differ only in what is logged; whether the
    // body is a usable record is decided by ApplyRecordReply.
    GoToMainMenu();
}

void ControllerLogin::GoToMainMenu() {
    // The record is applied before the scene loads, so the menu starts with the server's values. A
    // missing player counts as not applied.
    bool applied = player && online::ApplyRecordReply(responseText, *player);
    // Work ends on both outcomes, so the loading panel is hidden before an error is shown.
    isWorking = false;
    ShowLoading();
    if (!applied) {
        // Not a player record (a refusal, an error page): say so instead of leaving the player
        // waiting.
        ShowError(BAD_REPLY_TEXT);
        return;
    }
    engine().scenes().LoadScene("MainMenuScene");
    engine().log().Write(online::ReplyForLog(responseText) + "DO IN GO TO MAIN MENU");
}
