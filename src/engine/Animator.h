#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

/// An animation state machine as the game drives it: named boolean flags, a state played by
/// name, a playback speed. The renderer poses models from it.
class Animator : public Component {
  public:
    /// Sets a named flag.
    void SetBool(std::string_view name, bool value) { flags[std::string(name)] = value; }
    /// A named flag (false when never set).
    bool GetBool(std::string_view name) const;
    /// Plays the state `name` from `normalizedTime` (0 = its start).
    void Play(std::string_view name, float normalizedTime = 0.0f);
    /// The state last played (empty before any).
    const std::string& currentState() const { return state; }
    /// Seconds of playback in the current state, at the playback speed.
    double stateTime() const { return timeInState; }
    /// The playback speed (1 = normal).
    float speed() const { return playbackSpeed; }
    void setSpeed(float value) { playbackSpeed = value; }
    /// Every flag set so far.
    const std::map<std::string, bool, std::less<>>& allFlags() const { return flags; }

    void Update() override;

  private:
    std::map<std::string, bool, std::less<>> flags;
    std::string state;
    double timeInState = 0.0;
    float playbackSpeed = 1.0f;
};

}  // namespace engine
