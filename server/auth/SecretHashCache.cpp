/*
 * Keeps owner hashes in memory by player id, in shards with a mutex each, so calls for different
 * shards don't wait for one another.
 */
#include "server/auth/SecretHashCache.h"

#include <functional>

namespace dld::server {

// The extra one leaves room for an entry per shard even when capacity is below SHARDS.
SecretHashCache::SecretHashCache(std::size_t capacity) : shardCapacity(capacity / SHARDS + 1) {}

SecretHashCache::Shard& SecretHashCache::ShardOf(std::string_view playerId) {
    return shards[std::hash<std::string_view>{}(playerId) % SHARDS];
}

std::optional<OwnerHash> SecretHashCache::Find(std::string_view playerId) {
    auto& shard = ShardOf(playerId);
    std::lock_guard lock(shard.mutex);
    auto found = shard.hashes.find(std::string(playerId));
    if (found == shard.hashes.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SecretHashCache::Keep(std::string_view playerId, const OwnerHash& hash) {
    auto& shard = ShardOf(playerId);
    std::lock_guard lock(shard.mutex);
    // Makes room before inserting, so a shard never outgrows shardCapacity.
    if (shard.hashes.size() >= shardCapacity) {
        shard.hashes.erase(shard.hashes.begin());
    }
    shard.hashes.insert_or_assign(std::string(playerId), hash);
}

}  // namespace dld::server
