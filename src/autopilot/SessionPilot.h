#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "autopilot/Autopilot.h"
#include "engine/Input.h"

namespace engine {
class Engine;
}

/// A bot that plays a whole session through the input model, as a player would from the splash
/// on: it taps SIGN IN, puts the daily wheel aside, presses PLAY, lets the autopilot run for a
/// while and then lets go, so the chaser catches the runner and the run ends (its record is
/// posted), and taps DONE for the summary, where it stops.
class SessionPilot : public engine::InputSource {
  public:
    /// `runSeconds` of the run are played before the pilot lets go.
    SessionPilot(engine::Engine& engine, double runSeconds, AutopilotOptions options = {});

    engine::InputFrame Sample() override;

  private:
    /// Taps the middle of the active object `name`; false when it does not show.
    bool Tap(std::string_view name);
    void InMenu();
    engine::InputFrame InRun();

    engine::Engine& engine;
    double runSeconds;
    AutopilotOptions options;
    std::optional<Autopilot> pilot;
    std::string scene;
    double runStart = 0.0;
    double lastTap = -1e9;
    std::deque<engine::InputFrame> gestures;
};
