/*
 * Tests the store directly on both backends, and two properties of the SQLite files on their own.
 * It covers schema versions, the status each operation reports, and writes that arrive together
 * from many threads or through callbacks. Failures on worker threads and in callbacks are counted
 * or collected under a lock and checked by the test thread at the end. TestDatabase::Query serves
 * as a second way into the database, past the store.
 */
#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "ServerTestSupport.h"
#include "server/auth/PlayerSecret.h"
#include "server/log/ServerLog.h"
#include "server/store/StoreFactory.h"

namespace dld::server::test {
namespace {

// Has a store but no server, so these tests call the store without HTTP in between. The store is
// declared after the database and so is destroyed first, before the schema or folder is removed.
class StoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        MakeDatabaseOrFail(GetParam(), database);
        // MakeDatabaseOrFail returns here even after a failure or skip. GoogleTest then leaves out
        // the test body, so the tests may use `store` without a check.
        if (database) {
            store = database->OpenStore();
            ASSERT_TRUE(store);
        }
    }

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<Store> store;
};

TEST_P(StoreTest, SchemaIsVersionedAndReopeningKeepsIt) {
    EXPECT_EQ(database->Query("SELECT max(version) FROM schema_version"), "1");
    // Closes the first store, so that the second opening is a real restart on an existing schema.
    store.reset();
    store = database->OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(database->Query("SELECT count(*) FROM schema_version"), "1")
        << "a second start migrates nothing";
}

TEST_P(StoreTest, ADatabaseOfANewerServerIsNotTouched) {
    store.reset();
    // 99 is above the version 1 that the store writes, so the database looks like one a later
    // server has migrated.
    database->Query("INSERT INTO schema_version (version) VALUES (99)");
    std::string error;
    // Calls the factory itself, since TestDatabase::OpenStore would record the expected refusal as
    // a test failure.
    auto newer = OpenStore(database->getDbSetting(), database->getFolder(), {.poolSize = 2}, error);
    EXPECT_FALSE(newer);
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST_P(StoreTest, StatusesTellWhatHappened) {
    auto record = NewRecord("s1", "a");
    auto hash = PlayerSecret::Hash("secret");
    EXPECT_EQ(store->InsertPlayer(record, hash), StoreStatus::Ok);
    // The second insert carries a different hash, so the lookup below can tell which of the two
    // was kept.
    EXPECT_EQ(store->InsertPlayer(record, PlayerSecret::Hash("other")), StoreStatus::AlreadyExists);
    StoredPlayer stored;
    ASSERT_EQ(store->FindPlayer("s1", stored), StoreStatus::Ok);
    EXPECT_EQ(stored.secretHash, hash) << "a repeated insert keeps the first secret";
    EXPECT_EQ(store->UpdatePlayer(NewRecord("s2", "b")), StoreStatus::NotFound);

    auto week = TestNow();
    // `raised` is set by each successful submit: true for the first score, false when 10 meets the
    // stored 10.
    bool raised = false;
    EXPECT_EQ(store->SubmitScore({week, "s1", "a", 10, week}, raised), StoreStatus::Ok);
    EXPECT_TRUE(raised);
    EXPECT_EQ(store->SubmitScore({week, "s1", "a", 10, week}, raised), StoreStatus::Ok);
    EXPECT_FALSE(raised) << "an equal score is no new best";
    // The prize is tied to the score: 9 does not match the stored 10 and finds nothing, while 10
    // does. The `true` in the expected entry below is the mark left by the second call.
    EXPECT_EQ(store->MarkPrizeTaken(week, "s1", 9), StoreStatus::NotFound);
    EXPECT_EQ(store->MarkPrizeTaken(week, "s1", 10), StoreStatus::Ok);
    std::vector<LeaderboardEntry> top;
    ASSERT_EQ(store->ReadTopOfWeek(week, 10, top), StoreStatus::Ok);
    EXPECT_EQ(top, (std::vector<LeaderboardEntry>{{"a", 10, "s1", true}}));
}

// Writes from many threads land together; one that fails (a score of a player who does not exist)
// fails alone and takes no other write with it.
TEST_P(StoreTest, ConcurrentWritesLandAndAFailingOneFailsAlone) {
    constexpr int THREADS = 16;
    constexpr int WRITES = 25;
    for (int i = 0; i < THREADS; ++i) {
        ASSERT_EQ(
            store->InsertPlayer(NewRecord("w" + std::to_string(i), "w"), PlayerSecret::Hash("s")),
            StoreStatus::Ok);
    }
    // Worker threads count their surprises here instead of asserting, because a fatal assertion on
    // another thread would not stop the test.
    std::atomic<int> unexpected{0};
    std::atomic<int> loggedFailures{0};
    // The sink may be called from several threads at once, and it refers to a local counter. It
    // therefore has to be removed before this function ends.
    ServerLog::SetSink([&](std::string_view line) {
        if (line.find("submitting a score failed") != std::string_view::npos) {
            ++loggedFailures;
        }
    });
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] {
            auto record = NewRecord("w" + std::to_string(i), "w");
            for (int k = 1; k <= WRITES; ++k) {
                // Each thread updates a player of its own with rising values, so the last write
                // must leave 25, whatever the order between threads.
                record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = k;
                if (store->UpdatePlayer(record) != StoreStatus::Ok) {
                    ++unexpected;
                }
                // True for k = 5, 10, 15, 20 and 25, so each thread sends 5 scores that must fail,
                // amid updates that must succeed.
                if (k % 5 == 0) {
                    bool raised = false;
                    ScoreEntry orphan{TestNow(), "ghost-" + std::to_string(i), "g", k, TestNow()};
                    if (store->SubmitScore(orphan, raised) != StoreStatus::Failed) {
                        ++unexpected;
                    }
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ServerLog::SetSink({});
    EXPECT_EQ(unexpected.load(), 0);
    // 16 threads times 25 writes, divided by 5, makes 80 failures. A higher count would mean that
    // a failed write was logged again, a lower one that it went unlogged.
    EXPECT_EQ(loggedFailures.load(), THREADS * WRITES / 5) << "each failed write is logged once";
    for (int i = 0; i < THREADS; ++i) {
        StoredPlayer stored;
        ASSERT_EQ(store->FindPlayer("w" + std::to_string(i), stored), StoreStatus::Ok);
        EXPECT_EQ(stored.record.numbers[RecordSlot(RecordNumber::NoOfAsa)], WRITES);
    }
}

// Writes queued all at once (as the I/O threads queue record and score posts) share transactions;
// each hears its own outcome, the failing one alone fails, and each hears it only once its write
// can be read back.
TEST_P(StoreTest, QueuedWritesHearTheirOwnOutcomeOnceCommitted) {
    constexpr int PLAYERS = 40;
    for (int i = 0; i < PLAYERS; ++i) {
        ASSERT_EQ(
            store->InsertPlayer(NewRecord("q" + std::to_string(i), "q"), PlayerSecret::Hash("s")),
            StoreStatus::Ok);
    }
    std::mutex mutex;
    std::condition_variable signal;
    int heard = 0;
    std::vector<std::string> wrong;
    // Each callback reports here exactly once, with an empty text if its outcome was right.
    // `heard` and `wrong` are guarded by the mutex, as the callbacks may run on threads of the
    // store.
    auto hear = [&](std::string what) {
        std::lock_guard lock(mutex);
        if (!what.empty()) {
            wrong.push_back(std::move(what));
        }
        ++heard;
        signal.notify_all();
    };
    int queued = 0;
    for (int i = 0; i < PLAYERS; ++i) {
        auto record = NewRecord("q" + std::to_string(i), "q");
        // A different value for each player, and none equal to the initial 0, so the read-back
        // cannot match by accident.
        record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = 1000 + i;
        // The record is captured by value because it ends with this turn of the loop, while the
        // callback may run later.
        store->UpdatePlayerThen(record, [&, record](StoreStatus status) {
            StoredPlayer stored;
            if (status != StoreStatus::Ok) {
                return hear(record.playerId + ": not Ok");
            }
            // Reading inside the callback is the point of the test: if the store answered before
            // the commit, this lookup could still see the old numbers.
            if (store->FindPlayer(record.playerId, stored) != StoreStatus::Ok ||
                stored.record.numbers != record.numbers) {
                return hear(record.playerId + ": answered before its write could be read");
            }
            hear({});
        });
        ++queued;
        // Holds for i = 0, 10, 20 and 30. Each time three more writes join the queue: a score that
        // must fail, an update that finds no player, and a valid first score. That makes 40 + 4 *
        // 3 = 52 answers in all.
        if (i % 10 == 0) {
            ScoreEntry orphan{TestNow(), "ghost-" + std::to_string(i), "g", i, TestNow()};
            store->SubmitScoreThen(orphan, [&, i](StoreStatus status, bool) {
                hear(status == StoreStatus::Failed ? "" : "ghost " + std::to_string(i) + " stored");
            });
            store->UpdatePlayerThen(NewRecord("nobody-" + std::to_string(i), "n"),
                                    [&](StoreStatus status) {
                                        hear(status == StoreStatus::NotFound ? "" : "nobody found");
                                    });
            ScoreEntry score{TestNow(), record.playerId, "q", 10 + i, TestNow()};
            // `i` is copied, since the loop goes on counting while the callback waits.
            store->SubmitScoreThen(score, [&, i](StoreStatus status, bool raised) {
                hear(status == StoreStatus::Ok && raised ? "" : "score " + std::to_string(i));
            });
            queued += 3;
        }
    }
    std::unique_lock lock(mutex);
    // wait_for gives up the mutex while it waits, so the callbacks can get into `hear`. The
    // predicate also covers the case that all answers came before the wait began.
    ASSERT_TRUE(signal.wait_for(lock, std::chrono::seconds(60), [&] { return heard == queued; }))
        << heard << " of " << queued << " writes answered";
    // The message is evaluated only if the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(wrong.empty()) << wrong.front();
}

TEST(SqliteFileTest, TheSecretItselfIsNowhereInTheDatabaseFile) {
    std::unique_ptr<TestDatabase> database;
    MakeDatabaseOrFail(Backend::Sqlite, database);
    auto store = database->OpenStore();
    // The player is created through the server, so the secret takes the whole way from the request
    // to the file.
    TestServer server(*store);
    auto secret = CreatePlayer(server.client, NewRecord("file", "f"));
    ASSERT_FALSE(secret.empty());
    // The server stops before the store is closed, so that no request is still using it. Closing
    // comes before reading, so that the files are no longer being written.
    server.http.Stop();
    store.reset();
    std::string everything;
    // SQLite may keep recent pages in the "-wal" file, so both are searched. If the log is gone
    // after closing, the stream fails to open and adds nothing.
    for (auto suffix : {"", "-wal"}) {
        std::ifstream file(database->getDbSetting() + suffix, std::ios::binary);
        everything.append(std::istreambuf_iterator<char>(file), {});
    }
    // "file" is the id of the player created above. Without this check, the search for the secret
    // would also pass if nothing had been read.
    EXPECT_NE(everything.find("file"), std::string::npos) << "the record is there";
    EXPECT_EQ(everything.find(secret), std::string::npos);
}

// Under writes that never pause, the write-ahead log is never found all copied back by the
// checkpoint thread alone; it must still start over instead of growing for as long as the load
// lasts.
TEST(SqliteFileTest, TheWriteAheadLogStartsOverUnderSteadyWrites) {
    constexpr int THREADS = 16;
    constexpr int WRITES = 2500;
    // Far more than the log holds before it starts over (some 16 MB of 4 KiB pages), and far less
    // than the writes below would leave in a log that never does.
    constexpr std::uintmax_t MOST_LOG_BYTES = 28u << 20;
    std::unique_ptr<TestDatabase> database;
    MakeDatabaseOrFail(Backend::Sqlite, database);
    auto store = database->OpenStore();
    ASSERT_TRUE(store);
    std::vector<std::thread> threads;
    std::atomic<int> unexpected{0};
    std::atomic<bool> done{false};
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] {
            // Players spread over the table, so each commit writes many pages.
            std::vector<PlayerRecord> records;
            for (int p = 0; p < 16; ++p) {
                // The leading number differs between the records of one thread, so its ids lie
                // apart in key order: thread 3 has "00-steady-03", "01-steady-03" and so on up to
                // "15-steady-03".
                records.push_back(NewRecord(fmt::format("{:02}-steady-{:02}", p, i), "w"));
                if (store->InsertPlayer(records.back(), {}) != StoreStatus::Ok) {
                    ++unexpected;
                }
            }
            for (int k = 1; k <= WRITES; ++k) {
                // Goes round the 16 records: k = 1 takes index 1, k = 16 takes index 0 and k = 17
                // index 1 again. Successive updates of a thread thus hit different parts of the
                // table.
                auto& record = records[static_cast<std::size_t>(k) % records.size()];
                record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = k;
                if (store->UpdatePlayer(record) != StoreStatus::Ok) {
                    ++unexpected;
                }
            }
        });
    }
    std::uintmax_t longest = 0;
    // Samples the size every 2 ms and keeps the largest, since the size at the end would not show
    // a peak in between. `longest` needs no lock: only this thread touches it until the join.
    std::thread watcher([&] {
        while (!done) {
            std::error_code ignored;
            auto bytes = std::filesystem::file_size(database->getDbSetting() + "-wal", ignored);
            // On an error, such as a log that does not exist yet, file_size returns the largest
            // possible value, which would spoil the maximum; it counts as 0 instead.
            longest = std::max(longest, ignored ? 0 : bytes);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    for (auto& thread : threads) {
        thread.join();
    }
    // Set after the writers have finished, so the watcher covers the whole load.
    done = true;
    watcher.join();
    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_LT(longest, MOST_LOG_BYTES) << "the write-ahead log grew while the writes went on";
}

// Runs each StoreTest case once per backend. The SqliteFileTest cases are plain tests and stay
// outside, as they look at SQLite's own files.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace dld::server::test
