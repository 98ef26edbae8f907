/*
 * Keeps players and weekly scores in PostgreSQL. Open migrates the schema on the first connection
 * and prepares the same named statements on each one; from then on an operation turns its
 * arguments into text parameters and passes a lambda to WithConnection, which borrows a
 * connection, runs the lambda and puts the connection back. The idle list is shared between
 * callers under poolMutex, and a borrowed connection belongs to one caller until its release.
 * Changed-row counts tell Ok from NotFound or AlreadyExists, so no operation needs a query
 * beforehand.
 */
#include "server/store/postgres/PostgresStore.h"

#include <fmt/format.h>

#include <array>

#include "server/log/ServerLog.h"
#include "server/store/RecordColumns.h"
#include "server/store/postgres/PostgresConnection.h"

namespace dld::server {
namespace {

// Each entry brings the schema from the version before it to its own version; released entries
// never change. Ids compare byte-wise (COLLATE "C") so ties rank the same way as in SQLite,
// whatever the database's locale.
std::vector<std::string> Migrations() {
    // The {} is filled from RecordNumberColumnDefinitions. A database already at version 1 does
    // not run this entry again, so a column added to that list reaches it only through a further
    // entry.
    return {fmt::format(R"(CREATE TABLE players (
    player_id TEXT COLLATE "C" NOT NULL PRIMARY KEY,
    username TEXT NOT NULL,
    player_login_type TEXT NOT NULL,
    {}
    secret_hash TEXT NOT NULL
);
CREATE TABLE weekly_scores (
    week_start BIGINT NOT NULL,
    player_id TEXT COLLATE "C" NOT NULL REFERENCES players (player_id),
    username TEXT NOT NULL,
    best_score INTEGER NOT NULL,
    achieved_at BIGINT NOT NULL,
    prize_taken BOOLEAN NOT NULL DEFAULT FALSE,
    PRIMARY KEY (week_start, player_id)
);
CREATE INDEX weekly_scores_by_rank ON weekly_scores (week_start, best_score DESC, achieved_at, player_id);
)",
                        RecordNumberColumnDefinitions())};
}

// Serialises schema changes of servers that start at the same time on one database.
constexpr std::string_view MIGRATION_LOCK = "SELECT pg_advisory_xact_lock(7318041)";

// Parameter(3) gives "$3"; RecordAssignmentList receives this function to write its placeholders
// in PostgreSQL's style.
std::string Parameter(int n) {
    return fmt::format("${}", n);
}

struct PreparedStatement {
    const char* name;
    std::string sql;
    int parameterCount;
};

// Placeholder numbers must match the order in which the operations fill their parameters:
// RecordParameters puts the id first, and InsertPlayer adds the hash last.
std::vector<PreparedStatement> Statements() {
    int recordValues = static_cast<int>(RECORD_KEYS.size());
    std::string values;
    // The extra place is for secret_hash: with 5 record keys the text becomes "$1, $2, $3, $4, $5,
    // $6".
    for (int i = 1; i <= recordValues + 1; ++i) {
        values += fmt::format("{}${}", i > 1 ? ", " : "", i);
    }
    // The score upsert changes an existing row only for a higher score: 120 over a stored 100
    // replaces it, while 100 over 100 changes nothing and keeps the earlier achieved_at. The claim
    // matches the score as well, so it has no effect once the best score has moved on. The top
    // list sorts by the columns of weekly_scores_by_rank, so the earlier of two equal scores ranks
    // first.
    return {
        {"find",
         fmt::format("SELECT {}, secret_hash FROM players WHERE player_id = $1",
                     RecordColumnList()),
         1},
        {"insert",
         fmt::format(
             "INSERT INTO players ({}, secret_hash) VALUES ({}) ON CONFLICT (player_id) DO NOTHING",
             RecordColumnList(), values),
         recordValues + 1},
        {"update",
         fmt::format("UPDATE players SET {} WHERE player_id = $1", RecordAssignmentList(Parameter)),
         recordValues},
        {"score",
         "INSERT INTO weekly_scores (week_start, player_id, username, best_score, achieved_at)"
         " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (week_start, player_id) DO UPDATE SET"
         " username = EXCLUDED.username, best_score = EXCLUDED.best_score, achieved_at = "
         "EXCLUDED.achieved_at"
         " WHERE EXCLUDED.best_score > weekly_scores.best_score",
         5},
        {"claim",
         "UPDATE weekly_scores SET prize_taken = TRUE WHERE week_start = $1 AND player_id = $2 AND "
         "best_score = $3",
         3},
        {"top",
         "SELECT username, best_score, player_id, prize_taken FROM weekly_scores WHERE week_start "
         "= $1"
         " ORDER BY best_score DESC, achieved_at, player_id LIMIT $2",
         2},
    };
}

// Stops at the first statement that fails and names it in error; the connection is then not fit
// for use, as later statements are not prepared.
bool PrepareAll(PostgresConnection& connection, std::string& error) {
    for (const auto& statement : Statements()) {
        auto result = connection.Prepare(statement.name, statement.sql, statement.parameterCount);
        if (!result.IsOk()) {
            error = fmt::format("preparing {}: {}", statement.name, result.getError());
            return false;
        }
    }
    return true;
}

// All steps share one transaction. PostgreSQL rolls back CREATE TABLE like any other change, so a
// failed migration leaves the old schema and version in place.
bool MigrateSchema(PostgresConnection& db, std::string& error) {
    auto migrations = Migrations();
    auto run = [&](std::string_view sql) {
        auto result = db.Execute(sql);
        if (!result.IsOk()) {
            error = result.getError();
        }
        return result.IsOk();
    };
    // Calls Execute directly and not through run, so a failing ROLLBACK cannot overwrite the
    // reason already in error.
    auto fail = [&] {
        db.Execute("ROLLBACK");
        return false;
    };
    // The lock comes before the version is read and lasts until the transaction ends: a second
    // server waits here, then reads the version the first one committed and repeats nothing.
    if (!run("BEGIN") || !run(MIGRATION_LOCK) ||
        !run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) {
        return fail();
    }
    // On an empty table max gives NULL, which coalesce turns into 0: no migration has run yet.
    auto read = db.Execute("SELECT coalesce(max(version), 0) FROM schema_version");
    if (!read.IsOk()) {
        error = read.getError();
        return fail();
    }
    auto version = static_cast<std::size_t>(read.Integer(0, 0));
    if (version > migrations.size()) {
        error = fmt::format("the database has schema version {}, newer than this server's {}",
                            version, migrations.size());
        return fail();
    }
    // Version n means that the first n entries have run. From 0, entry 0 runs and 1 is recorded;
    // at 1, with one entry, the loop is skipped.
    for (; version < migrations.size(); ++version) {
        if (!run(migrations[version]) ||
            !run(fmt::format("INSERT INTO schema_version (version) VALUES ({})", version + 1))) {
            return fail();
        }
    }
    return run("COMMIT") || fail();
}

std::vector<std::string> RecordParameters(const PlayerRecord& record) {
    std::vector<std::string> parameters{record.playerId, record.username, record.playerLoginType};
    for (auto number : record.numbers) {
        parameters.push_back(std::to_string(number));
    }
    return parameters;
}

// Answering Unavailable for a timeout also keeps WithConnection from running the operation again,
// since it retries only Failed.
StoreStatus LogFailure(std::string_view operation, const PostgresResult& result) {
    ServerLog::Write(fmt::format("postgres: {} failed: {}", operation, result.getError()));
    return result.IsTimedOut() ? StoreStatus::Unavailable : StoreStatus::Failed;
}

std::string Seconds(UtcSeconds time) {
    return std::to_string(time.time_since_epoch().count());
}

}  // namespace

std::unique_ptr<PostgresStore> PostgresStore::Open(const std::string& url, int poolSize,
                                                   std::chrono::milliseconds timeout,
                                                   std::string& error) {
    std::unique_ptr<PostgresStore> store(new PostgresStore(timeout));
    for (int i = 0; i < poolSize; ++i) {
        auto connection = std::make_unique<PostgresConnection>();
        // Statements can be prepared only when their tables exist, so the first connection
        // migrates before PrepareAll, and the later ones find the schema ready.
        if (!connection->Connect(url, timeout, error) ||
            (i == 0 && !MigrateSchema(*connection, error)) || !PrepareAll(*connection, error)) {
            error = fmt::format("PostgreSQL database: {}", error);
            return nullptr;
        }
        store->idle.push_back(std::move(connection));
    }
    return store;
}

PostgresStore::PostgresStore(std::chrono::milliseconds timeout) : timeout(timeout) {}

// Defaulted here, where PostgresConnection is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PostgresStore::~PostgresStore() = default;

std::unique_ptr<PostgresConnection> PostgresStore::Acquire() {
    std::unique_lock lock(poolMutex);
    // A wake-up that finds the pool emptied by another caller goes on waiting, but only for what
    // is left of the timeout.
    if (!poolSignal.wait_for(lock, timeout, [this] { return !idle.empty(); })) {
        return nullptr;
    }
    auto connection = std::move(idle.back());
    idle.pop_back();
    return connection;
}

void PostgresStore::Release(std::unique_ptr<PostgresConnection> connection) {
    {
        std::lock_guard lock(poolMutex);
        idle.push_back(std::move(connection));
    }
    // Signalled after the lock is given up, so the woken caller does not run straight into it.
    poolSignal.notify_one();
}

// The lambda can run twice, the second time on a new session, so it must not depend on anything
// its first run left behind.
template <typename Use>
StoreStatus PostgresStore::WithConnection(Use use) {
    auto connection = Acquire();
    if (!connection) {
        ServerLog::Write(
            fmt::format("postgres: no connection came free within {} ms", timeout.count()));
        return StoreStatus::Unavailable;
    }
    // Prepared statements belong to a session, and a new one has none, so reconnecting counts as
    // done only when PrepareAll succeeds too.
    auto reconnect = [&] {
        std::string error;
        if (connection->Reconnect(error) && PrepareAll(*connection, error)) {
            return true;
        }
        ServerLog::Write(fmt::format("postgres: reconnecting failed: {}", error));
        return false;
    };
    StoreStatus status = StoreStatus::Unavailable;
    if (!connection->IsBroken() || reconnect()) {
        status = use(*connection);
        // A connection found broken (the database restarted, say) gets one more try on a new
        // one; one that timed out is not retried, as the database is not answering.
        if (status == StoreStatus::Failed && connection->IsBroken() && reconnect()) {
            status = use(*connection);
        }
    }
    // A connection that is still broken goes back too: the pool keeps its size, and the next
    // borrower tries to reconnect it.
    Release(std::move(connection));
    return status;
}

StoreStatus PostgresStore::InsertPlayer(const PlayerRecord& record, const OwnerHash& secretHash) {
    auto parameters = RecordParameters(record);
    parameters.push_back(OwnerHashToText(secretHash));
    return WithConnection([&](PostgresConnection& db) {
        auto result = db.ExecutePrepared("insert", parameters);
        if (!result.IsOk()) {
            return LogFailure("inserting a player", result);
        }
        // ON CONFLICT DO NOTHING reports 0 changed rows when the player_id is already taken.
        return result.getChangedRows() == 1 ? StoreStatus::Ok : StoreStatus::AlreadyExists;
    });
}

// The player is filled in before the hash is checked, so its contents count only when the answer
// is Ok.
StoreStatus PostgresStore::FindPlayer(std::string_view playerId, StoredPlayer& player) {
    std::array<std::string, 1> parameters{std::string(playerId)};
    return WithConnection([&](PostgresConnection& db) {
        auto result = db.ExecutePrepared("find", parameters);
        if (!result.IsOk()) {
            return LogFailure("finding a player", result);
        }
        if (result.getRowCount() == 0) {
            return StoreStatus::NotFound;
        }
        auto& record = player.record;
        record.playerId = result.Text(0, 0);
        record.username = result.Text(0, 1);
        record.playerLoginType = result.Text(0, 2);
        for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
            // The three texts take columns 0 to 2, so number 0 sits in column 3; the hash comes
            // after all the record keys.
            record.numbers[i] =
                static_cast<std::int32_t>(result.Integer(0, static_cast<int>(i) + 3));
        }
        if (!OwnerHashFromText(result.Text(0, static_cast<int>(RECORD_KEYS.size())),
                               player.secretHash)) {
            ServerLog::Write("postgres: a stored secret hash is damaged");
            return StoreStatus::Failed;
        }
        return StoreStatus::Ok;
    });
}

StoreStatus PostgresStore::UpdatePlayer(const PlayerRecord& record) {
    auto parameters = RecordParameters(record);
    return WithConnection([&](PostgresConnection& db) {
        auto result = db.ExecutePrepared("update", parameters);
        if (!result.IsOk()) {
            return LogFailure("updating a player", result);
        }
        return result.getChangedRows() == 1 ? StoreStatus::Ok : StoreStatus::NotFound;
    });
}

StoreStatus PostgresStore::SubmitScore(const ScoreEntry& entry, bool& raised) {
    std::array<std::string, 5> parameters{Seconds(entry.weekStart), entry.playerId, entry.username,
                                          std::to_string(entry.score), Seconds(entry.achievedAt)};
    return WithConnection([&](PostgresConnection& db) {
        auto result = db.ExecutePrepared("score", parameters);
        if (!result.IsOk()) {
            return LogFailure("submitting a score", result);
        }
        // No changed row means that the stored score was at least as high, which is still a
        // success.
        raised = result.getChangedRows() == 1;
        return StoreStatus::Ok;
    });
}

StoreStatus PostgresStore::MarkPrizeTaken(UtcSeconds weekStart, std::string_view playerId,
                                          std::int32_t score) {
    std::array<std::string, 3> parameters{Seconds(weekStart), std::string(playerId),
                                          std::to_string(score)};
    return WithConnection([&](PostgresConnection& db) {
        auto result = db.ExecutePrepared("claim", parameters);
        if (!result.IsOk()) {
            return LogFailure("marking a prize taken", result);
        }
        // The row matches even when prize_taken is already set, so a repeated claim gives Ok
        // again; NotFound means there is no row with this week, player and score.
        return result.getChangedRows() == 1 ? StoreStatus::Ok : StoreStatus::NotFound;
    });
}

StoreStatus PostgresStore::ReadTopOfWeek(UtcSeconds weekStart, int limit,
                                         std::vector<LeaderboardEntry>& entries) {
    std::array<std::string, 2> parameters{Seconds(weekStart), std::to_string(limit)};
    entries.clear();
    return WithConnection([&](PostgresConnection& db) {
        auto result = db.ExecutePrepared("top", parameters);
        if (!result.IsOk()) {
            return LogFailure("reading a week's list", result);
        }
        for (int row = 0; row < result.getRowCount(); ++row) {
            // PostgreSQL writes a true boolean as "t" in text form. The names and ids are copied
            // because their views end with result.
            entries.push_back({std::string(result.Text(row, 0)),
                               static_cast<std::int32_t>(result.Integer(row, 1)),
                               std::string(result.Text(row, 2)), result.Text(row, 3) == "t"});
        }
        return StoreStatus::Ok;
    });
}

}  // namespace dld::server
