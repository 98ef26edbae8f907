#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

/// The run's nominal state; no operation changes it from `Start`, so the flags `playerHasDied`,
/// `gamePaused` and `isPlayerMobile` carry the real state of a run.
enum class GameState { Start = 0, Playing = 1, Dead = 2 };

/// What the runner's motor, the chasers and the hazards read of the run and tell it. The run
/// controller, a layer above, is the one that implements it, so the motion layer never includes
/// the run layer; without a run controller (some motion tests) motion code reads "no run".
class RunStatus : public engine::Component {
  public:
    /// The run controller of the scene, or null when none is alive.
    static RunStatus* Current() { return current.get(); }

    /// The runner takes lane, jump and roll input.
    virtual bool acceptsRunnerInput() const = 0;
    /// Hazard hits are ignored (the witch, the evil pot, rocks, lightning, the monkey).
    virtual bool isRunnerImmune() const = 0;
    /// The run's nominal state.
    virtual GameState getGameState() const = 0;
    /// The two flights that start a run are on.
    virtual bool isDivineBroomstickActive() const = 0;
    virtual bool isPhoenixFeatherActive() const = 0;
    /// A hazard of `obstacleType` hit the runner.
    virtual void DoObstacleHit(std::string_view obstacleType) = 0;

  protected:
    /// Makes `run` the one that `Current` returns (until it is destroyed or another registers).
    static void Register(RunStatus& run) { current = engine::Ref<RunStatus>(&run); }

  private:
    static inline engine::Ref<RunStatus> current;
};
