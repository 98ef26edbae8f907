#pragma once

#include <array>
#include <vector>

#include "engine/Object.h"
#include "engine/Template.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// The lit dusk scene behind the menus: a stretch of the village track with its houses and
/// lanterns, the chosen runner standing on it, the chattering monkey beside it, and the place
/// where runner selection shows its preview in front of a backdrop of the runner's own colours.
namespace menubackdrop {

/// What the menus place and move in the backdrop.
struct Backdrop {
    /// Where the menu's runner stands (facing the camera).
    engine::Ref<engine::GameObject> playerSpot;
    /// The parent of runner selection's preview, and the six backdrops behind it (its children).
    engine::Ref<engine::GameObject> spawnPoint;
    std::array<engine::Ref<engine::GameObject>, 6> selectBackgrounds;
};

/// Builds the camera, the light, the track stretch, the monkey and the two runner places.
Backdrop Build(engine::Engine& engine);

/// The six runners as the menus show them, by runner index: the model, idle gestures, no motor.
const std::vector<engine::TemplateRef>& MenuRunners();

}  // namespace menubackdrop
