#pragma once

#include <functional>

#include "content/menu/MenuBackdrop.h"

class RunnerSelectMenuController;
class SettingsController;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The front end's pages that a tab or overlay of the main menu and a scene of their own both
// show. Each builder makes the page's controller and widgets under `parent` (a portrait area or
// a part of one) and returns the page's root, which the caller shows or hides.

/// Runner selection: the controller (tagged "RunnerSelectController") with the backdrop's
/// preview place, the runner's name, the two arrows and the sliding row of the six runners.
struct RunnerSelectPage {
    engine::GameObject* root = nullptr;
    RunnerSelectMenuController* controller = nullptr;
};
RunnerSelectPage BuildRunnerSelectPage(engine::Engine& engine, engine::GameObject& parent,
                                       const menubackdrop::Backdrop& backdrop);

/// The settings: the two sound switches, share, how to play, the privacy policy and FAQ pages,
/// the redeem-code panel, logout and the cowry packs' prices; the how-to-play panel and the
/// share note cover `dialogLayer` (a full-screen layer above the page).
struct SettingsPage {
    engine::GameObject* root = nullptr;
    SettingsController* controller = nullptr;
};
SettingsPage BuildSettingsPage(engine::Engine& engine, engine::GameObject& parent,
                               engine::GameObject& dialogLayer);

/// One step back inside the settings page (the how-to-play panel, the share note, the redeem-code
/// panel); false when nothing of the page was open.
bool StepBackInSettings(SettingsController& settings);

/// The player's profile: picture, name, id, high score, rank and every count.
engine::GameObject& BuildProfilePage(engine::Engine& engine, engine::GameObject& parent);

/// The back button of a screen of its own, top left of `area`, calling `back`.
void AddBackButton(engine::GameObject& area, std::function<void()> back);
