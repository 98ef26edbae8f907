#pragma once

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "content/MenuPages.h"
#include "content/ui/PrizeWheelFace.h"
#include "content/ui/UiKit.h"
#include "economy/DailyReward.h"
#include "economy/SpinnerPrizes.h"
#include "engine/SceneHarness.h"
#include "frontend/CounterWidgets.h"

namespace economytest {

/// The daily reward as the main menu holds it (a button slot and an overlay on one canvas), as a
/// scene "Menu" that can be left and opened again; `tune` changes its scene data.
inline void RegisterMenu(engine::Engine& engine, std::function<void(DailyReward&)> tune = {}) {
    engine.scenes().Register("Menu", [tune](engine::Engine& e) {
        engine::GameObject& canvas = uikit::Canvas(e, "Canvas");
        engine::GameObject& slot =
            uikit::Panel(canvas, "Slot", uikit::Place::Centered({0, 0}, {500, 140}), {0, 0, 0, 0});
        engine::GameObject& overlay =
            uikit::Panel(canvas, "Overlay", uikit::Place::Fill(), {0, 0, 0, 0});
        BuildDailyReward(e, slot, overlay, CounterWidgets{});
        if (tune) tune(*e.FindObjectOfType<DailyReward>());
    });
}

/// The segment that lies under the pointer, from the wheel's turn alone (segment i is drawn
/// turned clockwise by i segment widths from the top, where the pointer is).
inline std::string SegmentUnderPointer(const engine::Component& wheel) {
    glm::vec3 up = wheel.transform().rotation() * glm::vec3(0, 1, 0);
    float turned = glm::degrees(std::atan2(-up.x, up.y));
    auto prizes = SpinnerPrizes();
    int count = static_cast<int>(prizes.size());
    int index = static_cast<int>(std::lround(turned / (360.0f / static_cast<float>(count))));
    return std::string(
        prizes[static_cast<std::size_t>(((index % count) + count) % count)].segmentName);
}

/// Runs frames until the wheel's reward panel opens; false when it did not within a long spin.
inline bool SpinToStop(engine::SceneHarness& harness, PrizeWheel& wheel) {
    if (!wheel.spinButton || !wheel.spinButton->Click()) return false;
    for (int frame = 0; frame < 3000; ++frame) {
        harness.Step();
        if (wheel.spinRewardPanel->activeSelf()) return true;
    }
    return false;
}

}  // namespace economytest
