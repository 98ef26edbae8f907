/*
 * Breaks the database under a live store or server and checks that the failure is reported clearly
 * and that service goes on or resumes. The SQLite tests remove, move, replace or lock the file.
 * The PostgreSQL tests freeze a private server with signals, cut connections from outside, or put
 * two servers on one database. Most follow one pattern: create a player while all is well, cause
 * the fault, then post again and look at the status, the body and sometimes the server's log.
 */
#include <fmt/format.h>
#include <libpq-fe.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "ServerTestSupport.h"
#include "server/store/StoreFactory.h"
#include "server/store/sqlite/SqliteStore.h"

namespace dld::server::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Gives each test a temporary SQLite database and its path. Nothing holds the file open through
// Open until the test calls it, so a test can choose when the store lives.
class SqliteFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeDatabaseOrFail(Backend::Sqlite, database);
        path = database->getDbSetting();
    }

    std::unique_ptr<Store> Open(bool initDb, std::string& error) {
        return OpenStore(path, database->getFolder(), {.initDb = initDb}, error);
    }

    std::unique_ptr<TestDatabase> database;
    std::string path;
};

TEST_F(SqliteFaultTest, AFirstStartLeavesAMarkerAndAMissingDatabaseIsAnError) {
    std::string error;
    // The returned store is a temporary that is destroyed at the end of this statement, so it is
    // closed before the files are removed below.
    ASSERT_TRUE(Open(false, error)) << error;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(SqliteStore::MarkerPath(path)));

    // The side files go too, so that no part of the old database is left. The marker stays, and it
    // is what tells a lost database from a first start.
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    EXPECT_FALSE(Open(false, error));
    EXPECT_NE(error.find("the database " + path + " is missing"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path)) << "nothing was created in its place";

    auto fresh = Open(true, error);
    ASSERT_TRUE(fresh) << "--init-db creates a new one: " << error;
    StoredPlayer stored;
    // NotFound, and not an error, shows that the new database can be queried and holds no such
    // player.
    EXPECT_EQ(fresh->FindPlayer("anyone", stored), StoreStatus::NotFound);
}

// What becomes of the database file while the server runs: each leaves the server's writer on a
// file that is no longer the database (and a replacement is a whole database of its own, as a
// backup put back would be).
struct FileLoss {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(const TestDatabase& database, const std::string& path);
    // Tells the test whether a file should exist at the path afterwards: true for the replacement
    // alone.
    bool leavesAFileThere;
};

const FileLoss FILE_LOSSES[] = {
    {"Deleted", [](const TestDatabase&, const std::string& path) { fs::remove(path); }, false},
    {"MovedAway",
     [](const TestDatabase&, const std::string& path) { fs::rename(path, path + ".moved"); },
     false},
    {"Replaced",
     [](const TestDatabase& database, const std::string& path) {
         // VACUUM INTO writes a complete copy to a new file, and the rename then puts it in place
         // of the original. A process that had the old file open keeps working on that old file,
         // so checking that the path exists would not reveal the change.
         database.Query(fmt::format("VACUUM INTO '{}.backup'", path));
         fs::rename(path + ".backup", path);
     },
     true},
};

// GoogleTest finds this overload by its name and prints the loss by name in messages, not as raw
// bytes.
void PrintTo(const FileLoss& loss, std::ostream* out) {
    *out << loss.name;
}

class SqliteFileLossTest : public SqliteFaultTest,
                           public ::testing::WithParamInterface<FileLoss> {};

TEST_P(SqliteFileLossTest, WritesAreRefusedOnceTheFileIsGone) {
    // Declared before the store and the server, so it is already capturing when they start and is
    // destroyed after them.
    ServerLogCapture log;
    std::string error;
    auto store = Open(false, error);
    ASSERT_TRUE(store) << error;
    TestServer server(*store);
    auto record = NewRecord("kept", "x");
    // The player is created while the file is still in place, so the later updates carry a valid
    // secret and can fail for no reason but the lost file.
    auto secret = CreatePlayer(server.client, record);

    GetParam().apply(*database, path);
    record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = 9;
    struct Write {
        const char* endpoint;
        std::string body;
        std::string secret;
    };
    // Covers a record update, a score and a new player, so that a write path without the file
    // check would be noticed.
    const Write writes[] = {
        {"player_update.php", RecordBody(record), secret},
        {"highscore_update_fetch_two.php", ScoreBody("kept", "x", "0", "5"), secret},
        {"player_create.php", RecordBody(NewRecord("new", "y")), ""},
    };
    for (const auto& write : writes) {
        auto reply = server.client.Post(write.endpoint, write.body, write.secret);
        EXPECT_EQ(reply.status, 500) << write.endpoint << ": " << reply.body;
        // Checks the body as well as the status, because the reply text is also what tells a
        // caller whether a write was accepted.
        EXPECT_FALSE(LooksAccepted(reply.body)) << write.endpoint << ": " << reply.body;
    }
    EXPECT_TRUE(log.Holds("has been moved, replaced or deleted"));
    EXPECT_EQ(fs::exists(path), GetParam().leavesAFileThere)
        << "no reader made a new, empty database";
    // This endpoint still answers 200, so losing the file stops the writes without taking the
    // server down.
    EXPECT_EQ(server.client.Get("daily_reward_timer.php").status, 200) << "the server goes on";
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Losses, SqliteFileLossTest, ::testing::ValuesIn(FILE_LOSSES),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `command` and tells whether it succeeded.
bool RunCommand(const std::string& command) {
    // Zero means that the shell ran and the command reported success; a failed launch or any other
    // exit status gives false.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

TEST_F(SqliteFaultTest, AnImmutableDatabaseIsAClearErrorNotACrash) {
    std::string error;
    {
        auto store = Open(false, error);
        ASSERT_TRUE(store) << error;
    }
    // Root ignores file modes, so only the immutable flag makes the file unwritable for it.
    if (!RunCommand("chattr +i '" + path + "'")) {
        GTEST_SKIP() << "chattr +i does not work on " << path << " here (no root, or a filesystem "
                     << "without the flag); the immutable-file case is not checked";
    }
    // Clears the flag on every way out of the test, a failed check included, since an immutable
    // file could not be deleted in the clean-up. It is created after chattr has worked, so there
    // is always a flag to clear.
    struct Unlock {
        std::string path;
        ~Unlock() { RunCommand("chattr -i '" + path + "'"); }
    } unlock{path};
    EXPECT_FALSE(Open(false, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

// A PostgreSQL server of this test's own, which the test can stop (SIGSTOP) as a hung database
// would be, and which it always continues and removes afterwards.
class OwnPostgres {
  public:
    OwnPostgres() {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/dld-pg-hang.XXXXXX";
        if (!mkdtemp(pattern)) {
            return;
        }
        folder = pattern;
        auto script = fmt::format("'{}/scripts/pg-throwaway' start '{}' 2>'{}.err'", DLD_SOURCE_DIR,
                                  folder, folder);
        if (FILE* out = popen(script.c_str(), "r")) {
            char line[512] = {};
            // The script's first output line is the URL. The line break that fgets keeps is cut
            // off, as it would otherwise become part of the connection string.
            if (fgets(line, sizeof line, out)) {
                url = line;
                while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) {
                    url.pop_back();
                }
            }
            // A URL that was printed before the script failed is discarded, so an empty URL is the
            // one sign of failure that callers need to check.
            if (pclose(out) != 0) {
                url.clear();
            }
        }
    }

    ~OwnPostgres() {
        // Continued first, because a stopped process does not act on a request to shut down. If
        // the start failed there is no pid file, and the call does nothing.
        Signal(SIGCONT);
        if (!folder.empty()) {
            RunCommand(fmt::format("'{}/scripts/pg-throwaway' stop '{}'", DLD_SOURCE_DIR, folder));
            fs::remove(folder + ".err");
        }
    }

    const std::string& getUrl() const { return url; }

    /// Sends `signal` to the postmaster and every process it started.
    void Signal(int signal) {
        // The first line of postmaster.pid is the postmaster's process id.
        std::ifstream pidFile(folder + "/data/postmaster.pid");
        pid_t postmaster = 0;
        // Zero and negative ids must not reach kill, which would take them as process groups and
        // could signal the test itself.
        if (!(pidFile >> postmaster) || postmaster <= 0) {
            return;
        }
        // Connections are served by child processes, so stopping the postmaster alone would leave
        // open ones answering. The start of each stat file is read as id, name, state and parent:
        // "412 (postgres) S 400" is signalled if the postmaster is 400. Entries without a readable
        // stat file are passed over.
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string pidText, name, state;
            pid_t parent = 0;
            if (stat >> pidText >> name >> state >> parent && parent == postmaster) {
                kill(std::atoi(pidText.c_str()), signal);
            }
        }
        kill(postmaster, signal);
    }

  private:
    std::string folder;
    std::string url;
};

// A server over a PostgreSQL of the test's own, which the test stops.
class PostgresHangTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A missing PostgreSQL is a failure by default, so that these tests cannot drop out
        // unnoticed; skipping has to be asked for with DLD_ALLOW_NO_PG=1.
        if (postgres.getUrl().empty()) {
            const char* allow = std::getenv("DLD_ALLOW_NO_PG");
            if (allow && std::string_view(allow) == "1") {
                GTEST_SKIP() << "no PostgreSQL server could be started and DLD_ALLOW_NO_PG=1";
            }
            FAIL()
                << "could not start a PostgreSQL server of the test's own (scripts/pg-throwaway)";
        }
    }

    // Starts the server over a pool of two connections whose every wait ends after `timeout`.
    void StartServer(std::chrono::milliseconds timeout) {
        std::string error;
        store = OpenStore(postgres.getUrl(), "", {.poolSize = 2, .timeout = timeout}, error);
        // A fatal assertion leaves just this helper, not the test that called it, which is why the
        // tests wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(store) << error;
        server = std::make_unique<TestServer>(*store);
    }

    // Members are destroyed in reverse order: the server first, then the store it refers to, then
    // the database. Changing the order could leave the server using a destroyed store.
    ServerLogCapture log;
    OwnPostgres postgres;
    std::unique_ptr<Store> store;
    std::unique_ptr<TestServer> server;
};

TEST_F(PostgresHangTest, AStoppedDatabaseIsAnswered503InTimeAndServingResumesAfter) {
    ASSERT_NO_FATAL_FAILURE(StartServer(1000ms));
    auto record = NewRecord("hung", "x");
    auto secret = CreatePlayer(server->client, record);

    postgres.Signal(SIGSTOP);
    // The second round shows that requests which timed out do not use up the pool or leave it
    // hanging.
    for (int i = 0; i < 2; ++i) {
        auto started = std::chrono::steady_clock::now();
        auto update = server->client.Post("player_update.php", RecordBody(record), secret);
        EXPECT_EQ(update.status, 503) << update.body;
        EXPECT_TRUE(update.body.starts_with("Error: ")) << update.body;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 15s)
            << "answered within the deadlines, not when the database wakes";
        auto list = server->client.Post("leaderboard_two.php", ListBody(""));
        EXPECT_EQ(list.status, 503) << list.body;
    }
    EXPECT_EQ(server->client.Get("daily_reward_timer.php").status, 200)
        << "what needs no database is served meanwhile";

    postgres.Signal(SIGCONT);
    record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = 3;
    HttpReply resumed;
    // The first requests after the wake-up may still meet connections broken by the stop, so up to
    // 20 tries are allowed.
    for (int i = 0; i < 20 && resumed.status != 200; ++i) {
        resumed = server->client.Post("player_update.php", RecordBody(record), secret);
    }
    EXPECT_EQ(resumed.status, 200) << resumed.body;
    auto stored = ReadBack(server->client, record, secret);
    ASSERT_TRUE(stored);
    // The value 3 was set after the database woke, so reading it back proves that the resumed
    // write was stored.
    EXPECT_EQ(stored->numbers[RecordSlot(RecordNumber::NoOfAsa)], 3);
}

// Requests stuck on the stopped database hold both pooled connections; one more waits for a
// connection only until the deadline, not until they let go.
TEST_F(PostgresHangTest, WaitingForAPooledConnectionHasADeadline) {
    ASSERT_NO_FATAL_FAILURE(StartServer(500ms));
    auto record = NewRecord("pooled", "x");
    auto secret = CreatePlayer(server->client, record);
    auto update = [&] {
        return server->client.Post("player_update.php", RecordBody(record), secret);
    };

    postgres.Signal(SIGSTOP);
    // Two updates at once time out on both connections, so that each later use of one first
    // connects again, which takes the connect timeout (2 s, four times the wait for a connection).
    auto twoAtOnce = [&] {
        std::vector<std::future<HttpReply>> replies;
        for (int i = 0; i < 2; ++i) {
            // The async policy starts a thread at once. A deferred call would not run until get,
            // and the connections would never be held.
            replies.push_back(std::async(std::launch::async, update));
        }
        return replies;
    };
    for (auto& reply : twoAtOnce()) {
        EXPECT_EQ(reply.get().status, 503);
    }
    auto holding = twoAtOnce();
    std::this_thread::sleep_for(200ms);  // for both to take their connection
    auto waiting = update();
    EXPECT_EQ(waiting.status, 503) << waiting.body;
    EXPECT_TRUE(waiting.body.starts_with("Error: ")) << waiting.body;
    // A zero wait that times out means the request is still running, so the third one was answered
    // while both connections were taken.
    EXPECT_TRUE(std::ranges::all_of(holding, [](auto& reply) {
        return reply.wait_for(0s) == std::future_status::timeout;
    })) << "answered before the requests that hold the connections";
    for (auto& reply : holding) {
        EXPECT_EQ(reply.get().status, 503);
    }
    // The status alone could also come from a connection that timed out; the log line tells the
    // two apart.
    EXPECT_TRUE(log.Holds("no connection came free")) << "it was the wait that ended it";
}

class PostgresFaultTest : public BackendTest {};

// Closes the server's own connections from outside, as a database restart would.
void DropConnections(const std::string& url, const std::string& applicationName) {
    // Uses a connection of its own under another application name, so the query does not terminate
    // itself.
    PGconn* admin = PQconnectdb(url.c_str());
    auto sql = fmt::format(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '{}'",
        applicationName);
    PQclear(PQexec(admin, sql.c_str()));
    PQfinish(admin);
}

TEST_P(PostgresFaultTest, ABrokenConnectionIsTriedOnceMoreOnANewOne) {
    // The process id keeps test processes running side by side from cutting each other's
    // connections.
    auto applicationName = "dld-retry-" + std::to_string(::getpid());
    std::string error;
    auto url = database->getDbSetting() + "&application_name=" + applicationName;
    // With a pool of one, the update below must pick up the very connection that was cut.
    auto own = OpenStore(url, "", {.poolSize = 1}, error);
    ASSERT_TRUE(own) << error;
    TestServer mine(*own);
    auto record = NewRecord("retried", "x");
    auto secret = CreatePlayer(mine.client, record);
    DropConnections(database->getAdminUrl(), applicationName);
    record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = 4;
    auto update = mine.client.Post("player_update.php", RecordBody(record), secret);
    // The test posts once, so a 200 means that the retry took place inside the server.
    EXPECT_EQ(update.status, 200) << update.body;
}

// Two servers on one database, as behind a load balancer.
TEST_P(PostgresFaultTest, TwoServersOnOneDatabaseSeeEachOthersWrites) {
    constexpr auto CACHE = 500ms;
    StartServer({.leaderboardCacheAge = CACHE});
    auto otherStore = database->OpenStore();
    ASSERT_TRUE(otherStore);
    TestServer other(*otherStore, {.leaderboardCacheAge = CACHE});

    auto record = NewRecord("shared", "Zozeri");
    auto secret = CreatePlayer(client(), record);
    record.numbers[RecordSlot(RecordNumber::NoOfCowrie)] = 21;
    ASSERT_EQ(client().Post("player_update.php", RecordBody(record), secret).status, 200);
    auto stored = ReadBack(other.client, record, secret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, record) << "a record written through one is read through the other";

    // Makes the second server cache an empty list before the score exists. Without this its first
    // list would be fresh, and the test would say nothing about the cache.
    EXPECT_EQ(other.client.Post("leaderboard_two.php", ListBody("")).body, "Success");
    ASSERT_EQ(client()
                  .Post("highscore_update_fetch_two.php", ScoreBody("shared", "Zozeri", "0", "77"),
                        secret)
                  .status,
              200);
    auto posted = std::chrono::steady_clock::now();
    std::string list;
    // Polls every 50 ms for up to 3.5 s: the 500 ms cache age plus room for a slow machine. The
    // old list is an acceptable answer until then.
    while (std::chrono::steady_clock::now() - posted < CACHE + 3s) {
        list = other.client.Post("leaderboard_two.php", ListBody("")).body;
        if (list == "Success;Zozeri:77") {
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(list, "Success;Zozeri:77");
    EXPECT_LT(std::chrono::steady_clock::now() - posted, CACHE + 3s)
        << "the other server's list shows the score within its cache time";
}

INSTANTIATE_TEST_SUITE_P(Backends, PostgresFaultTest, ::testing::Values(Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace dld::server::test
