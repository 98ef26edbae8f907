#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace art {

/// The meshes of the things on the track and in the runner's hands, made once and shared.
/// Each stands on or is centred at its origin; sizes are in track units (a lane is 1.6 wide).
class PropMeshes {
  public:
    /// A gold ASA coin, its faces looking along ±y (stand it up by turning −90° about x).
    static const engine::MeshRef& AsaCoin();
    static const engine::MeshRef& Coconut();
    /// An arrow flying along −z, its point at the −z end.
    static const engine::MeshRef& Arrow();
    /// A jagged bolt from its origin down to 6.5 below, with its branches (draw with a glow).
    static const engine::MeshRef& LightningBolt();
    /// The storm cloud at the top of the bolt.
    static const engine::MeshRef& StormCloud();
    /// The big clay pot with its brew (the brew is a separate glowing mesh).
    static const engine::MeshRef& EvilPot();
    static const engine::MeshRef& EvilPotBrew();
    static const engine::MeshRef& Calabash();
    static const engine::MeshRef& Feather();
    static const engine::MeshRef& PhoenixFeather();
    static const engine::MeshRef& Fura();
    /// The groundnut shell as a pickup, and the half shell the runner rides like a board.
    static const engine::MeshRef& GroundnutPeel();
    static const engine::MeshRef& PeelBoard();
    /// The pair of kitto sandals as a pickup, and one sandal as worn.
    static const engine::MeshRef& Kitto();
    static const engine::MeshRef& Sandal();
    /// Broomsticks along z, the bristles towards −z, the grip about the origin.
    static const engine::MeshRef& Broomstick();
    static const engine::MeshRef& DivineBroomstick();
    /// A wooden stick for the Zuruzare's hand, hanging down from its origin.
    static const engine::MeshRef& ChaserStick();
    /// A bow for the witch's hand.
    static const engine::MeshRef& WitchBow();
    /// Track obstacles: a boulder to jump or dodge, a log to jump, a bar to roll under, a cart to
    /// dodge.
    static const engine::MeshRef& Boulder();
    static const engine::MeshRef& LogBarrier();
    static const engine::MeshRef& RollBar();
    static const engine::MeshRef& Cart();
    /// A soft ring of light lying on the ground under power-ups.
    static const engine::MeshRef& GlowRing();

    /// Adds a see-through glowing ball of `radius` around `centre` as a child of `parent`.
    static void AddAura(engine::GameObject& parent, glm::vec3 centre, float radius,
                        glm::vec4 colour);
};

}  // namespace art
