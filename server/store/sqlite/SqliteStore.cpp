/*
 * Keeps players and weekly scores in one SQLite file. Writes go through Queue to a single writer
 * thread, which runs the jobs that have gathered as one transaction and calls their done functions
 * after it has ended; reads bypass it on pooled connections of their own. A second thread copies
 * the write-ahead log back into the database. queueMutex guards the queue and the stop and
 * checkpoint flags, readersMutex the idle readers, and the writer's connection is used by the
 * writer thread alone once Start has launched it.
 */
#include "server/store/sqlite/SqliteStore.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <future>

#include "server/log/ServerLog.h"
#include "server/store/RecordColumns.h"
#include "server/store/sqlite/SqliteConnection.h"

namespace dld::server {
namespace {

// Each entry brings the schema from the version before it to its own version; released entries
// never change.
std::vector<std::string> Migrations() {
    // WITHOUT ROWID stores the rows in the primary key's own tree, so finding a player by id takes
    // one search and not two.
    return {fmt::format(R"(CREATE TABLE players (
    player_id TEXT NOT NULL PRIMARY KEY,
    username TEXT NOT NULL,
    player_login_type TEXT NOT NULL,
    {}
    secret_hash TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE weekly_scores (
    week_start INTEGER NOT NULL,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    username TEXT NOT NULL,
    best_score INTEGER NOT NULL,
    achieved_at INTEGER NOT NULL,
    prize_taken INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (week_start, player_id)
) WITHOUT ROWID;
CREATE INDEX weekly_scores_by_rank ON weekly_scores (week_start, best_score DESC, achieved_at, player_id);
)",
                        RecordNumberColumnDefinitions())};
}

// Upper bound of one shared transaction: 2500 waiting jobs go out as 1024, 1024 and 452.
constexpr std::size_t MAX_BATCH = 1024;
// Write-ahead log pages after which the checkpoint thread copies them back (SQLite's own default).
constexpr int CHECKPOINT_FRAMES = 1000;
// Write-ahead log pages past which the writer finishes a checkpoint itself, so the log starts over.
constexpr int RESTART_FRAMES = 4 * CHECKPOINT_FRAMES;
// Longest wait between two checkpoints when no commit asks for one.
constexpr auto QUIET_CHECKPOINT = std::chrono::seconds(5);

std::string Parameter(int n) {
    return fmt::format("?{}", n);
}

std::string FindSql() {
    return fmt::format("SELECT {}, secret_hash FROM players WHERE player_id = ?1",
                       RecordColumnList());
}

std::string InsertSql() {
    std::string values;
    // One place more than there are record keys, for secret_hash: 5 keys give "?1, ?2, ?3, ?4, ?5,
    // ?6".
    for (int i = 1; i <= static_cast<int>(RECORD_KEYS.size()) + 1; ++i) {
        values += fmt::format("{}?{}", i > 1 ? ", " : "", i);
    }
    return fmt::format(
        "INSERT INTO players ({}, secret_hash) VALUES ({}) ON CONFLICT (player_id) DO NOTHING",
        RecordColumnList(), values);
}

std::string UpdateSql() {
    return fmt::format("UPDATE players SET {} WHERE player_id = ?1",
                       RecordAssignmentList(Parameter));
}

// The first score of a week inserts a row; after that only a higher one changes it. With 100
// stored, another 100 leaves the row and its achieved_at alone, while 120 replaces both.
// prize_taken is not assigned, so it keeps its value.
constexpr std::string_view SCORE_SQL =
    "INSERT INTO weekly_scores (week_start, player_id, username, best_score, achieved_at)"
    " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (week_start, player_id) DO UPDATE SET"
    " username = excluded.username, best_score = excluded.best_score, achieved_at = "
    "excluded.achieved_at"
    " WHERE excluded.best_score > weekly_scores.best_score";

// The score is part of the match, so a claim made for 100 changes nothing once the row holds 120.
constexpr std::string_view CLAIM_SQL =
    "UPDATE weekly_scores SET prize_taken = 1 WHERE week_start = ?1 AND player_id = ?2 AND "
    "best_score = ?3";

// Sorts in the column order of weekly_scores_by_rank, so SQLite can read a week already in order
// and stop at the limit.
constexpr std::string_view TOP_SQL =
    "SELECT username, best_score, player_id, prize_taken FROM weekly_scores WHERE week_start = ?1"
    " ORDER BY best_score DESC, achieved_at, player_id LIMIT ?2";

// Serves both insert and update, whose placeholders share this order. The texts are bound without
// a copy, so record must outlive the run of the statement.
void BindRecord(SqliteStatement& statement, const PlayerRecord& record) {
    statement.BindText(1, record.playerId);
    statement.BindText(2, record.username);
    statement.BindText(3, record.playerLoginType);
    for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
        // Parameters count from 1 and three texts come first, so number 0 goes to ?4; FindPlayer
        // reads it back from column 3, as columns count from 0.
        statement.BindInt(static_cast<int>(i) + 4, record.numbers[i]);
    }
}

// BEGIN IMMEDIATE takes the write lock before the version is read, so a second process migrating
// the same file waits and then sees the version the first one committed.
bool MigrateSchema(SqliteConnection& db, std::string& error) {
    auto migrations = Migrations();
    if (!db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)",
                    error) ||
        !db.Execute("BEGIN IMMEDIATE", error)) {
        return false;
    }
    // The rollback puts its own error into ignored, so error keeps the reason for the failure.
    auto fail = [&] {
        std::string ignored;
        db.Execute("ROLLBACK", ignored);
        return false;
    };
    std::size_t version = 0;
    {
        // The scope finalises this query before the schema changes, so no half-read SELECT stays
        // open across them.
        SqliteStatement read;
        if (!db.Prepare("SELECT coalesce(max(version), 0) FROM schema_version", read, error) ||
            read.Step() != SQLITE_ROW) {
            return fail();
        }
        version = static_cast<std::size_t>(read.ColumnInt(0));
    }
    // A file from a newer server is refused, since its tables may not fit the statements used
    // here.
    if (version > migrations.size()) {
        error = fmt::format("the database has schema version {}, newer than this server's {}",
                            version, migrations.size());
        return fail();
    }
    // A new file starts at 0: entry 0 runs and 1 is recorded, and the next start reads 1 and skips
    // the loop. The entry and its mark commit together, so neither can be there without the other.
    for (; version < migrations.size(); ++version) {
        SqliteStatement mark;
        if (!db.Execute(migrations[version], error) ||
            !db.Prepare("INSERT INTO schema_version (version) VALUES (?1)", mark, error)) {
            return fail();
        }
        mark.BindInt(1, static_cast<std::int64_t>(version) + 1);
        if (mark.Step() != SQLITE_DONE) {
            error = db.getLastError();
            return fail();
        }
    }
    return db.Execute("COMMIT", error) || fail();
}

StoreStatus LogFailure(std::string_view operation, const SqliteConnection& db) {
    ServerLog::Write(fmt::format("sqlite: {} failed: {}", operation, db.getLastError()));
    return StoreStatus::Failed;
}

}  // namespace

// A connection with its own read statements, lent to one read at a time. The statements are
// declared after the connection, so they are destroyed before it closes.
struct SqliteStore::Reader {
    SqliteConnection connection;
    SqliteStatement find;
    SqliteStatement top;
};

// What the writing jobs work with. They run one after another on the writer thread, so the
// statements need no lock.
struct SqliteStore::Writer {
    SqliteConnection connection;
    // A write that fails inside a shared transaction is run again alone, and logged there.
    bool sharingTransaction = false;
    SqliteStatement insert;
    SqliteStatement update;
    SqliteStatement score;
    SqliteStatement claim;
};

// One queued write. CommitTogether fills in status and changed, and RunWriter passes them to done
// once the transaction is over.
struct SqliteStore::WriteJob {
    WriteWork work;
    WriteDone done;
    StoreStatus status = StoreStatus::Failed;
    bool changed = false;
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, bool initDb,
                                               std::string& error) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    if (!store->Start(initDb, error)) {
        return nullptr;
    }
    return store;
}

SqliteStore::SqliteStore(std::string path) : path(std::move(path)) {}

// The writer empties the queue before it ends, so writes accepted before the stop still get their
// answers; Queue refuses later ones.
SqliteStore::~SqliteStore() {
    {
        // The flag is set under the lock, so a thread that has just tested it and is about to
        // sleep cannot miss the signal.
        std::lock_guard lock(queueMutex);
        stopping = true;
    }
    queueSignal.notify_all();
    checkpointSignal.notify_all();
    // The threads are not joinable when Start failed before launching them.
    if (writerThread.joinable()) {
        writerThread.join();
    }
    if (checkpointThread.joinable()) {
        checkpointThread.join();
    }
}

std::string SqliteStore::MarkerPath(const std::string& path) {
    return path + ".marker";
}

// The marker tells a first start from a lost database: with neither file nor marker a new database
// is made, while a marker alone stops the start unless initDb is set.
bool SqliteStore::Start(bool initDb, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    auto marker = MarkerPath(path);
    bool exists = fs::exists(path, ignored);
    if (!exists && fs::exists(marker, ignored) && !initDb) {
        error = fmt::format(
            "the database {} is missing (the marker {} says it existed); restore it, or start with "
            "--init-db to create a new, empty one",
            path, marker);
        return false;
    }
    writer = std::make_unique<Writer>();
    auto& db = writer->connection;
    // Creating is allowed only when the file was absent above. Should an existing file vanish in
    // between, opening fails and no empty database takes its place.
    if (!db.Open(path, !exists, error)) {
        error = fmt::format("SQLite database {}: {}", path, error);
        return false;
    }
    if (db.IsReadOnly()) {
        error = fmt::format(
            "SQLite database {}: the file cannot be written (read-only or immutable)", path);
        return false;
    }
    // The statements name tables, so they can be prepared only after the migration.
    if (!MigrateSchema(db, error) || !db.Prepare(InsertSql(), writer->insert, error) ||
        !db.Prepare(UpdateSql(), writer->update, error) ||
        !db.Prepare(SCORE_SQL, writer->score, error) ||
        !db.Prepare(CLAIM_SQL, writer->claim, error)) {
        error = fmt::format("SQLite database {}: {}", path, error);
        return false;
    }
    // Checkpoints run on their own thread, so the commit that fills the log does not stall every
    // waiting write.
    if (!db.Execute("PRAGMA wal_autocheckpoint = 0; PRAGMA journal_size_limit = 67108864;",
                    error)) {
        error = fmt::format("SQLite database {}: {}", path, error);
        return false;
    }
    // Written only after the database has opened and migrated, so a start that fails earlier
    // leaves no new marker.
    if (!fs::exists(marker, ignored)) {
        std::ofstream note(marker);
        note << "dusk-server keeps its database beside this file. If the database is missing, "
                "restore it, or start dusk-server with --init-db to create a new, empty one.\n";
        if (!note.flush()) {
            error = fmt::format("cannot write the database marker {}", marker);
            return false;
        }
    }
    struct stat opened {};
    if (stat(path.c_str(), &opened) != 0) {
        error = fmt::format("SQLite database {}: cannot read the file's identity", path);
        return false;
    }
    // Device and inode identify the file itself and not its name: another file renamed to this
    // path has a different inode, which IsStillOurFile notices.
    fileDevice = opened.st_dev;
    fileInode = opened.st_ino;
    sqlite3_wal_hook(db.getHandle(), &SqliteStore::OnCommit, this);
    // The threads start last, when the connection, its statements and the file's identity are in
    // place, since the writer reads these without a lock.
    writerThread = std::thread([this] { RunWriter(); });
    checkpointThread = std::thread([this] { RunCheckpoints(); });
    return true;
}

// Runs on the writer after each commit: asks the checkpoint thread to copy the log back each time
// another CHECKPOINT_FRAMES pages came in.
int SqliteStore::OnCommit(void* store, sqlite3*, const char*, int walFrames) {
    auto* self = static_cast<SqliteStore*>(store);
    if (walFrames < self->logFrames) {
        self->framesAtCheckpointCall = 0;  // the log started over
    }
    self->logFrames = walFrames;
    // If commits leave the log at 400, 1050, 1900 and 2100 pages, the second and fourth ask for a
    // checkpoint: 1050 - 0 and 2100 - 1050 reach 1000, but 1900 - 1050 does not.
    if (walFrames - self->framesAtCheckpointCall >= CHECKPOINT_FRAMES) {
        self->framesAtCheckpointCall = walFrames;
        {
            std::lock_guard lock(self->queueMutex);
            self->checkpointDue = true;
        }
        self->checkpointSignal.notify_one();
    }
    return SQLITE_OK;
}

// The log starts over only at a write that finds it all copied back, which the checkpoint thread
// cannot see happen while the writer keeps committing: under steady writes the log would grow
// without end. So once it is long, the writer itself copies back the little the checkpoint thread
// has not, between two commits, and the next commit starts the log over.
void SqliteStore::FinishCheckpoint() {
    // Below 4000 pages the log is left to the checkpoint thread, so a batch normally pays nothing
    // here.
    if (logFrames < RESTART_FRAMES) {
        return;
    }
    int result = sqlite3_wal_checkpoint_v2(writer->connection.getHandle(), nullptr,
                                           SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy is no failure: the checkpoint thread may be copying just now, and the writer tries
    // again after its next batch.
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        ServerLog::Write(
            fmt::format("sqlite: checkpoint failed: {}", writer->connection.getLastError()));
    }
}

void SqliteStore::RunCheckpoints() {
    SqliteConnection connection;
    std::string error;
    // A connection serves one thread at a time, so this thread opens its own, without leave to
    // create the file. If that fails the thread ends, and FinishCheckpoint still copies back a log
    // that has grown long.
    if (!connection.Open(path, false, error)) {
        ServerLog::Write(fmt::format("sqlite: the checkpoint connection failed: {}", error));
        return;
    }
    for (;;) {
        int mode = SQLITE_CHECKPOINT_PASSIVE;
        {
            std::unique_lock lock(queueMutex);
            // Quiet times get a checkpoint too, so the log of a few writes does not wait for more.
            checkpointSignal.wait_for(lock, QUIET_CHECKPOINT,
                                      [this] { return stopping || checkpointDue; });
            if (stopping) {
                return;
            }
            // The requests are cleared under the lock before the checkpoint runs. One that arrives
            // while it runs sets the flag again, and the next wait returns at once.
            checkpointDue = false;
            if (diskFull) {
                mode = SQLITE_CHECKPOINT_TRUNCATE;
                diskFull = false;
            }
        }
        // PASSIVE copies what it can without blocking writers or readers; after a full disk,
        // TRUNCATE also gives the log's space back, so writes can go on once some is free.
        int result =
            sqlite3_wal_checkpoint_v2(connection.getHandle(), nullptr, mode, nullptr, nullptr);
        if (result != SQLITE_OK && result != SQLITE_BUSY) {
            ServerLog::Write(
                fmt::format("sqlite: checkpoint failed: {}", connection.getLastError()));
        }
    }
}

// Takes an idle reader or opens a new one, so the pool grows to the largest number of reads that
// ran at one time. Opening happens outside the lock and does not hold up other readers. Null means
// the failure has been logged.
std::unique_ptr<SqliteStore::Reader> SqliteStore::AcquireReader() {
    {
        std::lock_guard lock(readersMutex);
        if (!idleReaders.empty()) {
            auto reader = std::move(idleReaders.back());
            idleReaders.pop_back();
            return reader;
        }
    }
    auto reader = std::make_unique<Reader>();
    std::string error;
    if (!reader->connection.Open(path, false, error) ||
        !reader->connection.Prepare(FindSql(), reader->find, error) ||
        !reader->connection.Prepare(TOP_SQL, reader->top, error)) {
        ServerLog::Write(fmt::format("sqlite: opening a reader failed: {}", error));
        return nullptr;
    }
    return reader;
}

void SqliteStore::ReleaseReader(std::unique_ptr<Reader> reader) {
    std::lock_guard lock(readersMutex);
    idleReaders.push_back(std::move(reader));
}

// Blocks until the writer has answered, which is why jobs passed here may refer to the caller's
// arguments. It must not be called from a done function: those run on the writer thread, which
// would then wait for itself.
StoreStatus SqliteStore::Write(WriteWork work, bool* changed) {
    std::promise<std::pair<StoreStatus, bool>> outcome;
    auto finished = outcome.get_future();
    Queue(std::move(work), [&outcome](StoreStatus status, bool done) {
        outcome.set_value({status, done});
    });
    auto [status, done] = finished.get();
    if (changed) {
        *changed = done;
    }
    return status;
}

// Hands the job to the writer or, once the store is stopping, answers Failed at once on the
// calling thread.
void SqliteStore::Queue(WriteWork work, WriteDone done) {
    {
        std::lock_guard lock(queueMutex);
        if (!stopping) {
            queue.push_back({std::move(work), std::move(done)});
            // Marks the job as accepted, as a move alone need not leave the function empty. The
            // refusal below can then call done without holding the lock.
            work = nullptr;
        }
    }
    if (work) {
        return done(StoreStatus::Failed, false);
    }
    queueSignal.notify_one();
}

// Each reply waits for the commit of its write, and the commit for nothing but the writes queued
// while the one before it was syncing: that is what keeps a durable write cheap under load.
void SqliteStore::RunWriter() {
    std::vector<WriteJob> batch;
    for (;;) {
        {
            std::unique_lock lock(queueMutex);
            queueSignal.wait(lock, [this] { return stopping || !queue.empty(); });
            // The wait ended with nothing queued, so the store is stopping; as long as jobs
            // remain, they are still written.
            if (queue.empty()) {
                return;
            }
            if (queue.size() <= MAX_BATCH) {
                // The batch is empty at this point, so the swap takes all the jobs and gives the
                // queue an empty vector whose memory is used again.
                batch.swap(queue);
            } else {
                auto end = queue.begin() + static_cast<std::ptrdiff_t>(MAX_BATCH);
                batch.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(end));
                queue.erase(queue.begin(), end);
            }
        }
        if (!CommitTogether(batch)) {
            // One write broke the shared transaction; give each its own so the others still land.
            for (auto& job : batch) {
                // A job on its own always gets a final status, so the return value is not needed.
                CommitTogether({&job, 1});
            }
        }
        // The done functions run here without a lock; a slow one delays the next batch.
        for (auto& job : batch) {
            job.done(job.status, job.changed);
        }
        batch.clear();
        FinishCheckpoint();
    }
}

// A write into a file that has been deleted, moved or replaced would answer Success and be lost.
bool SqliteStore::IsStillOurFile() {
    struct stat now {};
    // Compared afresh before each transaction, so writes are accepted again once the same file is
    // moved back.
    if (stat(path.c_str(), &now) == 0 && now.st_dev == fileDevice && now.st_ino == fileInode) {
        return true;
    }
    // Logged once, so a stream of refused writes does not fill the log.
    if (!fileLossLogged) {
        ServerLog::Write(fmt::format(
            "sqlite: the database file {} has been moved, replaced or deleted; refusing writes",
            path));
        fileLossLogged = true;
    }
    return false;
}

// On a full disk, asks the checkpoint thread for the checkpoint that also shrinks the log; other
// errors ask for nothing.
void SqliteStore::NoteFailure() {
    if (sqlite3_errcode(writer->connection.getHandle()) != SQLITE_FULL) {
        return;
    }
    {
        std::lock_guard lock(queueMutex);
        diskFull = true;
        checkpointDue = true;
    }
    checkpointSignal.notify_one();
}

// Returns false only when one of several jobs failed: all were rolled back and should run again
// alone. True means that the statuses are final, failed ones included.
bool SqliteStore::CommitTogether(std::span<WriteJob> jobs) {
    auto& db = writer->connection;
    std::string error;
    // For failures that hit the whole batch: returning true keeps RunWriter from repeating the
    // jobs one by one. An empty step means that the reason was logged elsewhere.
    auto failAll = [&](std::string_view step) {
        if (!step.empty()) {
            ServerLog::Write(fmt::format("sqlite: {} failed: {}", step, error));
            NoteFailure();
        }
        for (auto& job : jobs) {
            job.status = StoreStatus::Failed;
        }
        return true;
    };
    if (!IsStillOurFile()) {
        return failAll({});
    }
    // Takes the write lock at the start, so a wait for another process happens here and not in the
    // middle of the jobs.
    if (!db.Execute("BEGIN IMMEDIATE", error)) {
        return failAll("begin");
    }
    writer->sharingTransaction = jobs.size() > 1;
    for (auto& job : jobs) {
        // A job may run a second time after a rollback, so its first result must not linger.
        job.changed = false;
        job.status = job.work(*writer, job.changed);
        // NotFound and AlreadyExists are ordinary answers and let the batch go on. If job 2 of 3
        // fails, the rollback also undoes job 1, job 3 has not run yet, and RunWriter then runs
        // all three alone.
        if (job.status == StoreStatus::Failed) {
            // Comes before the ROLLBACK, which would replace the error code that is read here.
            NoteFailure();
            std::string ignored;
            db.Execute("ROLLBACK", ignored);
            return jobs.size() == 1;
        }
    }
    if (!db.Execute("COMMIT", error)) {
        std::string ignored;
        db.Execute("ROLLBACK", ignored);
        return failAll("commit");
    }
    return true;
}

StoreStatus SqliteStore::InsertPlayer(const PlayerRecord& record, const OwnerHash& secretHash) {
    return Write([&record, &secretHash](Writer& w, bool&) {
        // Declared before the statement's use, so it is destroyed after the reset; the bound text
        // is not a copy.
        auto hashText = OwnerHashToText(secretHash);
        SqliteStatementUse use(w.insert);
        BindRecord(w.insert, record);
        w.insert.BindText(static_cast<int>(RECORD_KEYS.size()) + 1, hashText);
        if (w.insert.Step() != SQLITE_DONE) {
            return w.sharingTransaction ? StoreStatus::Failed
                                        : LogFailure("inserting a player", w.connection);
        }
        // A taken player_id makes the insert do nothing, which counts as 0 changed rows.
        return w.connection.getChangedRows() == 1 ? StoreStatus::Ok : StoreStatus::AlreadyExists;
    });
}

StoreStatus SqliteStore::FindPlayer(std::string_view playerId, StoredPlayer& player) {
    auto reader = AcquireReader();
    if (!reader) {
        return StoreStatus::Failed;
    }
    StoreStatus status = StoreStatus::Ok;
    {
        // The inner scope resets the statement before the reader goes back, so another thread
        // cannot receive it in mid-run, and an idle reader holds no snapshot that would keep the
        // log from being copied back.
        auto& find = reader->find;
        SqliteStatementUse use(find);
        find.BindText(1, playerId);
        int step = find.Step();
        if (step == SQLITE_ROW) {
            auto& record = player.record;
            record.playerId = find.ColumnText(0);
            record.username = find.ColumnText(1);
            record.playerLoginType = find.ColumnText(2);
            for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
                record.numbers[i] =
                    static_cast<std::int32_t>(find.ColumnInt(static_cast<int>(i) + 3));
            }
            if (!OwnerHashFromText(find.ColumnText(static_cast<int>(RECORD_KEYS.size())),
                                   player.secretHash)) {
                ServerLog::Write("sqlite: a stored secret hash is damaged");
                status = StoreStatus::Failed;
            }
        } else if (step == SQLITE_DONE) {
            status = StoreStatus::NotFound;
        } else {
            status = LogFailure("finding a player", reader->connection);
        }
    }
    ReleaseReader(std::move(reader));
    return status;
}

StoreStatus SqliteStore::UpdatePlayer(const PlayerRecord& record) {
    return Write([&record](Writer& w, bool&) { return UpdateRow(w, record); });
}

void SqliteStore::UpdatePlayerThen(PlayerRecord record, UpdateDone done) {
    // The caller does not wait, so the job owns its record; done runs on the writer thread, or on
    // the caller's when the store is stopping.
    Queue([record = std::move(record)](Writer& w, bool&) { return UpdateRow(w, record); },
          [done = std::move(done)](StoreStatus status, bool) { done(status); });
}

StoreStatus SqliteStore::SubmitScore(const ScoreEntry& entry, bool& raised) {
    return Write([&entry](Writer& w, bool& changed) { return ScoreRow(w, entry, changed); },
                 &raised);
}

void SqliteStore::SubmitScoreThen(ScoreEntry entry, ScoreDone done) {
    // The entry is moved into the job, as ScoreRow binds its texts by pointer when the writer gets
    // to it.
    Queue([entry = std::move(entry)](Writer& w,
                                     bool& changed) { return ScoreRow(w, entry, changed); },
          std::move(done));
}

StoreStatus SqliteStore::UpdateRow(Writer& w, const PlayerRecord& record) {
    SqliteStatementUse use(w.update);
    BindRecord(w.update, record);
    if (w.update.Step() != SQLITE_DONE) {
        return w.sharingTransaction ? StoreStatus::Failed
                                    : LogFailure("updating a player", w.connection);
    }
    // SQLite counts a matched row as changed even when its values stay the same, so 0 means that
    // no player has this id.
    return w.connection.getChangedRows() == 1 ? StoreStatus::Ok : StoreStatus::NotFound;
}

StoreStatus SqliteStore::ScoreRow(Writer& w, const ScoreEntry& entry, bool& raised) {
    SqliteStatementUse use(w.score);
    w.score.BindInt(1, entry.weekStart.time_since_epoch().count());
    w.score.BindText(2, entry.playerId);
    w.score.BindText(3, entry.username);
    w.score.BindInt(4, entry.score);
    w.score.BindInt(5, entry.achievedAt.time_since_epoch().count());
    if (w.score.Step() != SQLITE_DONE) {
        return w.sharingTransaction ? StoreStatus::Failed
                                    : LogFailure("submitting a score", w.connection);
    }
    // A score that is not higher leaves 0 changed rows and is still Ok, only not raised.
    raised = w.connection.getChangedRows() == 1;
    return StoreStatus::Ok;
}

StoreStatus SqliteStore::MarkPrizeTaken(UtcSeconds weekStart, std::string_view playerId,
                                        std::int32_t score) {
    // The id is captured as a view; its text lives long enough because Write waits for the job.
    return Write([weekStart, playerId, score](Writer& w, bool&) {
        SqliteStatementUse use(w.claim);
        w.claim.BindInt(1, weekStart.time_since_epoch().count());
        w.claim.BindText(2, playerId);
        w.claim.BindInt(3, score);
        if (w.claim.Step() != SQLITE_DONE) {
            return w.sharingTransaction ? StoreStatus::Failed
                                        : LogFailure("marking a prize taken", w.connection);
        }
        // A claim that is already marked matches again and gives Ok; NotFound means no row has
        // this week, player and score.
        return w.connection.getChangedRows() == 1 ? StoreStatus::Ok : StoreStatus::NotFound;
    });
}

StoreStatus SqliteStore::ReadTopOfWeek(UtcSeconds weekStart, int limit,
                                       std::vector<LeaderboardEntry>& entries) {
    auto reader = AcquireReader();
    if (!reader) {
        return StoreStatus::Failed;
    }
    entries.clear();
    StoreStatus status = StoreStatus::Ok;
    {
        auto& top = reader->top;
        SqliteStatementUse use(top);
        top.BindInt(1, weekStart.time_since_epoch().count());
        top.BindInt(2, limit);
        int step;
        while ((step = top.Step()) == SQLITE_ROW) {
            // Copied at once, because the next step ends the views of this row.
            entries.push_back({std::string(top.ColumnText(0)),
                               static_cast<std::int32_t>(top.ColumnInt(1)),
                               std::string(top.ColumnText(2)), top.ColumnInt(3) != 0});
        }
        // An error can come after some rows, which then stay in entries, so the list counts only
        // with Ok.
        if (step != SQLITE_DONE) {
            status = LogFailure("reading a week's list", reader->connection);
        }
    }
    ReleaseReader(std::move(reader));
    return status;
}

}  // namespace dld::server
