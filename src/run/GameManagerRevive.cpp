/*
 * Handles the revives offered at game over and the purchases made from the pause menu. A cowrie
 * revive is paid for and carried out in one call, while the advert route only asks for the advert
 * and leaves the revival to a separate method. Both kinds of revival end in ComeBackToLife, which
 * resets the panel, the runner and the immunity. BuyAsa matches price and product against a table,
 * updates the profile and then starts UpdatePlayer to send the record.
 */
#include <fmt/format.h>

#include <array>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/ItemKinds.h"
#include "foundation/PlayerData.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"
#include "platform/Services.h"
#include "platform/ads/RewardedAds.h"
#include "platform/analytics/Analytics.h"
#include "run/GameManager.h"
#include "run/RunPowerUps.h"

using runsupport::Profile;
using runsupport::SetText;
using runsupport::Show;

namespace {

constexpr int REVIVE_ADVERT = 2;
constexpr int MAX_ADVERT_REVIVES = 3;
constexpr float REVIVE_IMMUNITY_SECONDS = 3.0f;
constexpr std::string_view LIFE_SAVES = "LifeSaves";

// One pause-menu purchase: what it costs, what it is called, and what it raises.
struct PauseMenuItem {
    int price;
    std::string_view product;
    ItemKind kind;
    std::string_view event;
};

// Three of the rows share a price, so the product text tells them apart. Each pair of price and
// product must stay unique, as BuyAsa stops at the first match.
const std::array<PauseMenuItem, 4> PAUSE_MENU_ITEMS{{
    {GameManager::SEVEN_HUNDRED_FIFTY, GameManager::FEATHER, ItemKind::Feather,
     Constants::PURCHASED_FEATHER_PAUSE_MENU},
    {GameManager::FOUR_HUNDRED, GameManager::GNUTPEEL, ItemKind::GroundnutPeel,
     Constants::PURCHASED_GROUNDNUTPEEL_PAUSE_MENU},
    {GameManager::SEVEN_HUNDRED_FIFTY, GameManager::SUPERSANDALS, ItemKind::SuperSandals,
     Constants::PURCHASED_SUPER_SANDALS_PAUSE_MENU},
    {GameManager::SEVEN_HUNDRED_FIFTY, GameManager::BROOMSTICK, ItemKind::Broomstick,
     Constants::PURCHASED_BROOMSTICK_PAUSE_MENU},
}};

void DuckSoundtrackForRevive() {
    if (!runsupport::SfxOn()) return;
    SoundController* sound = SoundController::instance.get();
    if (!sound) return;
    sound->StartCoroutine(sound->ReduceGameplaySoundVolume());
    sound->PlayBuyLifeSound();
}

}  // namespace

void GameManager::SaveMeWithCowrie() {
    PlayerData* profile = Profile();
    if (!profile || profile->getNoOfCowrie() < 1) return;
    // The cowrie is paid before the revive; a player without one has already been turned away with
    // nothing changed.
    profile->setNoOfCowrie(profile->getNoOfCowrie() - 1);
    cowriesCount = profile->getNoOfCowrie();
    UpdateScoresText();
    DuckSoundtrackForRevive();
    ComeBackToLife();
    platform::Services::Of(engine()).analytics->CustomEvent(Constants::USED_COWRIE_TO_SAVE_LIFE);
}

void GameManager::SaveMeWatchOneAd() {
    // A stored count of 0 to 2 lets the request through. From 3 on, only playerCannotWatchAd is
    // set and no advert is asked for.
    if (engine().settings().GetInt(LIFE_SAVES) >= MAX_ADVERT_REVIVES) {
        playerCannotWatchAd = true;
        return;
    }
    watchAdButtonHasBeenPushed = true;
    platform::Services& services = platform::Services::Of(engine());
    if (auto adverts = services.advertRequests) adverts->UserChoseToWatchAd(REVIVE_ADVERT);
    services.analytics->CustomEvent(Constants::WATCHED_AD_TO_SAVE_LIFE);
}

// Only raises a flag; the revival itself is done by RessurectPlayer.
void GameManager::RestorePlayerLife() {
    shouldRessurectPlayer = true;
}

void GameManager::RessurectPlayer() {
    DuckSoundtrackForRevive();
    ComeBackToLife();
}

void GameManager::ComeBackToLife() {
    Show(gameOverPanel, false);
    SetText(gameOverMessageText, "");
    ResumeGame();
    playerHasDied = false;
    SetRunnerFallen(false);
    runnerIsImmune = true;
    // The runner stays immune for the first 3 seconds back, then the same method that ends
    // immunity after a flight lowers the flag.
    Invoke("DeactivateImmunity", REVIVE_IMMUNITY_SECONDS);
}

// Acts once: at a count of 3 it lowers its own flag and takes the button away. At 2 the flag stays
// up, so a later call can still act.
void GameManager::ApplyAdvertButtonLimit() {
    if (!adButtonShouldBeDisabled || engine().settings().GetInt(LIFE_SAVES) < MAX_ADVERT_REVIVES)
        return;
    adButtonShouldBeDisabled = false;
    if (engine::Button* button = adButton.get()) {
        button->setInteractable(false);
        button->gameObject().SetActive(false);
    }
}

void GameManager::ShowReviveChoices() {
    if (!gameOverPanel || !gameOverPanel->activeSelf()) return;
    // A revive the player cannot have now looks greyed out; its button still takes the press.
    constexpr glm::vec4 AVAILABLE{1.0f}, UNAVAILABLE{0.5f, 0.5f, 0.55f, 1.0f};
    PlayerData* profile = Profile();
    if (engine::Button* cowrie = buttonSaveMeCowry.get())
        cowrie->normalColor = profile && profile->getNoOfCowrie() >= 1 ? AVAILABLE : UNAVAILABLE;
    engine::Button* advert = buttonSaveMeWatchAd.get();
    if (!advert) return;
    auto requests = platform::Services::Of(engine()).advertRequests;
    // Asked anew at each call, so repeated calls while the panel is open move the button from
    // loading to ready.
    const bool ready = requests && requests->IsAdvertReady();
    advert->normalColor = ready ? AVAILABLE : UNAVAILABLE;
    if (auto* label = advert->gameObject().GetComponentInChildren<engine::Text>())
        label->text = ready ? "WATCH AN AD" : "ADVERT LOADING...";
}

void GameManager::BuyAsa(int price, std::string_view product) {
    PlayerData* profile = Profile();
    if (!profile) {
        engine().log().Write("no player profile: nothing bought");
        return;
    }
    engine().log().Write(fmt::format("number of asa {}", profile->getNoOfAsa()));
    if (profile->getNoOfAsa() < price) {
        engine().log().Write("not enough funds");
        SetText(purchaseSuccessPanelText, "Sorry,\nInsufficient ASA");
        Show(purchaseSuccessPanel, true);
        runsupport::PlayEffect(&SoundController::PlayErrorSound);
        return;
    }
    SetText(purchaseSuccessPanelText, "Loading...\nPlease Wait");
    Show(purchaseSuccessPanel, true);
    runsupport::PlayEffect(&SoundController::PlayPurchaseSound);
    for (const PauseMenuItem& item : PAUSE_MENU_ITEMS) {
        if (item.price != price || item.product != product) continue;
        AddToCountOf(*profile, item.kind, 1);
        // Each kind in the table needs a RunPowerUp, since its displayCount is used here directly.
        this->*RunPowerUpOf(item.kind)->displayCount = CountOf(*profile, item.kind);
        profile->setNoOfAsa(profile->getNoOfAsa() - item.price);
        platform::Services::Of(engine()).analytics->CustomEvent(item.event);
        UpdateScoresText();
        break;
    }
    // Started after the profile is changed, because the reply to this post is applied to the same
    // profile. Caller id 1 selects the purchase message instead of the end-of-run path. The
    // product is copied into a string because the coroutine can outlive the text behind the view.
    StartCoroutine(UpdatePlayer(1, std::string(product)));
}

void GameManager::DismissPurchaseSuccessPanel() {
    Show(purchaseSuccessPanel, false);
}
