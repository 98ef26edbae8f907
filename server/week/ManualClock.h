#pragma once

#include <atomic>

#include "server/week/Clock.h"

namespace dld::server {

/// A clock that only moves when told to, for tests that cross week boundaries.
class ManualClock : public Clock {
  public:
    /// Makes a clock standing at `start`.
    explicit ManualClock(UtcSeconds start);

    /// Returns the time the clock was last set to.
    UtcSeconds Now() const override;

    /// Sets the clock to `time`.
    void Set(UtcSeconds time);

    /// Moves the clock forward by `step`.
    void Advance(std::chrono::seconds step);

  private:
    std::atomic<long long> seconds;
};

}  // namespace dld::server
