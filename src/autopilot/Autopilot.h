#pragma once

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "autopilot/TrackReader.h"
#include "engine/Input.h"

namespace engine {
class Engine;
}
class PlayerMotor;

/// How the autopilot gives its input.
struct AutopilotOptions {
    /// Swipes instead of arrow keys.
    bool useSwipes = false;
    /// Taps the cowrie revive button when the runner dies and a cowrie is owned.
    bool reviveWithCowries = true;
};

/// A bot that plays a run only through the input model, as a player would: it reads the track
/// ahead (the hazards' volumes and how they move), picks the lane that stays clear longest,
/// jumps or rolls where the lane's next thing allows it and no lane is free, dodges the monkey
/// late, double-taps to throw a coconut at a monkey while coconuts are owned, and taps the
/// revive button after a death. It is the engine's input source while it plays.
class Autopilot : public engine::InputSource {
  public:
    explicit Autopilot(engine::Engine& engine, AutopilotOptions options = {});

    /// Decides this frame's keys and touches from the scene as the last frame left it.
    engine::InputFrame Sample() override;

    /// What the autopilot did so far.
    int lanesChanged() const { return laneChanges; }
    int jumps() const { return jumpCount; }
    int rolls() const { return rollCount; }
    int coconutsThrown() const { return throwCount; }
    int revivesTapped() const { return reviveTaps; }

  private:
    struct Runner {
        PlayerMotor* motor = nullptr;
        glm::vec3 position{0.0f};
        float speed = 0.0f;
        int lane = 1;
        bool grounded = false;
        /// In the middle of its lane, not leaning into a lane change.
        bool settled = false;
    };

    struct LaneView {
        /// Seconds until the first thing in the lane that neither a jump nor a roll passes.
        float blockedIn = 0.0f;
        /// Seconds until the first thing in the lane at all.
        float anyIn = 0.0f;
    };

    bool ReadRunner(Runner& runner) const;
    void Plan(const Runner& runner, const std::vector<Threat>& threats, engine::InputFrame& frame);
    LaneView ViewLane(const Runner& runner, const std::vector<Threat>& threats, int lane) const;
    bool CanJump(const Runner& runner, const Threat& threat) const;
    bool CanRoll(const Runner& runner, const Threat& threat) const;
    bool JumpNow(const Runner& runner, const Threat& threat) const;
    bool PassableInLane(const Runner& runner, const Threat& threat) const;
    /// The nearest thing in `lane` that has not passed yet (the monkey aside).
    const Threat* NearestInLane(const Runner& runner, const std::vector<Threat>& threats,
                                int lane) const;
    /// Only a jump passes `threat` in its lane (a roll would not).
    bool NeedsJump(const Runner& runner, const Threat& threat) const;
    const Threat* NearestMonkey(const Runner& runner, const std::vector<Threat>& threats) const;
    void DodgeMonkey(const Runner& runner, const Threat& monkey, const LaneView (&views)[3],
                     int& target, bool& roll) const;
    void ChangeLane(int towards, engine::InputFrame& frame);
    void Press(engine::Key key, engine::InputFrame& frame);
    void QueueTap(glm::vec2 at, int tapCount);
    bool TapRevive();
    void ThrowCoconutIfUseful(const std::vector<Threat>& threats, const Runner& runner);

    engine::Engine& engine;
    AutopilotOptions options;
    TrackReader reader;
    std::deque<engine::InputFrame> gestures;
    double lastThrow = -1000.0;
    double lastReviveTap = -1000.0;
    double lastRollPress = -1000.0;
    bool wasDead = false;
    int laneChanges = 0;
    int jumpCount = 0;
    int rollCount = 0;
    int throwCount = 0;
    int reviveTaps = 0;
};
