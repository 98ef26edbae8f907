#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dld::server {

/// Counts the new players each client address creates per minute, so one client cannot fill the
/// database with players. Memory stays bounded: addresses of past minutes are dropped, and should
/// a flood of distinct addresses fill a part of the table, that part starts afresh.
class CreateLimit {
  public:
    /// Allows `perMinute` creates per address and minute; 0 allows any number.
    explicit CreateLimit(int perMinute);

    /// Counts one create from `address`; false when the address has used up this minute's.
    bool Allow(std::string_view address);

  private:
    using Clock = std::chrono::steady_clock;
    struct Window {
        Clock::time_point start;
        int count = 0;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Window> windows;
    };
    static constexpr std::size_t SHARDS = 16;
    static constexpr std::size_t SHARD_CAPACITY = 8192;
    static constexpr std::chrono::minutes WINDOW{1};

    int perMinute;
    std::array<Shard, SHARDS> shards;
};

}  // namespace dld::server
