#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
}

/// The how-to-play panel: pages on the controls, the dangers, the pickups and every power-up,
/// each with the game's own pictures; it starts hidden.
struct HowToPlayPanel {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> closeButton;
};

/// Builds the panel over the whole of `layer`.
HowToPlayPanel BuildHowToPlay(engine::GameObject& layer);
