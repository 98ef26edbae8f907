#pragma once

#include <functional>
#include <string>

#include "frontend/CounterWidgets.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// A menu screen of its own (runner selection, shop, leaderboard, settings, profile): the
/// canvas in the dusk palette, the counter bar, the back button and Escape, and either a title
/// or, for screens that have them, the profile and settings buttons that remember this screen as
/// the page to return to.
struct OwnScreen {
    /// The portrait area, and the band under the counters where the screen's page goes.
    engine::GameObject* area = nullptr;
    engine::GameObject* page = nullptr;
    /// A full-screen layer above the page, for its dialogs.
    engine::GameObject* dialogs = nullptr;
    /// The screen's one set of counter texts.
    CounterWidgets counters;
};

/// How a screen of its own is made.
struct OwnScreenOptions {
    std::string name;
    /// The title of a screen without the profile and settings buttons.
    std::string title;
    /// What the back button and Escape do.
    std::function<void()> back;
    /// The return index this screen passes to the settings and profile screens; negative: the
    /// screen has neither button and shows its title instead.
    int returnIndex = -1;
    /// Gets the first say on Escape: true when it closed something of the page's own.
    std::function<bool()> inner;
    /// Draws the backdrop's sky behind the page instead of an opaque one (a 3D scene shows).
    bool seeThrough = false;
};

/// Builds the screen's frame; the caller adds its page under `page`.
OwnScreen BuildOwnScreen(engine::Engine& engine, const OwnScreenOptions& options);

/// Makes Escape (and the phone's back button) call `back`, after giving `inner` the first say
/// (it returns true when it closed something of its own).
void AddEscape(engine::Engine& engine, std::function<void()> back,
               std::function<bool()> inner = {});
