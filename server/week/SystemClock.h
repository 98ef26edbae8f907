#pragma once

#include "server/week/Clock.h"

namespace dld::server {

/// The machine's UTC clock, optionally shifted by a fixed offset (a test deployment's setting).
class SystemClock : public Clock {
  public:
    /// Makes a clock that runs `offset` ahead of the machine's clock.
    explicit SystemClock(std::chrono::seconds offset = std::chrono::seconds{0});

    /// Returns the machine's UTC time plus the offset.
    UtcSeconds Now() const override;

  private:
    std::chrono::seconds offset;
};

}  // namespace dld::server
