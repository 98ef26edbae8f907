/*
 * Gives each address a fixed window that starts at its first create and restarts once a minute has
 * passed. The address's hash picks a shard, and that shard's mutex covers the cleanup, lookup and
 * count together.
 */
#include "server/http/CreateLimit.h"

#include <functional>

namespace dld::server {

CreateLimit::CreateLimit(int perMinute) : perMinute(perMinute) {}

bool CreateLimit::Allow(std::string_view address) {
    if (perMinute <= 0) {
        return true;
    }
    auto now = Clock::now();
    auto& shard = shards[std::hash<std::string_view>{}(address) % SHARDS];
    std::lock_guard lock(shard.mutex);
    if (shard.windows.size() >= SHARD_CAPACITY) {
        std::erase_if(shard.windows,
                      [now](const auto& kept) { return now - kept.second.start >= WINDOW; });
        if (shard.windows.size() >= SHARD_CAPACITY) {
            shard.windows.clear();
        }
    }
    auto& window = shard.windows[std::string(address)];
    if (window.count == 0 || now - window.start >= WINDOW) {
        window = {now, 0};
    }
    // With a limit of 5, the sixth create is refused without being counted.
    if (window.count >= perMinute) {
        return false;
    }
    ++window.count;
    return true;
}

}  // namespace dld::server
