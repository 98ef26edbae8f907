#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ItemKinds.h"
#include "frontend/CounterWidgets.h"

/// The shop: cowries buy ASA packs and the OSUSU bundles, ASA buys power-up upgrades and items.
/// Every purchase tests the profile's balance, changes the profile at once, posts the whole
/// record and, when the server answers "Success", applies the reply, shows the message, records
/// the analytics event and plays the purchase sound. The same controller runs the shop scene, the
/// shop tab of the main menu and the special packs overlay (each leaves out what it does not show).
class ShopMenuController : public engine::Component {
  public:
    /// Scene data: the screen's counter texts, written when the shop opens and whenever the
    /// profile changes.
    CounterWidgets counters;
    /// Scene data: the three tabs (ASA, cowry, packs).
    std::array<engine::Ref<engine::GameObject>, 3> menuPanels;
    /// The visible tab.
    int currentActivePanel = 0;
    /// Scene data: the faces of the three tab buttons; the visible tab's is lit.
    std::array<engine::Ref<engine::Image>, 3> tabFaces;
    glm::vec4 litTabColor{1.0f}, unlitTabColor{0.6f, 0.6f, 0.6f, 1.0f};
    /// Scene data: the message panel, its text and its dismiss button.
    engine::Ref<engine::GameObject> purchaseSuccesPanel;
    engine::Ref<engine::Text> purchaseSuccessPanelText;
    engine::Ref<engine::Button> dismissPurchaseSuccessButton;
    /// Scene data: the ASA purchases.
    engine::Ref<engine::Button> buttonUpgradeSuperSandals, buttonUpgradeFeather,
        buttonUpgradeBroomstick, buttonUpgradeCalabash, buttonUpgradeGroundnutpeel,
        buttonUpgradeDivineBroomstick, buttonUpgradePhoenixFeather, buttonUpgradeCoconut;
    /// Scene data: the bundles.
    engine::Ref<engine::Button> buttonOsusu10Purchase, buttonOsusuProPurchase,
        buttonOsusuProMaxPurchase, buttonOsusuMegaPurchase;
    /// Scene data: the ASA packs priced in cowries, cheapest first.
    std::array<engine::Ref<engine::Button>, 6> buttonCowryPacks;
    /// Scene data: the control that asks for an advert paying 500 ASA.
    engine::Ref<engine::Button> buttonWatchAdForAsa;
    /// Scene data: shown while a record post is outstanding.
    engine::Ref<engine::GameObject> loadingPanel;
    /// Scene data: the six level panels (levels 0 to 5) and the next-level price text of each
    /// levelled power-up.
    std::vector<engine::Ref<engine::GameObject>> secondsPanelSandals, secondsPanelFeather,
        secondsPanelBroomstick, secondsPanelCalabash;
    engine::Ref<engine::Text> sandalsPriceText, featherPriceText, broomstickPriceText,
        calabashPriceText;

    /// The shop's copies of the profile's seven upgrade levels, by upgrade slot.
    std::array<int, UPGRADE_SLOT_COUNT> levels{};
    /// A record post is outstanding.
    bool isWorking = false;
    /// The last failure text and the last reply.
    std::string errorMessage;
    std::string responseText;

    /// Purchase keys: they pick the success handling of a record post.
    static constexpr std::string_view ASA_PURCHASE = "asa_purchase";
    static constexpr std::string_view UPGRADE_SANDALS = "upgrade_sandals";
    static constexpr std::string_view UPGRADE_FEATHER = "upgrade_feather";
    static constexpr std::string_view UPGRADE_BROOMSTICK = "upgrade_broomstick";
    static constexpr std::string_view UPGRADE_CALABASH = "upgrade_calabash";
    static constexpr std::string_view UPGRADE_GROUNDNUTPEEL = "upgrade_groundnutpeel";
    static constexpr std::string_view UPGRADE_DIVINE_BROOMSTICK = "upgrade_divine_broomstick";
    static constexpr std::string_view UPGRADE_PHOENIX_FEATHER = "upgrade_phoenix_feather";
    static constexpr std::string_view COCONUT_PURCHASE = "coconut_purchase";
    static constexpr std::string_view OSUSU_10_PURCHASE = "osusu_10_purchase";
    static constexpr std::string_view OSUSU_PRO_PURCHASE = "osusu_pro_purchase";
    static constexpr std::string_view OSUSU_PROMAX_PURCHASE = "osusu_promax_purchase";
    static constexpr std::string_view OSUSU_MEGA_PURCHASE = "osusu_mega_purchase";

    /// The highest upgrade level.
    static constexpr int MAX_LEVEL = 5;
    /// The messages of the shop.
    static constexpr const char* INSUFFICIENT_COWRIES = "Insufficient Cowries";
    static constexpr const char* INSUFFICIENT_ASA = "Insufficient ASA";
    static constexpr const char* MAX_LEVEL_TEXT = "Max Level\nYou cannot upgrade";
    static constexpr const char* NETWORK_ERROR_TEXT =
        "Purchase Unsuccessful!\nPlease check your internet connection";
    static constexpr const char* REFUSED_TEXT = "Purchase Unsuccessful!\nPlease try again.";

    /// Hands the cowry packs' and the adverts' managers this page's widgets.
    void OnEnable() override;
    /// Reads the levels, shows them, binds the buttons and writes the counters.
    void Start() override;
    /// Rewrites the counters, level displays and affordability whenever the profile changed.
    void Update() override;

    /// Tab switching.
    void ShowAsa();
    void ShowCowry();
    void ShowPecks();

    /// The purchases.
    void BuyAsa(int buttonIndex);
    void BuyUpgradeSuperSandals();
    void BuyUpgradeFeather();
    void BuyUpgradeBroomstick();
    void BuyUpgradeCalabash();
    void BuyUpgradeGroundnutpeel();
    void BuyUpgradeDivineBroomstick();
    void BuyUpgradePhoenixFeather();
    void BuyUpgradeCoconut();
    void BuyOsusu10();
    void BuyOsusuPro();
    void BuyOsusuProMax();
    void BuyOsusuMega();
    /// Asks the advert manager for an advert paying 500 ASA.
    void WatchAdForAsa();

    /// True when the profile holds at least `cowryPrice` cowries.
    bool CanPurchaseWithCowry(int cowryPrice) const;
    /// True when the profile holds at least `asaPrice` ASA.
    bool CanPurchaseWithAsa(int asaPrice) const;
    /// Copies the profile's seven upgrade levels into `levels`.
    void GetPlayerDetails();
    /// Shows the level panel of `powerUpLevel` (hiding the other five) and its price.
    void SetPowerUpUI(const std::vector<engine::Ref<engine::GameObject>>& powerUpPanels,
                      int powerUpLevel, const engine::Ref<engine::Text>& powerUpPriceText);
    /// Writes the counters from the profile.
    void UpdateGameUI();
    /// Shows the loading panel exactly while a record post is outstanding.
    void DisplayLoading();
    /// The record post of one purchase, as a resumable task.
    engine::Task UpdatePlayerData(int purchaseIndex, std::string callerKey);
    /// A purchase's success: applies the reply and tells the player.
    void FinishJob(int purchaseIndex, std::string_view callerKey);

    /// The price text of the next level after `level` ("750" … "24000"); empty for other levels.
    static std::string LevelPriceText(int level);

    /// A row of the levelled upgrades' table and of the bundles' table.
    struct Leveled;
    struct Bundle;

  private:
    void BuyLeveled(const Leveled& upgrade);
    void BuyBundle(const Bundle& bundle);
    void BuyItemAt(std::size_t index);
    void ShowTab(int tab);
    void LightTabs();
    void ShowMessage(const std::string& text);
    void Record(std::string_view event);
    void ShowLevels();
    void ShowAffordability();
    int& LevelCopy(ItemKind kind);
    std::vector<int> ProfileSnapshot() const;

    int outstandingPosts = 0;
    std::vector<int> shownProfile;
};
