#pragma once

namespace engine {
class Engine;
}
class GameManager;

/// Builds the run's heads-up display on its own canvas (score, counters, speed level, item
/// buttons, the pause menu with its four purchases, the game-over panel with both revive buttons,
/// the purchase message panel and the quit panel), binds the pause, resume, home, quit,
/// play-again and done buttons, and hands every widget the run controller uses to `gameManager`.
/// The gameplay scene builder calls it before the controller wakes.
void BuildGameplayHud(engine::Engine& engine, GameManager& gameManager);
