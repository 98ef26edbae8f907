#pragma once

#include <span>

#include "engine/Object.h"
#include "foundation/ItemKinds.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class GameManager;

/// Everything the run keeps for one of the eight power-up kinds, beside what `ItemKinds()` says of
/// the kind: loops over `RunPowerUps()` take the place of one line per power-up in the run
/// controller.
struct RunPowerUp {
    /// The kind described.
    ItemKind kind;
    /// The run controller's class-wide flag that says the power-up is on.
    bool* active;
    /// Switches the power-up on (true) or off (false).
    void (GameManager::*activate)(bool);
    /// The run's copy of the profile's count, shown on the display.
    int GameManager::*displayCount;
    /// The display's text of that count.
    engine::Ref<engine::Text> GameManager::*countText;
    /// The item button that spends one, or null for a power-up the player cannot press.
    engine::Ref<engine::Button> GameManager::*button;
};

/// The eight power-ups, in record order.
std::span<const RunPowerUp> RunPowerUps();
/// The power-up of `kind`, or null for a kind that is not a power-up (ASA, coconut, cowrie).
const RunPowerUp* RunPowerUpOf(ItemKind kind);
/// Switches every power-up flag off (the start of a run, and tests).
void SwitchPowerUpFlagsOff();
