#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "server/week/Clock.h"

namespace dld::server {

/// Keeps one week's list reply in memory so list requests cost no database read. This server drops
/// it when it changes a score of the list; a maximum age bounds how long changes made by other
/// servers sharing the database stay unseen.
class LeaderboardCache {
  public:
    /// Makes an empty cache whose replies live at most `maxAge` (0 turns caching off).
    explicit LeaderboardCache(std::chrono::milliseconds maxAge);

    /// Returns the kept reply for `week` if it is still fresh.
    std::optional<std::string> Find(UtcSeconds week);

    /// Returns the count of invalidations so far; read it before reading the database for Keep.
    std::uint64_t getGeneration();

    /// Keeps `reply` for `week` unless the cache was invalidated since `generation` was read.
    void Keep(UtcSeconds week, std::uint64_t generation, std::string reply);

    /// Drops the kept reply after a change of the list.
    void Invalidate();

  private:
    std::chrono::milliseconds maxAge;
    std::mutex mutex;
    std::uint64_t generation = 0;
    std::optional<UtcSeconds> keptWeek;
    std::chrono::steady_clock::time_point keptAt;
    std::string kept;
};

}  // namespace dld::server
