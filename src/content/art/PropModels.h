#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace art {

/// The power-up pickups lying on the track.
enum class PowerUpKind {
    Calabash,
    Feather,
    Fura,
    GroundnutPeel,
    Kitto,
    Broomstick,
    PhoenixFeather,
    DivineBroomstick
};
/// The obstacles built into the track tiles.
enum class ObstacleKind { Boulder, LogBarrier, RollBar, Cart };

/// Gives objects the look of the things on the track: meshes, glows and shadows. Each builder
/// adds to the object it is given (a template's root) and leaves its placement alone, except where
/// said.
class PropModels {
  public:
    /// Turn that stands a coin up facing the runner, so that spinning about its own z turns it
    /// about the vertical.
    static constexpr glm::vec3 COIN_STANDING_EULER{-90.0f, 0.0f, 0.0f};

    /// An ASA coin (faces along its local y: give the object `COIN_STANDING_EULER`).
    static void BuildAsaCoin(engine::GameObject& root);
    /// A coconut, for the pickup and the thrown one.
    static void BuildCoconut(engine::GameObject& root);
    /// The witch's arrow, pointing along −z.
    static void BuildArrow(engine::GameObject& root);
    /// The lightning: a storm cloud at the object and the bolt down to 6.5 below it.
    static void BuildLightning(engine::GameObject& root);
    /// The evil pot with its glowing brew and haze.
    static void BuildEvilPot(engine::GameObject& root);
    /// A power-up pickup floating about 1 above the object, with a ring of light below.
    static void BuildPowerUp(engine::GameObject& root, PowerUpKind kind);
    /// A track obstacle standing on the object's position.
    static void BuildObstacle(engine::GameObject& root, ObstacleKind kind);
};

}  // namespace art
