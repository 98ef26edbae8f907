#pragma once

struct CounterWidgets;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The menu's pages that a tab of the main menu and a scene of their own both show. Each builder
// makes the page's controller and widgets under `parent` and returns the page's root, which the
// caller shows or hides; the page writes its counts into the screen's one set of `counters`.

/// The shop (three tabs of purchases).
engine::GameObject& BuildShopPage(engine::Engine& engine, engine::GameObject& parent,
                                  const CounterWidgets& counters);
/// The special packs (OSUSU bundles) overlay of the main menu, hidden until opened.
engine::GameObject& BuildSpecialPacksOverlay(engine::Engine& engine, engine::GameObject& parent,
                                             const CounterWidgets& counters);
/// The weekly leaderboard (this week's and last week's lists, the countdown, the winnings).
engine::GameObject& BuildLeaderboardPage(engine::Engine& engine, engine::GameObject& parent,
                                         const CounterWidgets& counters);
/// The daily reward of the main page: its button in `buttonSlot`, its panels and wheel in
/// `overlayLayer` (a full-screen layer above the page).
void BuildDailyReward(engine::Engine& engine, engine::GameObject& buttonSlot,
                      engine::GameObject& overlayLayer, const CounterWidgets& counters);
