#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/Autopilot.h"
#include "autopilot/TrackReader.h"
#include "engine/Input.h"

namespace engine {
class Engine;
}

/// A moment of a run that a screenshot shows: the autopilot plays the gameplay scene for the
/// moment's lead-in, then the moment is brought about (a lane change, a jump, a roll, a flight,
/// the inventory button, the pause key, a deadly hit, a rock's hit with the chaser attacking; the
/// bridge comes by itself) and the picture
/// waits until the moment can be seen. Fixed frames make every moment come out the same on every
/// machine. It is the engine's input source while it plays.
class RunMoment : public engine::InputSource {
  public:
    /// The moments by name, in the order a run meets them.
    static const std::vector<std::string>& Names();
    /// The moment `name` of the run loaded in `engine`; null for a name no moment has.
    static std::unique_ptr<RunMoment> Make(engine::Engine& engine, std::string_view name);

    /// Seconds of play before the moment is brought about, when the command line gives none.
    double defaultLeadIn() const;
    /// Sets the seconds of play before the moment is brought about.
    void setLeadIn(double seconds) { leadIn = seconds; }
    /// The most seconds of play the picture may wait for, lead-in included.
    double longest() const;
    /// True once the moment can be seen, so the picture can be taken.
    bool Shows() const;

    /// The autopilot's input before the moment, the moment's own input, then none.
    engine::InputFrame Sample() override;

    enum class Kind { LaneChange, Jump, Roll, Bridge, Flight, Items, Pause, GameOver, Hit };
    RunMoment(engine::Engine& engine, Kind kind);

  private:
    bool RunnerSettled() const;
    bool ReadyHere();
    bool LaneClear(int lane);
    int LaneChangeTarget();
    void BringAbout(engine::InputFrame& frame);

    engine::Engine& engine;
    Kind kind;
    Autopilot pilot;
    TrackReader reader;
    double leadIn = 0.0;
    bool broughtAbout = false;
    double broughtAboutAt = 0.0;
    float startX = 0.0f;
};
