#pragma once

namespace engine {
class Engine;
}

/// The game's line under its name, on the splash and on sign-in.
inline constexpr const char* GAME_TAGLINE = "Run the village track before the Zuruzare catches you";

/// The splash: the game's lantern, name and line, and the splash script, which opens sign-in
/// after 3 s.
void BuildSplashScene(engine::Engine& engine);
/// Sign-in.
void BuildLoginScene(engine::Engine& engine);
/// The main menu.
void BuildMainMenuScene(engine::Engine& engine);
/// A run (registered under both of its names).
void BuildGameplayScene(engine::Engine& engine);
/// The run summary.
void BuildGameSummaryScene(engine::Engine& engine);
/// Runner selection.
void BuildRunnerSelectScene(engine::Engine& engine);
/// The shop.
void BuildShopScene(engine::Engine& engine);
/// The weekly leaderboard.
void BuildLeaderboardScene(engine::Engine& engine);
/// Settings.
void BuildSettingsScene(engine::Engine& engine);
/// The player's profile page.
void BuildUserProfileScene(engine::Engine& engine);
