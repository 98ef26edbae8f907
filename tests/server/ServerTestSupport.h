#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/ApiRoutes.h"
#include "server/http/ApiServer.h"
#include "server/store/Store.h"
#include "server/week/ManualClock.h"
#include "server/week/WeekCalendar.h"

namespace dld::server::test {

/// The storage backends every server test runs against.
enum class Backend { Sqlite, Postgres };

class TestServer;
class TestClient;

/// Names a backend for parameterised test names.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

/// A fresh, empty database of one backend: a SQLite file in a temporary folder, or a schema of its
/// own in the PostgreSQL database of DLD_TEST_PG_URL. Removed again on destruction.
class TestDatabase {
  public:
    /// Makes the database; on failure (for example no PostgreSQL URL) returns nothing and sets
    /// `problem`.
    static std::unique_ptr<TestDatabase> Make(Backend backend, std::string& problem);
    ~TestDatabase();

    /// Returns the --db setting that names this database.
    const std::string& getDbSetting() const { return dbSetting; }

    /// Returns the URL of the whole PostgreSQL database this one is a schema of (empty for SQLite).
    const std::string& getAdminUrl() const { return adminUrl; }

    /// Returns the temporary folder of this database (the data folder of a server using it).
    const std::string& getFolder() const { return folder; }

    /// Opens a store on this database.
    std::unique_ptr<Store> OpenStore() const;

    /// Runs SQL straight on the database (behind the store's back) and returns the first value it
    /// reads, if any.
    std::string Query(const std::string& sql) const;

  private:
    TestDatabase() = default;
    std::string folder;
    std::string dbSetting;
    std::string adminUrl;
    std::string schema;
};

/// Makes the backend's database for a test into `database`, or fails the test with a fatal failure
/// (or skips it where DLD_ALLOW_NO_PG=1 allows); call it from SetUp so the test body does not run
/// without a database.
void MakeDatabaseOrFail(Backend backend, std::unique_ptr<TestDatabase>& database);

/// One HTTP reply as a test sees it.
struct HttpReply {
    int status = 0;
    std::string body;
};

/// Extra header fields of a request, in order.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

/// Sends HTTP requests to a server on 127.0.0.1.
class TestClient {
  public:
    /// Makes a client of the server on `port`.
    explicit TestClient(int port);

    /// POSTs a form body to /apis/<endpoint>, with the bearer secret when one is given.
    HttpReply Post(std::string_view endpoint, const std::string& body,
                   std::string_view secret = {}) const;

    /// GETs /apis/<endpoint>.
    HttpReply Get(std::string_view endpoint) const;

    /// Sends any request (status 0 when the connection failed).
    HttpReply Send(std::string_view method, std::string_view path, std::string_view contentType,
                   const std::string& body, std::string_view secret = {},
                   const HeaderList& headers = {}) const;

  private:
    int port;
};

/// A bare TCP connection to 127.0.0.1, for requests no HTTP client would send (slow, malformed,
/// flooding).
class RawConnection {
  public:
    /// Connects to `port`; check IsOpen().
    explicit RawConnection(int port);
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection();

    /// Tells whether the connection was made.
    bool IsOpen() const { return socket >= 0; }

    /// Sends all of `bytes`, keeping what the server answers meanwhile (as a browser reads a
    /// refusal while it still sends); false once the server has closed or reset the connection.
    bool Send(std::string_view bytes);

    /// Reads until the server closes the connection or `wait` passes; returns what arrived since
    /// the last read, including what came during Send.
    std::string ReadUntilClosed(std::chrono::milliseconds wait);

    /// Reads until something arrives or `wait` passes; returns what arrived since the last read.
    std::string ReadSome(std::chrono::milliseconds wait);

    /// Tells whether the server closes the connection within `wait` (reading and dropping what it
    /// sends meanwhile).
    bool IsClosedWithin(std::chrono::milliseconds wait);

  private:
    std::string Read(std::chrono::milliseconds wait, bool untilClosed);

    int socket = -1;
    bool closed = false;
    std::string received;
};

/// Returns the status of the first HTTP reply in `raw` (0 when there is none).
int StatusOf(std::string_view raw);

/// Returns this process's resident memory in bytes.
std::size_t ResidentBytes();

/// A server running in this process on a free port of 127.0.0.1, over a given store, with a clock
/// the test sets.
class TestServer {
  public:
    /// Starts the server; the store must outlive it.
    explicit TestServer(Store& store, ApiOptions options = {},
                        WeekCalendar calendar = WeekCalendar{}, HttpOptions httpOptions = {});

    ManualClock clock;
    ApiRoutes routes;
    ApiServer http;
    TestClient client;
};

/// Wednesday 2024-05-15 13:14:15 UTC, the usual "now" of the tests (its week began Monday
/// 2024-05-13).
UtcSeconds TestNow();

/// Returns a new player's record as the game creates it: rank 1000, runner 1, everything else 0.
PlayerRecord NewRecord(std::string id, std::string username);

/// Returns the 25-key form of a record, percent-encoded in record order.
std::string RecordBody(const PlayerRecord& record);

/// Returns the five-key score form.
std::string ScoreBody(std::string_view id, std::string_view username, std::string_view reward,
                      std::string_view score);

/// Returns the list request form.
std::string ListBody(std::string_view id);

/// Splits `text` at every `separator`.
std::vector<std::string> Split(std::string_view text, char separator);

/// Creates a player through the API and returns its secret (empty, with a test failure, if that
/// failed).
std::string CreatePlayer(const TestClient& client, const PlayerRecord& record);

/// Reads a player's stored record back through a create request ("Returning") with its secret.
std::optional<PlayerRecord> ReadBack(const TestClient& client, const PlayerRecord& record,
                                     std::string_view secret);

/// Fails the test for each line of `log` that holds a secret some test sent (through TestClient or
/// RawConnection, CreatePlayer's included).
void ExpectNoSecretIn(const std::vector<std::string>& log, std::string_view where);

/// Takes the log lines of the servers running in this process while it lives; at its end, fails
/// the test for each line that holds a secret some test sent.
class ServerLogCapture {
  public:
    ServerLogCapture();
    ServerLogCapture(const ServerLogCapture&) = delete;
    ServerLogCapture& operator=(const ServerLogCapture&) = delete;
    ~ServerLogCapture();

    /// Tells whether a line logged so far holds `text`.
    bool Holds(std::string_view text) const;

  private:
    struct Lines;
    std::shared_ptr<Lines> lines;
};

/// Tells whether a reply text would count as a success or a returning player for the game.
bool LooksAccepted(std::string_view body);

/// A test that runs once per backend on a fresh database, with an in-process server over it.
class BackendTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override;

    /// Starts the in-process server with these options (SetUp starts one with the defaults).
    void StartServer(ApiOptions options = {}, WeekCalendar calendar = WeekCalendar{},
                     HttpOptions httpOptions = {});

    /// Returns the client of the running server.
    const TestClient& client() const { return server->client; }

    /// First, so that it outlives the server and checks all that it logged.
    ServerLogCapture log;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<Store> store;
    std::unique_ptr<TestServer> server;
};

}  // namespace dld::server::test
