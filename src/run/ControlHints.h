#pragma once

#include "engine/Engine.h"

/// The brief control hints of a player's first run (swipe or arrows to change lanes, jump and
/// roll): shown over the run without stopping it, then gone. Whether they were shown is the
/// stored setting "controlHintsShown", so later runs start without them.
class ControlHints : public engine::Component {
  public:
    /// The stored setting that remembers the hints were shown.
    static constexpr const char* SHOWN_KEY = "controlHintsShown";
    /// Seconds of play the hints stay up.
    static constexpr double SHOW_SECONDS = 5.0;

    /// Scene data: the hints (hidden unless this is the first run).
    engine::Ref<engine::GameObject> hints;

    /// Shows the hints on the first run and remembers that they were shown.
    void Start() override;

  private:
    engine::Task HideLater();
};
