#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Store.h"

namespace dld::server {

class PostgresConnection;

/// The storage of larger deployments: a PostgreSQL database reached through a fixed pool of
/// connections, each with every statement prepared. Each operation is one statement in its own
/// transaction, and a call returns only once PostgreSQL reports the commit durable. Waiting for a
/// free connection, connecting and every statement have a deadline (Unavailable past it); an
/// operation that finds its connection broken connects again and runs once more.
class PostgresStore : public Store {
  public:
    /// Connects `poolSize` connections to `url`, each wait limited to `timeout`, and brings the
    /// schema up to date; nothing (with `error`) on failure.
    static std::unique_ptr<PostgresStore> Open(const std::string& url, int poolSize,
                                               std::chrono::milliseconds timeout,
                                               std::string& error);

    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;
    ~PostgresStore() override;

    // The Store operations; each call is one transaction, durable when it returns.
    StoreStatus InsertPlayer(const PlayerRecord& record, const OwnerHash& secretHash) override;
    StoreStatus FindPlayer(std::string_view playerId, StoredPlayer& player) override;
    StoreStatus UpdatePlayer(const PlayerRecord& record) override;
    StoreStatus SubmitScore(const ScoreEntry& entry, bool& raised) override;
    StoreStatus MarkPrizeTaken(UtcSeconds weekStart, std::string_view playerId,
                               std::int32_t score) override;
    StoreStatus ReadTopOfWeek(UtcSeconds weekStart, int limit,
                              std::vector<LeaderboardEntry>& entries) override;

  private:
    explicit PostgresStore(std::chrono::milliseconds timeout);
    std::unique_ptr<PostgresConnection> Acquire();
    void Release(std::unique_ptr<PostgresConnection> connection);
    template <typename Use>
    StoreStatus WithConnection(Use use);

    std::chrono::milliseconds timeout;
    std::mutex poolMutex;
    std::condition_variable poolSignal;
    std::vector<std::unique_ptr<PostgresConnection>> idle;
};

}  // namespace dld::server
