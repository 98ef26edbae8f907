/*
 * Holds a single reply under a mutex, tagged with its week and the time it was kept. A caller that
 * misses in Find reads the generation, then the database, and then offers the reply to Keep.
 */
#include "server/http/LeaderboardCache.h"

namespace dld::server {

LeaderboardCache::LeaderboardCache(std::chrono::milliseconds maxAge) : maxAge(maxAge) {}

std::optional<std::string> LeaderboardCache::Find(UtcSeconds week) {
    std::lock_guard lock(mutex);
    // An empty `keptWeek` equals no week, so a new or invalidated cache misses here.
    if (keptWeek != week || std::chrono::steady_clock::now() - keptAt >= maxAge) {
        return std::nullopt;
    }
    return kept;
}

std::uint64_t LeaderboardCache::getGeneration() {
    std::lock_guard lock(mutex);
    return generation;
}

void LeaderboardCache::Keep(UtcSeconds week, std::uint64_t readGeneration, std::string reply) {
    std::lock_guard lock(mutex);
    // A reply read before an invalidation may miss the change that caused it.
    if (readGeneration != generation || maxAge.count() <= 0) {
        return;
    }
    keptWeek = week;
    keptAt = std::chrono::steady_clock::now();
    kept = std::move(reply);
}

void LeaderboardCache::Invalidate() {
    std::lock_guard lock(mutex);
    // A reader that took generation 4 is refused by Keep once this makes it 5.
    ++generation;
    keptWeek.reset();
}

}  // namespace dld::server
