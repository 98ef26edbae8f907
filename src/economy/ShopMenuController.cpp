/*
 * Runs the shop from tables of prices, grants, keys and messages. A buy method checks the balance,
 * changes the profile in place and starts UpdatePlayerData, which posts the record and, once the
 * reply is applied, passes the same key to FinishJob to pick the message and analytics event.
 * Update compares the profile with the values last drawn, so the screen follows a change whichever
 * code made it. The `levels` array is a copy for drawing, so GetPlayerDetails has to run before it
 * is read. Named buy methods pick table rows by fixed index, which ties them to the row order.
 */
#include "economy/ShopMenuController.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "economy/AdManager.h"
#include "economy/EconomySupport.h"
#include "economy/IAPManager.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "motion/SoundController.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"

using economy::Profile;

namespace {

constexpr int BASE_UPGRADE_PRICE = 750;

// An ASA pack: its price in cowries, the ASA it gives and its analytics event.
struct AsaPack {
    int price;
    int asa;
    std::string_view event;
};

// A row's index is also the index of its button in `buttonCowryPacks` and the `purchaseIndex` that
// FinishJob uses to find the amount and event, so rows and scene buttons must stay in the same
// order.
constexpr std::array<AsaPack, 6> ASA_PACKS{{
    {5, 7000, Constants::ASA_PURCHASE_COWRY_5},
    {25, 35000, Constants::ASA_PURCHASE_COWRY_25},
    {60, 80000, Constants::ASA_PURCHASE_COWRY_60},
    {110, 150000, Constants::ASA_PURCHASE_COWRY_110},
    {430, 600000, Constants::ASA_PURCHASE_COWRY_430},
    {1050, 1500000, Constants::ASA_PURCHASE_COWRY_1050},
}};

// What a one-off purchase raises: an upgrade level or a count of `kind`.
enum class Raises { UpgradeLevel, Count };

// A one-time upgrade or repeatable item bought for ASA; gated on its kind's upgrade level being
// 0 when `gated`.
struct AsaItem {
    ItemKind kind;
    bool gated;
    int price;
    Raises raises;
    std::string_view key;
    const char* message;
    std::string_view event;
    // A pointer to member, so one shared table serves any controller; the button itself is reached
    // with `this->*item.button`.
    engine::Ref<engine::Button> ShopMenuController::*button;
};

// BuyItemAt is called with fixed indices 0 to 3, so a row that moves needs its caller changed too.
const std::array<AsaItem, 4> ASA_ITEMS{{
    {ItemKind::GroundnutPeel, true, 400, Raises::UpgradeLevel,
     ShopMenuController::UPGRADE_GROUNDNUTPEEL, "You have upgraded your Groundnut Peel",
     Constants::UPGRADE_GROUNDNUTPEEL, &ShopMenuController::buttonUpgradeGroundnutpeel},
    {ItemKind::DivineBroomstick, true, 3000, Raises::Count,
     ShopMenuController::UPGRADE_DIVINE_BROOMSTICK, "You have Purchased Divine Broomstick",
     Constants::BUY_DIVINE_BROOMSTICK, &ShopMenuController::buttonUpgradeDivineBroomstick},
    {ItemKind::PhoenixFeather, true, 2500, Raises::Count,
     ShopMenuController::UPGRADE_PHOENIX_FEATHER, "You have purchased Phoenix Feather",
     Constants::BUY_PHOENIX_FEATHER, &ShopMenuController::buttonUpgradePhoenixFeather},
    {ItemKind::Coconut, false, 400, Raises::Count, ShopMenuController::COCONUT_PURCHASE,
     "You have purchased a Coconut", Constants::BUY_COCONUT,
     &ShopMenuController::buttonUpgradeCoconut},
}};

struct Grant {
    ItemKind kind;
    int amount;
};

}  // namespace

// A power-up with five paid levels.
struct ShopMenuController::Leveled {
    ItemKind kind;
    std::string_view key;
    const char* message;
    std::string_view event;
    std::vector<engine::Ref<engine::GameObject>> ShopMenuController::*panels;
    engine::Ref<engine::Text> ShopMenuController::*priceText;
    engine::Ref<engine::Button> ShopMenuController::*button;
};

// An OSUSU bundle: its price in cowries and its grants, applied in order before the price.
struct ShopMenuController::Bundle {
    int price;
    std::vector<Grant> grants;
    std::string_view key;
    const char* message;
    std::string_view event;
    engine::Ref<engine::Button> ShopMenuController::*button;
};

namespace {

using Shop = ShopMenuController;

// Rows are addressed by position from the four levelled buy methods and by key from FinishJob. The
// table is built on the first call and lives until the program ends, so references to its rows
// stay valid.
const std::array<Shop::Leveled, 4>& LeveledUpgrades() {
    static const std::array<Shop::Leveled, 4> table{{
        {ItemKind::SuperSandals, Shop::UPGRADE_SANDALS, "You have upgraded your Super Sandals",
         Constants::UPGRADE_SUPER_SANDALS, &Shop::secondsPanelSandals, &Shop::sandalsPriceText,
         &Shop::buttonUpgradeSuperSandals},
        {ItemKind::Feather, Shop::UPGRADE_FEATHER, "You have upgraded your Feather",
         Constants::UPGRADE_FEATHER, &Shop::secondsPanelFeather, &Shop::featherPriceText,
         &Shop::buttonUpgradeFeather},
        {ItemKind::Broomstick, Shop::UPGRADE_BROOMSTICK, "You have upgraded your Broomstick",
         Constants::UPGRADE_BROOMSTICK, &Shop::secondsPanelBroomstick, &Shop::broomstickPriceText,
         &Shop::buttonUpgradeBroomstick},
        {ItemKind::Calabash, Shop::UPGRADE_CALABASH, "You have upgraded your Calabash",
         Constants::UPGRADE_CALABASH, &Shop::secondsPanelCalabash, &Shop::calabashPriceText,
         &Shop::buttonUpgradeCalabash},
    }};
    return table;
}

// Some bundles give back part of their own price: OSUSU PRO costs 9 cowries and grants 2, a net
// cost of 7, and PROMAX costs 14 and grants 7, a net cost of 7 as well.
const std::array<Shop::Bundle, 4>& Bundles() {
    using enum ItemKind;
    static const std::array<Shop::Bundle, 4> table{{
        {2,
         {{SuperSandals, 2}, {Asa, 1000}},
         Shop::OSUSU_10_PURCHASE,
         "You have purchased OSUSU 1.0",
         Constants::BUY_OSUSU_10,
         &Shop::buttonOsusu10Purchase},
        {9,
         {{SuperSandals, 2}, {GroundnutPeel, 2}, {Cowrie, 2}, {Asa, 5000}},
         Shop::OSUSU_PRO_PURCHASE,
         "You have purchased OSUSU PRO",
         Constants::BUY_OSUSU_PRO,
         &Shop::buttonOsusuProPurchase},
        {14,
         {{SuperSandals, 4}, {GroundnutPeel, 4}, {Cowrie, 7}, {Asa, 10000}},
         Shop::OSUSU_PROMAX_PURCHASE,
         "You have purchased OSUSU PROMAX",
         Constants::BUY_OSUSU_PROMAX,
         &Shop::buttonOsusuProMaxPurchase},
        {20,
         {{SuperSandals, 4},
          {GroundnutPeel, 4},
          {Cowrie, 4},
          {Feather, 4},
          {Calabash, 4},
          {Asa, 20000}},
         Shop::OSUSU_MEGA_PURCHASE,
         "You have purchased MEGA OSUSU",
         Constants::BUY_OSUSU_MEGA,
         &Shop::buttonOsusuMegaPurchase},
    }};
    return table;
}

// The price doubles with each level already owned: 750 at level 0, 1500 at level 1, 12000 at level
// 4. The level must not be negative, as shifting by a negative count is undefined.
int LeveledPrice(int level) {
    return BASE_UPGRADE_PRICE << level;
}

}  // namespace

std::string ShopMenuController::LevelPriceText(int level) {
    // The range is tested before the shift, so an odd level gives an empty text instead of a
    // meaningless price.
    if (level < 0 || level > MAX_LEVEL) return "";
    return std::to_string(LeveledPrice(level));
}

void ShopMenuController::OnEnable() {
    // The managers that outlive the screen write into the widgets of the page shown last.
    if (IAPManager* store = IAPManager::instance.get())
        store->Serve(counters, purchaseSuccesPanel, purchaseSuccessPanelText);
    if (AdManager* adverts = AdManager::Instance.get()) adverts->Serve(counters);
}

void ShopMenuController::Start() {
    // The copies are filled before ShowLevels draws from them. With no profile they keep their
    // initial 0, and each levelled power-up shows panel 0 and "750".
    GetPlayerDetails();
    ShowLevels();
    LightTabs();
    if (dismissPurchaseSuccessButton)
        dismissPurchaseSuccessButton->AddListener(
            [this] { economy::Show(purchaseSuccesPanel, false); });
    // The index is captured by value, so each button keeps its own pack number after the loop has
    // moved on.
    for (int index = 0; index < static_cast<int>(buttonCowryPacks.size()); ++index) {
        if (buttonCowryPacks[index])
            buttonCowryPacks[index]->AddListener([this, index] { BuyAsa(index); });
    }
    const std::array<std::pair<engine::Ref<engine::Button>, void (ShopMenuController::*)()>, 13>
        handlers{{
            {buttonUpgradeSuperSandals, &ShopMenuController::BuyUpgradeSuperSandals},
            {buttonUpgradeFeather, &ShopMenuController::BuyUpgradeFeather},
            {buttonUpgradeBroomstick, &ShopMenuController::BuyUpgradeBroomstick},
            {buttonUpgradeCalabash, &ShopMenuController::BuyUpgradeCalabash},
            {buttonUpgradeGroundnutpeel, &ShopMenuController::BuyUpgradeGroundnutpeel},
            {buttonUpgradeDivineBroomstick, &ShopMenuController::BuyUpgradeDivineBroomstick},
            {buttonUpgradePhoenixFeather, &ShopMenuController::BuyUpgradePhoenixFeather},
            {buttonUpgradeCoconut, &ShopMenuController::BuyUpgradeCoconut},
            {buttonOsusu10Purchase, &ShopMenuController::BuyOsusu10},
            {buttonOsusuProPurchase, &ShopMenuController::BuyOsusuPro},
            {buttonOsusuProMaxPurchase, &ShopMenuController::BuyOsusuProMax},
            {buttonOsusuMegaPurchase, &ShopMenuController::BuyOsusuMega},
            {buttonWatchAdForAsa, &ShopMenuController::WatchAdForAsa},
        }};
    for (const auto& [button, entryHandler] : handlers) {
        // A lambda takes a copy, not the binding itself (older compilers refuse the binding).
        auto handler = entryHandler;
        // Buttons a screen does not have are null and skipped, which lets one controller serve
        // screens with different sets of buttons.
        if (button) button->AddListener([this, handler] { (this->*handler)(); });
    }
    // Draws the first state at once: `shownProfile` is still empty, so with a profile present the
    // comparison fails and everything is written.
    Update();
}

void ShopMenuController::Update() {
    // Refreshed on each call, ahead of the early returns, because the advert's state can change
    // while the profile stays the same.
    if (AdManager* adverts = AdManager::Instance.get())
        adverts->ShowAsaAdvertState(buttonWatchAdForAsa);
    if (!Profile()) return;
    std::vector<int> now = ProfileSnapshot();
    // Widgets are rewritten only on a difference. A purchase changes the profile before its post
    // is answered, so the new balance is drawn without waiting for the server.
    if (now == shownProfile) return;
    shownProfile = std::move(now);
    UpdateGameUI();
    // Must come before the next two calls, as both read the `levels` copies.
    GetPlayerDetails();
    ShowLevels();
    ShowAffordability();
}

// Lists the count and upgrade level of each item kind in table order, so two snapshots can be
// compared value by value. It dereferences the profile, so the caller must have checked that there
// is one.
std::vector<int> ShopMenuController::ProfileSnapshot() const {
    const PlayerData& player = *Profile();
    std::vector<int> values;
    for (const auto& item : ItemKinds()) {
        values.push_back(CountOf(player, item.kind));
        values.push_back(UpgradeLevelOf(player, item.kind));
    }
    return values;
}

void ShopMenuController::ShowAsa() {
    ShowTab(0);
}
void ShopMenuController::ShowCowry() {
    ShowTab(1);
}
void ShopMenuController::ShowPecks() {
    ShowTab(2);
}

void ShopMenuController::ShowTab(int tab) {
    // Asking for the tab already current does nothing. Start only lights the faces, so the scene
    // itself must open with the panel of `currentActivePanel` visible.
    if (currentActivePanel == tab) return;
    currentActivePanel = tab;
    for (int panel = 0; panel < static_cast<int>(menuPanels.size()); ++panel)
        economy::Show(menuPanels[panel], panel == tab);
    LightTabs();
}

void ShopMenuController::LightTabs() {
    for (int face = 0; face < static_cast<int>(tabFaces.size()); ++face) {
        if (tabFaces[face])
            tabFaces[face]->color = face == currentActivePanel ? litTabColor : unlitTabColor;
    }
}

// An exact balance is enough: 5 cowries buy the 5-cowry pack. Without a profile nothing can be
// bought.
bool ShopMenuController::CanPurchaseWithCowry(int cowryPrice) const {
    return Profile() && Profile()->getNoOfCowrie() >= cowryPrice;
}

bool ShopMenuController::CanPurchaseWithAsa(int asaPrice) const {
    return Profile() && Profile()->getNoOfAsa() >= asaPrice;
}

void ShopMenuController::GetPlayerDetails() {
    if (!Profile()) return;
    for (const ItemKindInfo* item : UpgradableItemKinds())
        levels[item->upgradeSlot] = UpgradeLevelOf(*Profile(), item->kind);
}

// Returns a reference into `levels`. The slot is used as an unchecked index, so `kind` must be one
// that has an upgrade slot.
int& ShopMenuController::LevelCopy(ItemKind kind) {
    return levels[Item(kind).upgradeSlot];
}

void ShopMenuController::SetPowerUpUI(
    const std::vector<engine::Ref<engine::GameObject>>& powerUpPanels, int powerUpLevel,
    const engine::Ref<engine::Text>& powerUpPriceText) {
    // A level outside 0 to 5 leaves the panels and price as they were, rather than hiding all the
    // panels. Level 3, for example, shows panel 3 and "6000".
    if (powerUpLevel < 0 || powerUpLevel > MAX_LEVEL) return;
    for (int panel = 0; panel < static_cast<int>(powerUpPanels.size()); ++panel)
        economy::Show(powerUpPanels[panel], panel == powerUpLevel);
    economy::SetText(powerUpPriceText, LevelPriceText(powerUpLevel));
}

void ShopMenuController::ShowLevels() {
    for (const Leveled& upgrade : LeveledUpgrades())
        SetPowerUpUI(this->*upgrade.panels, LevelCopy(upgrade.kind), this->*upgrade.priceText);
}

// Sets only the look of the buttons; the buy methods test the balance again when pressed. The
// tests here mirror theirs, so a changed rule has to be changed in both places.
void ShopMenuController::ShowAffordability() {
    for (int index = 0; index < static_cast<int>(ASA_PACKS.size()); ++index)
        economy::LookAffordable(buttonCowryPacks[index],
                                CanPurchaseWithCowry(ASA_PACKS[index].price));
    for (const Leveled& upgrade : LeveledUpgrades()) {
        const int level = LevelCopy(upgrade.kind);
        // The level test comes first, so at level 5 the button looks unaffordable whatever the ASA
        // balance.
        economy::LookAffordable(this->*upgrade.button,
                                level < MAX_LEVEL && CanPurchaseWithAsa(LeveledPrice(level)));
    }
    for (const AsaItem& item : ASA_ITEMS) {
        // For an ungated item the first test settles it, so no upgrade slot is looked up for the
        // Coconut.
        const bool open = !item.gated || LevelCopy(item.kind) == 0;
        economy::LookAffordable(this->*item.button, open && CanPurchaseWithAsa(item.price));
    }
    for (const Bundle& bundle : Bundles())
        economy::LookAffordable(this->*bundle.button, CanPurchaseWithCowry(bundle.price));
}

void ShopMenuController::UpdateGameUI() {
    if (Profile()) counters.Show(*Profile());
}

void ShopMenuController::DisplayLoading() {
    economy::Show(loadingPanel, isWorking);
}

void ShopMenuController::ShowMessage(const std::string& text) {
    economy::SetText(purchaseSuccessPanelText, text);
    economy::Show(purchaseSuccesPanel, true);
}

void ShopMenuController::BuyAsa(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(ASA_PACKS.size()) || !Profile()) return;
    const AsaPack& pack = ASA_PACKS[buttonIndex];
    if (!CanPurchaseWithCowry(pack.price)) {
        ShowMessage(INSUFFICIENT_COWRIES);
        return;
    }
    // The profile is changed before the post starts, because PostRecord is given no details of the
    // purchase. Pack 0 adds 7000 ASA and takes 5 cowries.
    AddToCountOf(*Profile(), ItemKind::Asa, pack.asa);
    AddToCountOf(*Profile(), ItemKind::Cowrie, -pack.price);
    StartCoroutine(UpdatePlayerData(buttonIndex, std::string(ASA_PURCHASE)));
}

void ShopMenuController::BuyLeveled(const Leveled& upgrade) {
    if (!Profile()) return;
    // The level is read afresh from the profile: after a failed post the copy would charge the
    // same level twice and could lift the power-up past its last level.
    GetPlayerDetails();
    const int level = LevelCopy(upgrade.kind);
    if (level >= MAX_LEVEL) {
        ShowMessage(MAX_LEVEL_TEXT);
        return;
    }
    // Keeps a negative level away from the shift in LeveledPrice.
    if (level < 0) return;
    const int price = LeveledPrice(level);
    if (!CanPurchaseWithAsa(price)) {
        ShowMessage(INSUFFICIENT_ASA);
        return;
    }
    // The price was worked out from the old level, so going from 2 to 3 costs 3000 ASA, not the
    // 6000 that level 3 would give.
    SetUpgradeLevelOf(*Profile(), upgrade.kind, level + 1);
    AddToCountOf(*Profile(), ItemKind::Asa, -price);
    StartCoroutine(UpdatePlayerData(level, std::string(upgrade.key)));
}

void ShopMenuController::BuyUpgradeSuperSandals() {
    BuyLeveled(LeveledUpgrades()[0]);
}
void ShopMenuController::BuyUpgradeFeather() {
    BuyLeveled(LeveledUpgrades()[1]);
}
void ShopMenuController::BuyUpgradeBroomstick() {
    BuyLeveled(LeveledUpgrades()[2]);
}
void ShopMenuController::BuyUpgradeCalabash() {
    BuyLeveled(LeveledUpgrades()[3]);
}

// Handles one row of ASA_ITEMS; `index` is not checked, so it must be a valid row.
void ShopMenuController::BuyItemAt(std::size_t index) {
    if (!Profile()) return;
    const AsaItem& item = ASA_ITEMS[index];
    PlayerData& player = *Profile();
    // A closed gate returns without a message. Groundnut Peel closes its own gate, since buying it
    // lifts the level from 0 to 1.
    if (item.gated && UpgradeLevelOf(player, item.kind) != 0) return;
    if (!CanPurchaseWithAsa(item.price)) {
        ShowMessage(INSUFFICIENT_ASA);
        return;
    }
    if (item.raises == Raises::UpgradeLevel) {
        SetUpgradeLevelOf(player, item.kind, UpgradeLevelOf(player, item.kind) + 1);
    } else {
        AddToCountOf(player, item.kind, 1);
    }
    AddToCountOf(player, ItemKind::Asa, -item.price);
    StartCoroutine(UpdatePlayerData(0, std::string(item.key)));
}

// The gates read the profile's levels, never a copy left stale by a failed post.
void ShopMenuController::BuyUpgradeGroundnutpeel() {
    BuyItemAt(0);
}
void ShopMenuController::BuyUpgradeDivineBroomstick() {
    BuyItemAt(1);
}
void ShopMenuController::BuyUpgradePhoenixFeather() {
    BuyItemAt(2);
}
void ShopMenuController::BuyUpgradeCoconut() {
    BuyItemAt(3);
}

void ShopMenuController::BuyBundle(const Bundle& bundle) {
    if (!Profile()) return;
    // The balance before the bundle's own cowries are added must pay for it.
    if (!CanPurchaseWithCowry(bundle.price)) {
        ShowMessage(INSUFFICIENT_COWRIES);
        return;
    }
    // The check above has already passed on the old balance. With 8 cowries OSUSU PRO is refused,
    // although its 2 granted cowries would have made 10 against a price of 9.
    for (const Grant& grant : bundle.grants) AddToCountOf(*Profile(), grant.kind, grant.amount);
    AddToCountOf(*Profile(), ItemKind::Cowrie, -bundle.price);
    StartCoroutine(UpdatePlayerData(0, std::string(bundle.key)));
}

void ShopMenuController::BuyOsusu10() {
    BuyBundle(Bundles()[0]);
}
void ShopMenuController::BuyOsusuPro() {
    BuyBundle(Bundles()[1]);
}
void ShopMenuController::BuyOsusuProMax() {
    BuyBundle(Bundles()[2]);
}
void ShopMenuController::BuyOsusuMega() {
    BuyBundle(Bundles()[3]);
}

void ShopMenuController::WatchAdForAsa() {
    if (AdManager* adverts = AdManager::Instance.get())
        adverts->UserChoseToWatchAd(AdManager::ASA_REWARD);
}

// `callerKey` is taken by value because the coroutine outlives the call that started it; its frame
// keeps the string until FinishJob reads it. `purchaseIndex` matters only for ASA packs.
engine::Task ShopMenuController::UpdatePlayerData(int purchaseIndex, std::string callerKey) {
    // Posts are counted because a second purchase can start before the first is answered. With two
    // outstanding, the first reply leaves 1, so `isWorking` stays true and the loading panel stays
    // up.
    ++outstandingPosts;
    isWorking = true;
    DisplayLoading();
    online::WebApi api(engine());
    auto request = api.PostRecord(api.BaseUrl());
    co_await engine::WaitForRequest{request};

    const online::ReplyKind kind = api.Judge(*request);
    // Done before the outcome is examined, so each path below, failed or not, redraws the loading
    // panel from an up-to-date count.
    isWorking = --outstandingPosts > 0;
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessage = request->getError();
        DisplayLoading();
        ShowMessage(NETWORK_ERROR_TEXT);
        co_return;
    }
    responseText = request->getText();
    engine().log().Write(online::ReplyForLog(responseText));
    // The order matters: the reply is applied only when judged a success and a profile exists to
    // receive it. A successful reply that cannot be applied falls through to the refusal message.
    if (kind == online::ReplyKind::Success && Profile() &&
        online::ApplyRecordReply(responseText, *Profile())) {
        FinishJob(purchaseIndex, callerKey);
        economy::PlayEffect(&SoundController::PlayPurchaseSound);
        co_return;
    }
    errorMessage = online::ReplyForLog(responseText);
    DisplayLoading();
    ShowMessage(REFUSED_TEXT);
    economy::PlayEffect(&SoundController::PlayErrorSound);
}

void ShopMenuController::Record(std::string_view event) {
    platform::Services::Of(engine()).analytics->CustomEvent(event);
}

// Runs after the reply has been applied to the profile. The key is matched against the packs, then
// each table in turn; an unknown key refreshes the screen but shows no message.
void ShopMenuController::FinishJob(int purchaseIndex, std::string_view callerKey) {
    DisplayLoading();
    // Redraws now instead of on the next frame, so counters and levels already match the reply
    // when the message appears.
    Update();
    if (callerKey == ASA_PURCHASE) {
        // Guards the table lookups below, as here the index selects both the amount in the message
        // and the event.
        if (purchaseIndex < 0 || purchaseIndex >= static_cast<int>(ASA_PACKS.size())) return;
        ShowMessage(fmt::format("You have purchased {} ASA", ASA_PACKS[purchaseIndex].asa));
        Record(ASA_PACKS[purchaseIndex].event);
        return;
    }
    for (const Leveled& upgrade : LeveledUpgrades()) {
        if (callerKey != upgrade.key) continue;
        Record(upgrade.event);
        ShowMessage(upgrade.message);
        GetPlayerDetails();
        // Draws this power-up's new level directly, whether or not Update found a difference to
        // redraw.
        SetPowerUpUI(this->*upgrade.panels, LevelCopy(upgrade.kind), this->*upgrade.priceText);
        return;
    }
    for (const AsaItem& item : ASA_ITEMS) {
        if (callerKey != item.key) continue;
        Record(item.event);
        ShowMessage(item.message);
        GetPlayerDetails();
        return;
    }
    for (const Bundle& bundle : Bundles()) {
        if (callerKey != bundle.key) continue;
        Record(bundle.event);
        ShowMessage(bundle.message);
        GetPlayerDetails();
        return;
    }
}
