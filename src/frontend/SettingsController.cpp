/*
 * Wires the settings buttons to their actions and carries them out. The switches read and write
 * the flags in `GameController` and save after each change; pages and scenes open through the
 * engine. Sharing runs as a coroutine: it fetches the picture, waits a frame, writes a PNG to the
 * cache folder, passes it to the share sheet and records the event. Widgets and the store may be
 * unset, in which case the step that needs them is skipped.
 */
#include "frontend/SettingsController.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "engine/PngEncoder.h"
#include "foundation/Constants.h"
#include "foundation/GameController.h"
#include "foundation/SceneNames.h"
#include "motion/SoundController.h"
#include "online/ControllerLogin.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "platform/share/ShareSheet.h"

namespace {

// The string is created on the first call and handed out by reference, so the setter's assignment
// changes what every later getter call returns.
std::string& PrivacyUrl() {
    static std::string url = "https://dusklanterndash.example/privacy";
    return url;
}

std::string& FaqPage() {
    static std::string url = "https://dusklanterndash.example/faq";
    return url;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button) button->AddListener(std::move(action));
}

// The sprite's pixels as the PNG writer takes them: rows from the top down.
std::vector<std::uint8_t> TopDown(const engine::Sprite& sprite) {
    // Four bytes per pixel. Sprites hold their bottom row first, so the loop writes row `y` to row
    // `height - 1 - y`: of 4 rows, row 0 goes to row 3.
    const std::size_t row = static_cast<std::size_t>(sprite.textureWidth) * 4;
    std::vector<std::uint8_t> out(sprite.pixels->size());
    for (int y = 0; y < sprite.textureHeight; ++y) {
        const auto from =
            sprite.pixels->begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        std::copy(from, from + static_cast<std::ptrdiff_t>(row),
                  out.begin() + static_cast<std::ptrdiff_t>(
                                    row * static_cast<std::size_t>(sprite.textureHeight - 1 - y)));
    }
    return out;
}

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // The error needs no check of its own: if the folder is missing, the file cannot be opened and
    // the result below is false.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, where the write does nothing, so this one
    // test covers the open too.
    return static_cast<bool>(out);
}

}  // namespace

const std::string& SettingsController::PrivacyPolicyUrl() {
    return PrivacyUrl();
}
void SettingsController::SetPrivacyPolicyUrl(std::string url) {
    PrivacyUrl() = std::move(url);
}
const std::string& SettingsController::FaqUrl() {
    return FaqPage();
}
void SettingsController::SetFaqUrl(std::string url) {
    FaqPage() = std::move(url);
}

void SettingsController::Start() {
    // Without a store both switches show their "off" picture.
    const GameController* store = GameController::instance.get();
    ShowSwitch(musicBtnSprites, store && store->isMusicOn);
    ShowSwitch(sfxBtnSprites, store && store->isSfxOn);
    // The share waits a frame along the way, so it is started as a coroutine and not called
    // directly.
    Bind(shareButton, [this] { StartCoroutine(LoadImageAndShare()); });
    Bind(redeemCodeButton, [this] { RedeemCodeVisibility(true); });
    Bind(dismissRedeemCodePanelButton, [this] { RedeemCodeVisibility(false); });
    Bind(termsAndConditionButton, [this] { TermsAndCondition(); });
    // The dismiss button uses the same toggle as the how-to-play button, which keeps the
    // visibility flag right whichever one is tapped.
    Bind(dismissHowToPlayButton, [this] { ShowHowToPlay(); });
    Bind(logoutButton, [this] { Logout(); });
    // The game's own additions: the how-to-play and FAQ buttons do what they say.
    Bind(howToPlayButton, [this] { ShowHowToPlay(); });
    Bind(faqButton, [this] { FaQ(); });
    Bind(dismissShareNoteButton, [this] { Show(shareNotePanel, false); });
}

void SettingsController::ShowSwitch(const std::array<engine::Ref<engine::GameObject>, 2>& sprites,
                                    bool on) {
    // Both pictures are set on every call, so exactly one of the pair is active whatever showed
    // before.
    Show(sprites[0], on);
    Show(sprites[1], !on);
}

void SettingsController::MusicButton() {
    GameController* store = GameController::instance.get();
    if (!store) return;
    SoundController* sound = SoundController::instance.get();
    if (store->isMusicOn) {
        ShowSwitch(musicBtnSprites, false);
        // The sound controller may be absent; the picture and the saved choice change all the
        // same.
        if (sound) sound->StopBgMusic();
        store->isMusicOn = false;
    } else {
        ShowSwitch(musicBtnSprites, true);
        if (sound) sound->PlayBgMusic();
        store->isMusicOn = true;
    }
    // Saved on both paths, so the choice is kept as soon as the button is tapped.
    store->Save();
}

void SettingsController::SfxButton() {
    GameController* store = GameController::instance.get();
    if (!store) return;
    // Flipped first, because the picture and the save below both read the new value.
    store->isSfxOn = !store->isSfxOn;
    ShowSwitch(sfxBtnSprites, store->isSfxOn);
    store->Save();
}

void SettingsController::ToMainMenu() {
    engine().scenes().LoadScene(SceneNames::MAIN_MENU_SCENE);
}

void SettingsController::TermsAndCondition() {
    // The address is read at the tap, so a page set after `Start` is still the one opened.
    engine().application().OpenURL(PrivacyPolicyUrl());
}

void SettingsController::FaQ() {
    engine().application().OpenURL(FaqUrl());
}

void SettingsController::ShowHowToPlay() {
    // The flag decides, not the panel's own state: it starts false, so the first call shows the
    // panel and the second hides it.
    Show(howToPlayPanel, !howToPlayPanelVisibility);
    howToPlayPanelVisibility = !howToPlayPanelVisibility;
}

void SettingsController::Logout() {
    // The sign-in screen then waits for the player instead of signing the same player in again.
    ControllerLogin::NoteLoggedOut(engine());
    // Loaded after the logout is noted, so the note is already there when the sign-in screen
    // starts.
    engine().scenes().LoadScene(SceneNames::LOGIN_SCENE);
}

void SettingsController::RedeemCodeVisibility(bool shouldDisplay) {
    Show(redeemCodePanel, shouldDisplay);
}

void SettingsController::Share(const std::filesystem::path& file) {
    platform::ShareRequest request{file, SHARE_SUBJECT, SHARE_TEXT};
    // Where no sheet opened (a desktop, a browser) the player reads what was done instead.
    std::optional<std::string> note = platform::Services::Of(engine()).shareSheet->Share(request);
    // An empty result means there is nothing to tell the player, so the note panel stays as it is.
    if (!note) return;
    if (shareNoteText) shareNoteText->text = *note;
    Show(shareNotePanel, true);
}

engine::Task SettingsController::LoadImageAndShare() {
    // With no lookup function the picture is null and takes the quiet exit below. The local
    // reference keeps the sprite alive across the wait.
    engine::SpriteRef picture = pictures ? pictures(SHARE_PICTURE) : nullptr;
    co_await engine::NextFrame{};
    // A missing picture or a failed write ends the share quietly.
    if (!picture || !picture->pixels || picture->textureWidth <= 0 || picture->textureHeight <= 0)
        co_return;
    // The name is fixed and the writer truncates, so each share replaces the previous file instead
    // of adding another.
    const std::filesystem::path file = engine().paths().cacheFolder() / SHARE_FILE;
    if (!WriteFile(file, engine::EncodePng(picture->textureWidth, picture->textureHeight,
                                           TopDown(*picture)))) {
        engine().log().Write("The shared picture could not be written to " + file.string());
        co_return;
    }
    Share(file);
    // Reached only once the file was written; a share that ended early records nothing. It counts
    // the attempt, whether a sheet opened or the note was shown.
    platform::Services::Of(engine()).analytics->CustomEvent(Constants::SHARED_GAME_LINK);
}

engine::Task SettingsController::TakeSSAndShare() {
    engine().log().Write("Share function was called");
    // Suspends until the frame has ended, then finishes without writing a file or recording an
    // event.
    co_await engine::EndOfFrame{};
    // Capturing the screen needs the window's renderer, which only phones wire to this screen;
    // without a capture there is nothing to share.
    co_return;
}
