#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/store/Store.h"

namespace dld::server {

/// Keeps the ownership (secret hash, or open) of players seen recently, so proving ownership costs
/// no database read. A record's ownership never changes once made, so a kept one is never stale;
/// the cache only bounds its size.
class SecretHashCache {
  public:
    /// Makes an empty cache of at most about `capacity` hashes.
    explicit SecretHashCache(std::size_t capacity);

    /// Returns the kept ownership of `playerId`; nothing when none is kept.
    std::optional<OwnerHash> Find(std::string_view playerId);

    /// Keeps the ownership of `playerId`, dropping some other entry when its part of the cache is
    /// full.
    void Keep(std::string_view playerId, const OwnerHash& hash);

  private:
    static constexpr std::size_t SHARDS = 16;
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, OwnerHash> hashes;
    };
    Shard& ShardOf(std::string_view playerId);

    std::size_t shardCapacity;
    std::array<Shard, SHARDS> shards;
};

}  // namespace dld::server
