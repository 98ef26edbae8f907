#pragma once

namespace engine {
class Engine;
}

/// Preview scenes of the menus with one of their tabs, overlays or panels open, as a player
/// would find them, so each can be looked at (and photographed) on its own:
/// "MainMenuScene-settings", "-profile", "-osusu-packs", "-items", "-runners", "-top-runners",
/// "-shop", "-exit" and "SettingsScene-how-to-play". The player is the desktop's signed-in local
/// player. Not part of the game's flow: only the app registers them.
namespace menupreview {

/// Registers every preview scene with the engine.
void Register(engine::Engine& engine);

}  // namespace menupreview
