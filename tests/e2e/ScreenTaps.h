#pragma once

#include <functional>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Widget.h"
#include "support/WaitForServer.h"

namespace e2e {

/// Taps the middle of the active object `name` through the input model, as a finger would, and
/// runs the frames the click takes; false when no such object shows. Whatever lies on top gets
/// the tap, so a covered button does not click.
inline bool TapObject(engine::SceneHarness& harness, std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* widget = object ? object->GetComponent<engine::Widget>() : nullptr;
    if (!widget) return false;
    harness.input().Tap(widget->ScreenRect().center());
    harness.Step(3);
    return true;
}

/// Puts the daily reward's wheel aside (its LATER button) when it greets the player on the main
/// menu, as a player who wants to run first does.
inline void PutAsideDailyWheel(engine::SceneHarness& harness) {
    engine::GameObject* panel = engine::GameObject::Find("DailyRewardPanel");
    auto* widget = panel ? panel->GetComponent<engine::Widget>() : nullptr;
    if (widget && widget->anchoredPosition().x == 0.0f) TapObject(harness, "LaterButton");
}

using testsupport::WaitFor;

/// True once the scene `name` is the one showing.
inline std::function<bool()> SceneIs(engine::SceneHarness& harness, std::string_view name) {
    return [&harness, name] { return harness.engine().scenes().activeSceneName() == name; };
}

}  // namespace e2e
