/*
 * Builds the leaderboard page: the player's rank, two tabs with a countdown and a scrolling list
 * each, and a panel for last week's winnings. Widgets are created here and stored in the fields of
 * one LeaderboardMenuController, which also receives row templates, colours and two callbacks into
 * the profile and the purchase manager. List rows are not built with the page; they come from the
 * templates when one is run. Tab taps go to the controller through listeners added last, while the
 * retry, claim and close buttons are only handed over.
 */
#include <memory>
#include <string>

#include "content/MenuPages.h"
#include "content/ui/DiscSprite.h"
#include "content/ui/ScrollList.h"
#include "content/ui/UiKit.h"
#include "economy/IAPManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "foundation/PlayerData.h"
#include "frontend/CounterWidgets.h"
#include "online/LeaderboardListTile.h"
#include "online/LeaderboardMenuController.h"
#include "online/LeaderboardPrizes.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

// Gold, Silver and Bronze rows carry a medal, Reward and Normal rows a rank number; Reward also
// gets a tinted background and an ASA amount.
enum class RowKind { Gold, Silver, Bronze, Reward, Normal };

constexpr float ROW_HEIGHT = 130.0f;
// Handed to the controller as the distance from one row to the next. It must stay above ROW_HEIGHT
// or rows would overlap; 145 against 130 leaves a gap of 15.
constexpr float ROW_PITCH = 145.0f;
// Colour for panels that serve only as containers. Being invisible does not stop an image from
// taking taps, so each use also turns `raycastTarget` off.
constexpr glm::vec4 CLEAR{0, 0, 0, 0};
constexpr glm::vec4 GOLD{1.0f, 0.80f, 0.25f, 1.0f};
constexpr glm::vec4 SILVER{0.80f, 0.83f, 0.90f, 1.0f};
constexpr glm::vec4 BRONZE{0.86f, 0.55f, 0.33f, 1.0f};

// A rect inside the whole parent, `top` below its top edge and `bottom` above its bottom edge.
Place Band(float top, float bottom, float sideInset = 0.0f) {
    // The anchors span the parent, so the size is what is taken off it and the offset shifts the
    // centre. Band(140, 20, 60) makes the rect 160 shorter and moves it down 60: the top edge
    // drops by 80 + 60 = 140 and the bottom edge rises by 80 - 60 = 20. `sideInset` is the total
    // for both sides, here 30 each.
    return {{0.0f, 0.0f},
            {1.0f, 1.0f},
            {0.5f, 0.5f},
            {0.0f, (bottom - top) / 2.0f},
            {-sideInset, -(top + bottom)}};
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name,
                       std::string_view picture, const Place& place,
                       glm::vec4 tint = glm::vec4(1.0f)) {
    engine::Image& image = *uikit::Panel(parent, name, place, tint).GetComponent<engine::Image>();
    image.setSprite(std::string(picture));
    image.raycastTarget = false;
    return image;
}

// A row hanging from the top of its list, as wide as the list.
void RowFrame(engine::GameObject& row) {
    engine::Widget& widget = engine::Widget::Of(row);
    // With anchors and pivot on the top edge, an offset of -145 puts the row's top 145 below the
    // top of the list. The zero width in `sizeDelta` means exactly the list's width.
    widget.anchorMin = {0.0f, 1.0f};
    widget.anchorMax = {1.0f, 1.0f};
    widget.pivot = {0.5f, 1.0f};
    widget.sizeDelta = {0.0f, ROW_HEIGHT};
    // The image sits on the row object itself because RowTemplate looks it up there again to
    // recolour Reward rows.
    auto& background = row.AddComponent<engine::Image>();
    background.color = colors::Card;
    background.raycastTarget = false;
}

// The medal of the first three places: a disc in the place's colour with its number on it.
engine::GameObject& Medal(engine::GameObject& row, const std::string& name, glm::vec4 tint,
                          const char* number) {
    // Two discs make the medal: this one, darkened 45% towards Night, shows as a ring 8 wide
    // around the brighter face. Centred at 80 and 96 wide, it ends at 128, clear of the name,
    // which starts at 160.
    engine::GameObject& medal =
        uikit::Panel(row, name, Place{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {80, 0}, {96, 96}},
                     glm::mix(tint, colors::Night, 0.45f));
    engine::Image& rim = *medal.GetComponent<engine::Image>();
    rim.setSprite(uikit::DiscSprite());
    rim.raycastTarget = false;
    engine::Image& face =
        *uikit::Panel(medal, "Face", Place::Inset(8), tint).GetComponent<engine::Image>();
    face.setSprite(uikit::DiscSprite());
    face.raycastTarget = false;
    uikit::Label(medal, "Number", number, Place::Fill(), 46, colors::Night).bold = true;
    return medal;
}

// Returns a recipe, not a row: the widgets are made each time `build` runs, on the row it is
// given. `kind` is captured by value because the recipe outlives this call.
engine::TemplateRef RowTemplate(const std::string& name, RowKind kind) {
    auto recipe = std::make_shared<engine::Template>();
    recipe->name = name;
    recipe->build = [kind](engine::GameObject& row) {
        RowFrame(row);
        auto& tile = row.AddComponent<LeaderboardListTile>();
        // The name stretches with the row while the score keeps its width. In a row 1020 wide the
        // name runs from 160 to 620 and the score from 630 to 990, so widening either one means
        // adjusting the -560 as well.
        tile.userNameText = &uikit::Label(
            row, "UserNameText", "", Place{{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {160, 0}, {-560, 100}},
            46, colors::Ink, engine::Text::Alignment::MiddleLeft);
        tile.userScoreText = &uikit::Label(
            row, "UserScoreText", "", Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {360, 100}},
            40, colors::Lantern, engine::Text::Alignment::MiddleRight);
        // The lowest line of the row: centred 45 below the middle and 40 high, it ends at 65,
        // exactly the foot of a 130 high row.
        tile.prizeMoneyText = &uikit::Label(row, "PrizeMoneyText", "",
                                            Place::Centered({0, -45}, {300, 40}), 28, colors::Dim);
        // Each kind sets just one of the tile's medal and rank fields; the others keep the values
        // the tile began with.
        switch (kind) {
            case RowKind::Gold:
                tile.goldMedal = &Medal(row, "GoldMedal", GOLD, "1");
                break;
            case RowKind::Silver:
                tile.silverMedal = &Medal(row, "SilverMedal", SILVER, "2");
                break;
            case RowKind::Bronze:
                tile.bronzeMedal = &Medal(row, "BronzeMedal", BRONZE, "3");
                break;
            case RowKind::Reward:
            case RowKind::Normal:
                // Centred at 80 like the medals, so ranks and medals share one column down the
                // list.
                tile.userRankText =
                    &uikit::Label(row, "UserRankText", "",
                                  Place{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {80, 0}, {130, 100}},
                                  50, colors::Dim);
                tile.userRankText->bold = true;
                break;
        }
        if (kind == RowKind::Reward) {
            // The ASA the place wins, under the score.
            row.GetComponent<engine::Image>()->color = glm::mix(colors::Card, colors::Leaf, 0.25f);
            // Raises the score by 22 and repeats its x of -30, since the call sets both. Its
            // letters, 40 high, then stay above the middle of the row, while the reward line spans
            // 5 to 55 below it.
            tile.userScoreText->gameObject().transform().setLocalPosition({-30, 22, 0});
            // The icon's right edge is at -200 and the reward text begins at -30 - 160 = -190,
            // which leaves 10 between them.
            Picture(row, "RewardAsa", "asa",
                    Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-200, -30}, {44, 44}});
            tile.rewardText =
                &uikit::Label(row, "RewardText", "",
                              Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, -30}, {160, 50}}, 34,
                              colors::Lantern, engine::Text::Alignment::MiddleRight);
        }
    };
    return recipe;
}

// Plain pointers to widgets that ListPanel has put on the page; the struct owns nothing and only
// carries them to the controller's fields.
struct ListParts {
    engine::GameObject* panel;
    engine::GameObject* list;
    engine::Text* time;
    engine::Text* status;
    engine::Button* retry;
};

// One tab's panel: the week's countdown, the scrolling list and its loading or failure line.
ListParts ListPanel(engine::GameObject& page, const std::string& name,
                    const std::string& countdownCaption, float top) {
    // Both tabs' panels are built with the same `top`, one over the other, and both are left
    // active here, so showing just one is up to the code that holds them.
    engine::GameObject& panel = uikit::Panel(page, name, Band(top, 0), CLEAR);
    panel.GetComponent<engine::Image>()->raycastTarget = false;
    uikit::Label(panel, "CountdownCaption", countdownCaption, Place::FromTop(0, {1000, 50}), 34,
                 colors::Dim);
    engine::Text& time = uikit::Label(panel, "Time", "--D --H --M", Place::FromTop(50, {700, 70}),
                                      52, colors::Lantern);
    time.bold = true;
    engine::GameObject& viewport = uikit::Panel(panel, "Viewport", Band(140, 20, 60), CLEAR);
    viewport.GetComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject& list = uikit::Panel(viewport, "List", Place::Fill(), CLEAR);
    list.GetComponent<engine::Image>()->raycastTarget = false;
    // The scrolling sits on the inner panel, not on the viewport, and it is this inner panel that
    // is returned as `list`.
    list.AddComponent<uikit::ScrollList>();
    // Empty until there is something to report. It spans 20 to 220 above the middle and the retry
    // button reaches up to 5, so both can show at once.
    engine::Text& status = uikit::Label(panel, "StatusText", "",
                                        Place::Centered({0, 120}, {960, 200}), 46, colors::Dim);
    engine::Button& retry =
        uikit::Button(panel, "RetryButton", "RETRY", Place::Centered({0, -60}, {420, 130}));
    retry.gameObject().SetActive(false);
    // The order must match ListParts. Swapping `panel` with `list`, or `time` with `status`, would
    // still compile, as their types are the same.
    return {&panel, &list, &time, &status, &retry};
}

// What a prize holds, as the pictures of its kinds with their amounts.
engine::GameObject& PrizeContents(engine::GameObject& card, const std::string& name,
                                  const LeaderboardPrize& prize) {
    engine::GameObject& group =
        uikit::Panel(card, name, Place::Centered({0, 20}, {960, 260}), CLEAR);
    group.GetComponent<engine::Image>()->raycastTarget = false;
    // This layout ignores the grants and draws three fixed pictures at -150, 0 and 150, the middle
    // one raised by 30.
    if (prize.picture == PrizePicture::AsaTrees) {
        for (int i = 0; i < 3; ++i) {
            Picture(group, "Asa" + std::to_string(i), "asa",
                    Place::Centered({(i - 1) * 150.0f, i == 1 ? 30.0f : 0.0f}, {170, 170}));
        }
        return group;
    }
    float step = 150.0f;
    // Centres the row of grants on the group: one grant stands at 0, four at -225, -75, 75 and
    // 225. Six still fit the 960 wide group, a seventh would stick out. With no grants the loop
    // does not run and this value goes unused.
    float first = -step * static_cast<float>(prize.grants.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < prize.grants.size(); ++i) {
        const PrizeGrant& grant = prize.grants[i];
        float x = first + step * static_cast<float>(i);
        const auto& item = Item(grant.kind);
        Picture(group, std::string(item.name), item.picture, Place::Centered({x, 30}, {120, 120}));
        uikit::Label(group, std::string(item.name) + " amount", "+" + std::to_string(grant.amount),
                     Place::Centered({x, -70}, {150, 60}), 36, colors::Ink)
            .bold = true;
    }
    return group;
}

void WinningsPanel(engine::GameObject& page, LeaderboardMenuController& controller) {
    engine::GameObject& veil = uikit::Panel(page, "WinningsPanel", Place::Fill(), colors::Veil);
    engine::GameObject& card =
        uikit::Panel(veil, "WinningsCard", Place::Centered({0, 0}, {1000, 1000}), colors::Card);
    uikit::Label(card, "WinningsCaption", "LAST WEEK YOU WON", Place::FromTop(40, {900, 60}), 40,
                 colors::Dim);
    controller.winningsTitle = &uikit::Label(card, "WinningsTitle", "",
                                             Place::FromTop(110, {900, 110}), 80, colors::Lantern);
    controller.winningsTitle->bold = true;
    // LastWeekPrize must yield a prize for places 1 to 4, as each result is dereferenced here. The
    // four groups lie on the same spot and are all left active, hidden only by the veil, so one
    // has to be chosen before the veil is shown.
    controller.osusuGold = &PrizeContents(card, "OsusuGold", *LastWeekPrize(1));
    controller.osusuSilver = &PrizeContents(card, "OsusuSilver", *LastWeekPrize(2));
    controller.osusuBronze = &PrizeContents(card, "OsusuBronze", *LastWeekPrize(3));
    controller.asaTrees = &PrizeContents(card, "AsaTrees", *LastWeekPrize(4));
    controller.winningsMessage = &uikit::Label(
        card, "WinningsMessage", "", Place::Centered({0, -190}, {900, 110}), 36, colors::Ember);
    controller.GivePlayerWinningsButton = &uikit::Button(card, "GivePlayerWinningsButton", "CLAIM",
                                                         Place::Centered({0, -330}, {460, 150}));
    // A tight fit: the top edge is at -448 + 42 = -406, just below the foot of CLAIM at -330 - 75
    // = -405, and the lower edge at -490 is 10 from the card's own at -500.
    engine::Button& close = uikit::Button(card, "CloseWinningsButton", "LATER",
                                          Place::Centered({0, -448}, {280, 84}), colors::Dim);
    if (auto* label = close.gameObject().GetComponentInChildren<engine::Text>())
        label->fontSize = 40;
    controller.closeWinningsButton = &close;
    // Hiding the veil hides the card and everything on it; the controller keeps the pointer to
    // open it.
    veil.SetActive(false);
    controller.winnigsPanel = &veil;
}

engine::Button& Tab(engine::GameObject& page, const std::string& name, const std::string& label,
                    float x, float top) {
    engine::Button& tab =
        uikit::Button(page, name, label, Place::FromTop(top, {480, 110}), colors::Leaf);
    // FromTop takes no sideways offset, so the position is set again, with -top repeated because
    // the call replaces both coordinates. At x -250 and 250, tabs 480 wide leave 20 between them.
    tab.gameObject().transform().setLocalPosition({x, -top, 0});
    if (auto* text = tab.gameObject().GetComponentInChildren<engine::Text>()) text->fontSize = 44;
    return tab;
}

}  // namespace

engine::GameObject& BuildLeaderboardPage(engine::Engine& engine, engine::GameObject& parent,
                                         const CounterWidgets& counters) {
    // A backdrop of its own: on the main menu the page lies over the lit village scene.
    engine::GameObject& page = uikit::Panel(parent, "LeaderboardPage", Place::Fill(), colors::Veil);
    page.GetComponent<engine::Image>()->raycastTarget = false;
    // The controller's object is a child of the page, so it belongs to the page and not to the
    // scene at large.
    auto& controller = engine.CreateObject("LeaderboardMenuController", &page.transform())
                           .AddComponent<LeaderboardMenuController>();
    // `counters` is copied into the callback, which outlives this call, and the profile is looked
    // up at each use, so a missing one just leaves the counters as they are.
    controller.showCounters = [counters] {
        if (PlayerData::instance) counters.Show(*PlayerData::instance);
    };
    // The prize is kept like a paid pack: owed until a record post carrying it is saved.
    controller.creditPrize = [](const std::string& key, int place) {
        // Without an IAPManager this gives false, so the caller learns that the prize was not
        // credited.
        return IAPManager::instance && IAPManager::instance->CreditPrize(key, place);
    };
    controller.rowPitch = ROW_PITCH;
    controller.litTabColor = colors::Lantern;
    // The same colour Tab paints both buttons with, so neither tab looks lit until one is given
    // `litTabColor`.
    controller.unlitTabColor = colors::Leaf;

    // The screen that holds the page names it; the page begins with the player's place.
    uikit::Label(page, "RankCaption", "YOUR PLACE THIS WEEK", Place::FromTop(15, {1000, 50}), 34,
                 colors::Dim);
    controller.textPlayerRank =
        &uikit::Label(page, "TextPlayerRank", "NOT RANKED YET", Place::FromTop(65, {1000, 80}), 58);
    controller.textPlayerRank->bold = true;

    engine::Button& thisWeekTab = Tab(page, "ThisWeekTab", "THIS WEEK", -250, 165);
    engine::Button& lastWeekTab = Tab(page, "LastWeekTab", "LAST WEEK", 250, 165);

    ListParts thisWeek = ListPanel(page, "PanelTopRunnerThisWeek", "THIS WEEK ENDS IN", 300);
    ListParts lastWeek = ListPanel(page, "PanelTopRunnerLastWeek", "NEXT RESULTS IN", 300);
    controller.thisWeekPanel = thisWeek.panel;
    controller.lastWeekPanel = lastWeek.panel;
    controller.thisWeekList = thisWeek.list;
    controller.lastWeekList = lastWeek.list;
    controller.timeThisWeek = thisWeek.time;
    controller.timeLastWeek = lastWeek.time;
    controller.thisWeekStatusText = thisWeek.status;
    controller.lastWeekStatusText = lastWeek.status;
    controller.thisWeekRetryButton = thisWeek.retry;
    controller.lastWeekRetryButton = lastWeek.retry;
    // A child of the page and not of a list panel, so one button serves both tabs. Its 350 is the
    // panels' top of 300 plus the 50 at which their countdown line starts, and has to move with
    // them.
    engine::Button& timeRetry = uikit::Button(page, "TimeRetryButton", "RETRY",
                                              Place::FromTop(350, {200, 70}), colors::Dim);
    timeRetry.gameObject().transform().setLocalPosition({400, -350, 0});
    if (auto* text = timeRetry.gameObject().GetComponentInChildren<engine::Text>())
        text->fontSize = 34;
    controller.timeRetryButton = &timeRetry;

    controller.LeaderboardTileTemplateGold =
        RowTemplate("LeaderboardTileTemplateGold", RowKind::Gold);
    controller.LeaderboardTileTemplateSilver =
        RowTemplate("LeaderboardTileTemplateSilver", RowKind::Silver);
    controller.LeaderboardTileTemplateBronze =
        RowTemplate("LeaderboardTileTemplateBronze", RowKind::Bronze);
    controller.LeaderboardTileTemplateReward =
        RowTemplate("LeaderboardTileTemplateReward", RowKind::Reward);
    controller.LeaderboardTileTemplateNormal =
        RowTemplate("LeaderboardTileTemplateNormal", RowKind::Normal);
    // Last week's rows look the same as this week's, but each call makes a recipe of its own under
    // its own name, so one list's rows can be changed without touching the other's.
    controller.LeaderboardTileTemplateGoldLastWeek =
        RowTemplate("LeaderboardTileTemplateGoldLastWeek", RowKind::Gold);
    controller.LeaderboardTileTemplateSilverLastWeek =
        RowTemplate("LeaderboardTileTemplateSilverLastWeek", RowKind::Silver);
    controller.LeaderboardTileTemplateBronzeLastWeek =
        RowTemplate("LeaderboardTileTemplateBronzeLastWeek", RowKind::Bronze);
    controller.LeaderboardTileTemplateRewardLastWeek =
        RowTemplate("LeaderboardTileTemplateRewardLastWeek", RowKind::Reward);
    controller.LeaderboardTileTemplateNormalLastWeek =
        RowTemplate("LeaderboardTileTemplateNormalLastWeek", RowKind::Normal);

    WinningsPanel(page, controller);

    // The image on the button's own object is its background, which lets the controller recolour a
    // tab without knowing the button.
    controller.thisWeekTab = thisWeekTab.GetComponent<engine::Image>();
    controller.lastWeekTab = lastWeekTab.GetComponent<engine::Image>();
    // The listeners hold a Ref and test it first, so a tap that comes after the controller is gone
    // does nothing.
    engine::Ref<LeaderboardMenuController> self(&controller);
    thisWeekTab.AddListener([self] {
        if (self) self->DisplayThisWeekResults();
    });
    lastWeekTab.AddListener([self] {
        if (self) self->DisplayLastWeekResults();
    });
    return page;
}
