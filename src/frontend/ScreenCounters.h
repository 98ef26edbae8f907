#pragma once

#include "engine/Engine.h"
#include "frontend/CounterWidgets.h"

/// Writes the profile's counts into a screen's counter set every frame, so a screen without a
/// controller of its own that does it (runner selection, settings, profile) still shows them
/// right after anything changed them.
class ScreenCounters : public engine::Component {
  public:
    /// Scene data: the screen's counter set.
    CounterWidgets counters;

    /// Writes the counts.
    void LateUpdate() override;
};

/// Adds a `ScreenCounters` for `counters` to the scene.
void AddScreenCounters(engine::Engine& engine, const CounterWidgets& counters);
