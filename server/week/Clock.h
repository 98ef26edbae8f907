#pragma once

#include <chrono>

namespace dld::server {

/// Whole seconds of UTC time, the resolution of every time the server stores or sends.
using UtcSeconds = std::chrono::sys_seconds;

/// The one source of "now" for weeks, score times and the server time reply, so tests can set it.
class Clock {
  public:
    virtual ~Clock() = default;

    /// Returns the current UTC time.
    virtual UtcSeconds Now() const = 0;
};

}  // namespace dld::server
