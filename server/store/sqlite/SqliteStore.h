#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "server/store/Store.h"

struct sqlite3;

namespace dld::server {

/// The embedded storage: one SQLite file in WAL mode. Reads run on a pool of reader connections;
/// writes go to one writer thread that commits the writes waiting at that moment in one durable
/// transaction (group commit), and each caller returns only once its transaction is on disk. A
/// checkpoint thread copies the write-ahead log back into the database file, so no write waits for
/// that. Only the first open may create the file, leaving a marker beside it; writes stop (Failed,
/// logged) once the file at the path is no longer the one opened.
class SqliteStore : public Store {
  public:
    /// Opens the database at `path` and brings its schema up to date; nothing (with `error`) on
    /// failure. A missing database is created unless its marker says it existed before, which
    /// only `initDb` overrides.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, bool initDb,
                                             std::string& error);

    /// Returns the path of the marker left beside a database the server created.
    static std::string MarkerPath(const std::string& path);

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    /// Finishes the writes already queued, then closes the database.
    ~SqliteStore() override;

    // Writes queue for the writer thread.
    bool QueuesWrites() const override { return true; }
    void UpdatePlayerThen(PlayerRecord record, UpdateDone done) override;
    void SubmitScoreThen(ScoreEntry entry, ScoreDone done) override;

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
    struct Reader;
    struct Writer;
    struct WriteJob;

    explicit SqliteStore(std::string path);
    bool Start(bool initDb, std::string& error);
    bool IsStillOurFile();
    void NoteFailure();
    std::unique_ptr<Reader> AcquireReader();
    void ReleaseReader(std::unique_ptr<Reader> reader);
    // One write's statements; `changed` tells the caller whether it changed what it aimed at.
    using WriteWork = std::function<StoreStatus(Writer& writer, bool& changed)>;
    using WriteDone = std::function<void(StoreStatus status, bool changed)>;
    StoreStatus Write(WriteWork work, bool* changed = nullptr);
    void Queue(WriteWork work, WriteDone done);
    void RunWriter();
    static StoreStatus UpdateRow(Writer& writer, const PlayerRecord& record);
    static StoreStatus ScoreRow(Writer& writer, const ScoreEntry& entry, bool& raised);
    bool CommitTogether(std::span<WriteJob> jobs);
    void RunCheckpoints();
    void FinishCheckpoint();
    static int OnCommit(void* store, sqlite3* db, const char* name, int walFrames);

    std::string path;
    std::unique_ptr<Writer> writer;
    // The identity (device, inode) of the file opened, and whether its loss has been logged.
    dev_t fileDevice = 0;
    ino_t fileInode = 0;
    bool fileLossLogged = false;
    // Write-ahead log pages after the last commit, and when the writer last asked for a
    // checkpoint (the writer's alone).
    int logFrames = 0;
    int framesAtCheckpointCall = 0;

    std::mutex readersMutex;
    std::vector<std::unique_ptr<Reader>> idleReaders;

    std::mutex queueMutex;
    std::condition_variable queueSignal;
    std::vector<WriteJob> queue;
    bool stopping = false;
    bool checkpointDue = false;
    // A write found the disk full: the next checkpoint also truncates the write-ahead log.
    bool diskFull = false;
    std::condition_variable checkpointSignal;
    std::thread writerThread;
    std::thread checkpointThread;
};

}  // namespace dld::server
