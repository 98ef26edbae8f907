#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

/// The settings screen: the music and sound-effect switches (saved and applied at once), sharing
/// the game, the privacy policy and FAQ pages, the how-to-play panel and logging out.
class SettingsController : public engine::Component {
  public:
    /// The share's subject and text, and the name of the picture it writes in the cache folder.
    static constexpr const char* SHARE_SUBJECT = "Dusk Lantern Dash";
    static constexpr const char* SHARE_TEXT = "Best runner game out there";
    static constexpr const char* SHARE_FILE = "shared img.png";
    /// The app picture the share sends.
    static constexpr const char* SHARE_PICTURE = "AppImage";

    /// The privacy-policy and FAQ pages (settings; full web addresses).
    static const std::string& PrivacyPolicyUrl();
    static void SetPrivacyPolicyUrl(std::string url);
    static const std::string& FaqUrl();
    static void SetFaqUrl(std::string url);

    /// Scene data: finds the app's pictures by name (the share sends "AppImage").
    std::function<engine::SpriteRef(std::string_view)> pictures;
    /// Scene data: the music button (its scene binding calls `MusicButton`).
    engine::Ref<engine::Button> musicBtn;
    /// Scene data: the "on" (0) and "off" (1) pictures of each switch; one of each pair shows.
    std::array<engine::Ref<engine::GameObject>, 2> musicBtnSprites, sfxBtnSprites;
    /// Scene data: the buttons the controller binds.
    engine::Ref<engine::Button> shareButton, redeemCodeButton, dismissRedeemCodePanelButton,
        backspaceButton, logoutButton, termsAndConditionButton, faqButton, howToPlayButton,
        dismissHowToPlayButton;
    /// Scene data: the redeem-code panel and its input (the input is not read).
    engine::Ref<engine::GameObject> redeemCodePanel;
    engine::Ref<engine::Text> redeemCodeInputField;
    /// Scene data: the how-to-play pages.
    engine::Ref<engine::GameObject> howToPlayPanel;
    /// Scene data: the note that tells a desktop player where the shared picture went, its text
    /// and the button that closes it.
    engine::Ref<engine::GameObject> shareNotePanel;
    engine::Ref<engine::Text> shareNoteText;
    engine::Ref<engine::Button> dismissShareNoteButton;
    /// The how-to-play panel's visibility as the toggle last set it.
    bool howToPlayPanelVisibility = false;

    /// Shows each switch's picture and binds the buttons.
    void Start() override;

    /// Switches the music on or off, starts or stops it, and saves the choice.
    void MusicButton();
    /// Switches the sound effects on or off and saves the choice.
    void SfxButton();
    /// Opens the main menu.
    void ToMainMenu();
    /// Opens the privacy-policy page in the browser.
    void TermsAndCondition();
    /// Opens the FAQ page in the browser.
    void FaQ();
    /// Shows the how-to-play panel when the toggle last hid it, and the other way round.
    void ShowHowToPlay();
    /// Back to the sign-in screen, which then waits for the player to sign in again.
    void Logout();
    /// Shows or hides the redeem-code panel.
    void RedeemCodeVisibility(bool shouldDisplay);
    /// Writes the app's picture as "shared img.png" in the cache folder and shares it: the share
    /// sheet on phones, a note of where it went on desktops; records "shared_game_link".
    engine::Task LoadImageAndShare();
    /// Shares a capture of the screen the same way (nothing starts it).
    engine::Task TakeSSAndShare();

  private:
    void ShowSwitch(const std::array<engine::Ref<engine::GameObject>, 2>& sprites, bool on);
    void Share(const std::filesystem::path& file);
};
