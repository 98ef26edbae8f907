#include "content/MenuPages.h"
#include "content/ui/PrizeWheelFace.h"
#include "content/ui/UiKit.h"
#include "economy/DailyReward.h"
#include "economy/TimeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

constexpr float WHEEL_RADIUS = 400.0f;
// Darker than the other veils: the wheel's title lies over the menu's own header.
constexpr glm::vec4 DAILY_VEIL{0.05f, 0.04f, 0.12f, 0.94f};
constexpr glm::vec3 SPIN_BUTTON_SHOWN{0.0f, -560.0f, 0.0f};
constexpr glm::vec3 SPIN_BUTTON_HIDDEN{-1500.0f, -560.0f, 0.0f};

// The claim button in its slot: its label over a progress bar along its foot.
void ClaimButton(engine::GameObject& slot, DailyReward& reward) {
    engine::Button& button =
        uikit::Button(slot, "DailyRewardButton", "", Place::Fill(), colors::Lantern);
    reward.timerButton = &button;
    reward.timeLabel = button.gameObject().GetComponentInChildren<engine::Text>();
    reward.timeLabel->fontSize = 30;
    // The label keeps clear of the progress bar along the button's foot.
    engine::Widget::Of(reward.timeLabel->gameObject()).sizeDelta = {-16, -36};
    engine::Widget::Of(reward.timeLabel->gameObject()).setAnchoredPosition({0, 10});
    reward.timeLabel->text = "NOT READY";
    engine::GameObject& track =
        uikit::Panel(button.gameObject(), "ProgressTrack",
                     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-24, 14}}, colors::Night);
    track.GetComponent<engine::Image>()->raycastTarget = false;
    engine::Image& bar =
        *uikit::Panel(track, "Progress", Place::Fill(), colors::Leaf).GetComponent<engine::Image>();
    bar.raycastTarget = false;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.setFillAmount(0.0f);
    reward._progress = &bar;
}

}  // namespace

void BuildDailyReward(engine::Engine& engine, engine::GameObject& buttonSlot,
                      engine::GameObject& overlayLayer, const CounterWidgets& counters) {
    // The server's clock; a copy made by a later visit of the menu gives way to the first.
    engine.CreateObject("TimeManager").AddComponent<TimeManager>();

    engine::GameObject& panel =
        uikit::Panel(overlayLayer, "DailyRewardPanel", Place::Fill(), DAILY_VEIL);
    uikit::Label(panel, "Title", "DAILY SPIN", Place::FromTop(120, {1000, 130}), 96,
                 colors::Lantern)
        .bold = true;
    uikit::Label(panel, "Subtitle", "One free spin a day. Spin to win a power-up!",
                 Place::FromTop(250, {1000, 60}), 38, colors::Dim);
    uikit::WheelFace face = uikit::PrizeWheelFace(panel, {0, 60}, WHEEL_RADIUS);

    auto& reward = face.wheel->AddComponent<DailyReward>();
    reward.counters = counters;
    reward.dailyRewardPanel = &panel;
    reward.rewardSpinnerMainPos = {0, 0, 0};
    // Far enough to the left to leave even a wide window.
    reward.rewardSpinnerHiddenPos = {-8000, 0, 0};
    reward.spinButtonMainPos = SPIN_BUTTON_SHOWN;
    reward.spinButtonHiddenPos = SPIN_BUTTON_HIDDEN;
    engine::Button& spin =
        uikit::Button(panel, "SpinButton", "SPIN",
                      Place::Centered({SPIN_BUTTON_HIDDEN.x, SPIN_BUTTON_HIDDEN.y}, {520, 170}));
    reward.spinButton = &spin;
    engine::Ref<DailyReward> self(&reward);
    spin.AddListener([self] {
        if (self) self->SpinWheel();
    });
    uikit::Button(panel, "LaterButton", "LATER", Place::Centered({0, -760}, {300, 110}),
                  colors::Dim)
        .AddListener([self] {
            if (self) self->disableSpinner();
        });
    ClaimButton(buttonSlot, reward);
    uikit::PrizeRewardPanel(overlayLayer, face, reward);
}
