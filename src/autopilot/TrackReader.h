#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {
class Collider;
class Engine;
}  // namespace engine

/// How the autopilot may pass a thing on the track.
enum class ThreatKind {
    /// Low enough to jump over.
    Jumpable,
    /// High enough above the ground to roll under.
    Rollable,
    /// Only a lane change passes it (carts, the evil pot, the witch, lightning).
    Solid,
    /// The monkey: it homes in on the runner, so it is dodged late.
    Homing,
};

/// One thing on the track ahead as the autopilot sees it: its volume now, how it moves along the
/// track, and how it may be passed.
struct Threat {
    engine::Bounds box;
    /// Where its object stands (the monkey homes in from there).
    glm::vec3 origin{0.0f};
    /// Units per second along the track (negative: coming at the runner).
    float speedZ = 0.0f;
    ThreatKind kind = ThreatKind::Solid;
};

/// Reads the track the way a player looks at it: every hazard volume in the scene (obstacles,
/// evil pots, the witch, her arrow and lightning, the monkey), with its movement along the track
/// estimated from frame to frame. It looks the hazards up again only when objects came, and
/// measures again only the things that move (the monkey and the arrow).
class TrackReader {
  public:
    /// The hazards now.
    const std::vector<Threat>& Read(engine::Engine& engine);

  private:
    struct Tracked {
        engine::Ref<engine::Collider> volume;
        ThreatKind kind;
        bool moves;
        engine::Bounds box;
        glm::vec3 origin;
        float lastZ;
        double lastTime;
        float speedZ;
    };

    void Rescan(engine::Engine& engine);

    std::vector<Tracked> tracked;
    std::vector<Threat> threats;
    engine::ObjectId newestObject;
};
