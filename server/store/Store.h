#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/PlayerRecord.h"
#include "server/week/Clock.h"

namespace dld::server {

/// SHA-256 of a player's ownership secret; the only form in which a secret is stored.
using SecretHash = std::array<unsigned char, 32>;

/// The ownership of a record: the hash of its owner's secret, or nothing for an open record (one
/// created without a secret, which anyone may use).
using OwnerHash = std::optional<SecretHash>;

/// Outcome of a storage operation.
enum class StoreStatus {
    Ok,
    NotFound,
    AlreadyExists,
    /// The database did not answer in time (it may have hung); trying again later may work.
    Unavailable,
    Failed,
};

/// A stored player: the record and the hash of the secret that proves ownership of it.
struct StoredPlayer {
    PlayerRecord record;
    OwnerHash secretHash;
};

/// A score sent for a week; the week keeps the best one of each player.
struct ScoreEntry {
    UtcSeconds weekStart;
    std::string playerId;
    std::string username;
    std::int32_t score = 0;
    UtcSeconds achievedAt;
};

/// One row of a weekly list, in rank order.
struct LeaderboardEntry {
    std::string username;
    std::int32_t score = 0;
    std::string playerId;
    bool prizeTaken = false;

    bool operator==(const LeaderboardEntry&) const = default;
};

/// Takes the outcome of a record write once it is durable (or has failed).
using UpdateDone = std::function<void(StoreStatus status)>;

/// Takes the outcome of a score write once it is durable (or has failed), and whether the score
/// became the player's best of its week.
using ScoreDone = std::function<void(StoreStatus status, bool raised)>;

/// The server's storage of players and weekly scores; every operation is one durable transaction
/// and is safe to call from many threads at once.
class Store {
  public:
    virtual ~Store() = default;

    /// Tells whether UpdatePlayerThen and SubmitScoreThen queue their write and return at once, so
    /// that a thread which must never wait for the database may call them.
    virtual bool QueuesWrites() const { return false; }

    /// Replaces a record as UpdatePlayer does and hands the outcome to `done`: later, from the
    /// store's writer, when writes queue; before returning otherwise.
    virtual void UpdatePlayerThen(PlayerRecord record, UpdateDone done) {
        done(UpdatePlayer(record));
    }

    /// Enters a score as SubmitScore does and hands the outcome to `done`: later, from the store's
    /// writer, when writes queue; before returning otherwise.
    virtual void SubmitScoreThen(ScoreEntry entry, ScoreDone done) {
        bool raised = false;
        auto status = SubmitScore(entry, raised);
        done(status, raised);
    }

    /// Stores a new player; AlreadyExists (and nothing changed) when the id is taken.
    virtual StoreStatus InsertPlayer(const PlayerRecord& record, const OwnerHash& secretHash) = 0;

    /// Reads a player into `player`; NotFound when the id is unknown.
    virtual StoreStatus FindPlayer(std::string_view playerId, StoredPlayer& player) = 0;

    /// Replaces the whole record of an existing player; NotFound when the id is unknown.
    virtual StoreStatus UpdatePlayer(const PlayerRecord& record) = 0;

    /// Enters a score into its week; `raised` tells whether it became the player's best of that
    /// week.
    virtual StoreStatus SubmitScore(const ScoreEntry& entry, bool& raised) = 0;

    /// Marks the prize of a player's week taken (again, harmlessly, when it already is); NotFound
    /// unless the player's best of that week is `score`.
    virtual StoreStatus MarkPrizeTaken(UtcSeconds weekStart, std::string_view playerId,
                                       std::int32_t score) = 0;

    /// Reads the best `limit` players of a week, highest score first, earlier scores first on a
    /// tie.
    virtual StoreStatus ReadTopOfWeek(UtcSeconds weekStart, int limit,
                                      std::vector<LeaderboardEntry>& entries) = 0;
};

}  // namespace dld::server
