/*
 * Builds the surroundings of the server tests: a throwaway database, a store on it, an in-process
 * server over the store, and HTTP and raw TCP clients that talk to it. BackendTest::SetUp puts the
 * layers together in that order, and each leans on the one before, so they have to go away in
 * reverse. Secrets sent through the clients collect in one process-wide set behind a mutex, and
 * when a log capture ends it compares the captured lines with that set. The request helpers turn a
 * record into a form body, and the reply helpers take the '|'-separated answer apart again.
 */
#include "ServerTestSupport.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "server/auth/PlayerSecret.h"
#include "server/http/FormBody.h"
#include "server/log/ServerLog.h"
#include "server/store/StoreFactory.h"

namespace dld::server::test {
namespace {

// Every secret a test has sent, for the log scans.
std::set<std::string>& SentSecrets() {
    // Nothing clears the set, so a scan also covers secrets sent by earlier tests of the same
    // process. Hold SentSecretsMutex() while using the returned reference.
    static std::set<std::string> secrets;
    return secrets;
}

std::mutex& SentSecretsMutex() {
    static std::mutex mutex;
    return mutex;
}

// A secret is 64 characters; the shorter words of an Authorization field (its scheme, "short")
// are no secrets, and a line that holds one of them leaks nothing.
constexpr std::size_t SHORTEST_SECRET = 32;

void RememberSecret(std::string_view secret) {
    // An empty string is found in any text, so one empty entry would make ExpectNoSecretIn fail
    // for each log line.
    if (secret.empty()) {
        return;
    }
    std::lock_guard lock(SentSecretsMutex());
    SentSecrets().emplace(secret);
}

// Keeps every word of an Authorization field's value that is long enough to be a secret, however
// the field is spelled (a test sends malformed ones on purpose).
void RememberAuthorization(std::string_view value) {
    // "Bearer short" leaves nothing behind, as both words are under 32 characters; "Bearer"
    // followed by a 64-character secret leaves just the secret.
    for (const auto& word : Split(value, ' ')) {
        if (word.size() >= SHORTEST_SECRET) {
            RememberSecret(word);
        }
    }
}

// The same for the Authorization fields written out in raw request bytes.
void RememberAuthorizationsIn(std::string_view bytes) {
    constexpr std::string_view FIELD = "Authorization:";
    for (auto at = bytes.find(FIELD); at != std::string_view::npos; at = bytes.find(FIELD, at)) {
        at += FIELD.size();
        // Where no line end follows, find gives npos; the difference is then still larger than
        // what is left, and substr cuts it down to the rest of the bytes. The space after the
        // colon merely yields an empty first word, which is too short to be kept.
        RememberAuthorization(bytes.substr(at, bytes.find("\r\n", at) - at));
    }
}

std::string RandomSuffix() {
    // Seeded once per process from the random device, so that test processes running side by side
    // pick different folder and schema names. The generator is shared between calls without a
    // lock.
    static std::mt19937_64 generator{std::random_device{}()};
    return fmt::format("{:016x}", generator());
}

// Runs one statement on a connection of its own and sets `problem` only on failure. Success means
// PGRES_COMMAND_OK, the status of a statement that returns no rows, so a SELECT would be reported
// as failed.
bool RunAdminStatement(const std::string& url, const std::string& sql, std::string& problem) {
    PGconn* connection = PQconnectdb(url.c_str());
    // Replaces libpq's default processor, which prints notices to stderr; DROP SCHEMA ... CASCADE,
    // for one, sends a notice about the objects it takes along.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    bool ok = PQstatus(connection) == CONNECTION_OK;
    if (ok) {
        PGresult* result = PQexec(connection, sql.c_str());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok) {
            // The message belongs to the result, so it has to be copied before PQclear frees it.
            problem = PQresultErrorMessage(result);
        }
        PQclear(result);
    } else {
        problem = PQerrorMessage(connection);
    }
    // libpq wants PQfinish even for a connection that was never established, hence the single exit
    // for both branches.
    PQfinish(connection);
    return ok;
}

// The server of DLD_TEST_PG_URL, else the one ctest's "postgres" fixture started, which wrote its
// URL into the file of DLD_TEST_PG_URL_FILE.
std::string PostgresUrl(std::string& problem) {
    if (const char* url = std::getenv("DLD_TEST_PG_URL"); url && *url) return url;
    const char* file = std::getenv("DLD_TEST_PG_URL_FILE");
    if (!file || !*file) {
        problem = "neither DLD_TEST_PG_URL nor DLD_TEST_PG_URL_FILE is set";
        return {};
    }
    std::ifstream stream(file);
    std::string url;
    // Only the first line of the file counts. If it cannot be read, `url` stays empty, and Make
    // takes an empty URL as the failure.
    if (!std::getline(stream, url) || url.empty()) {
        problem =
            fmt::format("no PostgreSQL URL in {} (did the PostgresServerStart test pass?)", file);
    }
    return url;
}

}  // namespace

// GoogleTest accepts only letters, digits and underscores in a parameter name, and the names
// within one suite must differ.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

std::unique_ptr<TestDatabase> TestDatabase::Make(Backend backend, std::string& problem) {
    // The constructor is private, which rules out make_unique. Owning the object from the start
    // means that each early return below runs the destructor, which removes the folder again.
    std::unique_ptr<TestDatabase> database(new TestDatabase());
    auto folder = std::filesystem::temp_directory_path() / ("dld-server-test-" + RandomSuffix());
    std::filesystem::create_directories(folder);
    database->folder = folder.string();
    if (backend == Backend::Sqlite) {
        database->dbSetting = (folder / "test.sqlite3").string();
        return database;
    }
    database->adminUrl = PostgresUrl(problem);
    if (database->adminUrl.empty()) return nullptr;
    // The prefix makes the name start with a letter and the rest is lower-case hex, so it can
    // stand unquoted in SQL and unescaped in the URL. A non-empty schema is also what marks the
    // database as PostgreSQL for Query and the destructor.
    database->schema = "t_" + RandomSuffix();
    if (!RunAdminStatement(database->adminUrl, "CREATE SCHEMA " + database->schema, problem)) {
        problem = "cannot create a test schema in DLD_TEST_PG_URL: " + problem;
        return nullptr;
    }
    // The server sees only its own schema, through the URL's session options.
    auto separator = database->adminUrl.find('?') == std::string::npos ? '?' : '&';
    // %3D is an encoded '=', needed because the option sits inside a URL parameter. A URL without
    // a query gets "?options=-csearch_path%3Dt_..." appended; one that ends in "?sslmode=disable"
    // gets "&options=..." instead.
    database->dbSetting = fmt::format("{}{}options=-csearch_path%3D{}", database->adminUrl,
                                      separator, database->schema);
    return database;
}

// Stores on this database should be closed first, as they still use the folder or the schema.
// CASCADE is needed because the schema holds the store's tables by then. Errors are dropped: after
// a failed CREATE SCHEMA, for example, there is nothing to drop.
TestDatabase::~TestDatabase() {
    if (!schema.empty()) {
        std::string ignored;
        RunAdminStatement(adminUrl, "DROP SCHEMA " + schema + " CASCADE", ignored);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::unique_ptr<Store> TestDatabase::OpenStore() const {
    std::string error;
    auto store = dld::server::OpenStore(dbSetting, folder, {.poolSize = 4}, error);
    // A fatal ASSERT cannot be used in a function that returns a value, so the caller still has to
    // check for null.
    EXPECT_TRUE(store) << error;
    return store;
}

// Opens a fresh connection for each call. The result is the first column of the first row as text;
// no row and an SQL NULL both give an empty string, so a test cannot tell these apart. An SQL
// error is recorded as a test failure and also gives an empty string.
std::string TestDatabase::Query(const std::string& sql) const {
    std::string value;
    if (schema.empty()) {
        sqlite3* db = nullptr;
        sqlite3_open(dbSetting.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        } else if (int step = sqlite3_step(statement); step == SQLITE_ROW) {
            auto text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement, so it is copied before the finalize below.
            value = text ? reinterpret_cast<const char*>(text) : "";
        } else if (step != SQLITE_DONE) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        }
        // Finalizing comes first, because sqlite3_close refuses to close a database that still has
        // open statements. After a failed prepare the statement is null, and finalizing null does
        // nothing.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }
    PGconn* connection = PQconnectdb(dbSetting.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    auto status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) {
        value = PQgetvalue(result, 0, 0);
    } else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(result);
    }
    PQclear(result);
    PQfinish(connection);
    return value;
}

// GTEST_SKIP and FAIL return from this function alone, not from its caller. A caller therefore has
// to check `database` before using it.
void MakeDatabaseOrFail(Backend backend, std::unique_ptr<TestDatabase>& database) {
    std::string problem;
    database = TestDatabase::Make(backend, problem);
    if (database) {
        return;
    }
    const char* allow = std::getenv("DLD_ALLOW_NO_PG");
    // The skip covers the PostgreSQL cases where no server was named. With DLD_TEST_PG_URL set, a
    // server that cannot be used fails the test even if DLD_ALLOW_NO_PG is 1.
    if (backend == Backend::Postgres && allow && std::string_view(allow) == "1" &&
        !std::getenv("DLD_TEST_PG_URL")) {
        GTEST_SKIP() << "PostgreSQL case skipped: no PostgreSQL server and DLD_ALLOW_NO_PG=1";
    }
    FAIL() << "no " << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL")
           << " test database: " << problem
           << ". Run the case through ctest (its PostgresServerStart fixture starts a throwaway "
              "PostgreSQL with scripts/pg-throwaway), set DLD_TEST_PG_URL, "
              "or set DLD_ALLOW_NO_PG=1 to skip the PostgreSQL cases.";
}

TestClient::TestClient(int port) : port(port) {}

HttpReply TestClient::Post(std::string_view endpoint, const std::string& body,
                           std::string_view secret) const {
    return Send("POST", fmt::format("/apis/{}", endpoint), "application/x-www-form-urlencoded",
                body, secret);
}

HttpReply TestClient::Get(std::string_view endpoint) const {
    return Send("GET", fmt::format("/apis/{}", endpoint), "", "");
}

HttpReply TestClient::Send(std::string_view method, std::string_view path,
                           std::string_view contentType, const std::string& body,
                           std::string_view secret, const HeaderList& headers) const {
    // Each call makes its own client and connection, so calls share no connection state. The
    // timeouts are in seconds and keep a server that hangs from blocking the test run for good.
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(20);
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    if (!contentType.empty()) {
        request.set_header("Content-Type", std::string(contentType));
    }
    if (!secret.empty()) {
        // Remembered before sending, so that the secret is known to the log scan even if the
        // request fails.
        RememberSecret(secret);
        request.set_header("Authorization", fmt::format("Bearer {}", secret));
    }
    for (const auto& [name, value] : headers) {
        if (name == "Authorization") {
            RememberAuthorization(value);
        }
        request.set_header(name, value);
    }
    auto result = client.send(request);
    if (!result) {
        // A failed exchange has no HTTP status; the body then carries httplib's error name, which
        // shows up in the messages of failing tests.
        return {0, httplib::to_string(result.error())};
    }
    return {result->status, result->body};
}

RawConnection::RawConnection(int port) {
    // The member `socket` hides the system call of that name, hence the leading "::".
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        // Marks the connection as not made: IsOpen reports false and the destructor has nothing to
        // close.
        socket = -1;
    }
}

RawConnection::~RawConnection() {
    if (socket >= 0) {
        ::close(socket);
    }
}

bool RawConnection::Send(std::string_view bytes) {
    RememberAuthorizationsIn(bytes);
    // Takes in what has arrived before each write. If nobody read, a server blocked on writing its
    // answer could stop reading, and the blocking send here would then wait on it. The recv itself
    // does not wait, and a result of zero or less is ignored; a failing send is what sets
    // `closed`.
    while (!bytes.empty() && !closed) {
        char chunk[4096];
        auto got = ::recv(socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0) {
            received.append(chunk, static_cast<std::size_t>(got));
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE, which would end the test process. A send may take only part of the bytes, so
        // the rest goes round the loop again.
        auto sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            closed = true;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return !closed;
}

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds wait) {
    return Read(wait, true);
}

std::string RawConnection::ReadSome(std::chrono::milliseconds wait) {
    return Read(wait, false);
}

std::string RawConnection::Read(std::chrono::milliseconds wait, bool untilClosed) {
    // One fixed deadline covers the whole read, so a server that trickles single bytes cannot
    // stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (!closed) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd ready{socket, POLLIN, 0};
        // A close by the peer also makes the socket readable; recv then returns 0, and that is how
        // the close is noticed.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char chunk[4096];
        auto got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed = true;
            break;
        }
        received.append(chunk, static_cast<std::size_t>(got));
        if (!untilClosed) {
            break;
        }
    }
    // Hands over the bytes and leaves the buffer empty, so the next read returns only newer ones.
    // What Send collected is included, but does not shorten the wait.
    return std::exchange(received, {});
}

bool RawConnection::IsClosedWithin(std::chrono::milliseconds wait) {
    ReadUntilClosed(wait);
    return closed;
}

int StatusOf(std::string_view raw) {
    constexpr std::string_view START = "HTTP/1.1 ";
    // "HTTP/1.1 " has 9 characters, so at least 12 are needed: "HTTP/1.1 404 Not Found" gives the
    // three from position 9, "404". Text that is not a number gives 0 through atoi.
    if (!raw.starts_with(START) || raw.size() < START.size() + 3) {
        return 0;
    }
    return std::atoi(std::string(raw.substr(START.size(), 3)).c_str());
}

std::size_t ResidentBytes() {
    // Linux lists sizes here in pages, the total first and the resident part second. With
    // 4096-byte pages, 2500 resident pages make 10,240,000 bytes. If the file cannot be read the
    // result is 0.
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    status >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The members are built in the order of their declaration: the routes refer to the clock and the
// HTTP server to the routes. The client starts with port 0 as the real port is known only after
// Start.
TestServer::TestServer(Store& store, ApiOptions options, WeekCalendar calendar,
                       HttpOptions httpOptions)
    : clock(TestNow()),
      routes(store, clock, calendar, options),
      http(routes, std::move(httpOptions)),
      client(0) {
    std::string error;
    if (!http.Start(error)) {
        ADD_FAILURE() << "the test server did not start: " << error;
    }
    client = TestClient(http.getPort());
}

UtcSeconds TestNow() {
    using namespace std::chrono;
    return sys_days{year{2024} / May / 15} + hours{13} + minutes{14} + seconds{15};
}

PlayerRecord NewRecord(std::string id, std::string username) {
    PlayerRecord record;
    record.playerId = std::move(id);
    record.username = std::move(username);
    record.playerLoginType = "google_play_games";
    record.numbers[RecordSlot(RecordNumber::PlayerRank)] = 1000;   // player_rank
    record.numbers[RecordSlot(RecordNumber::SelectedRunner)] = 1;  // selected_runner
    return record;
}

std::string RecordBody(const PlayerRecord& record) {
    std::string body = fmt::format(
        "player_id={}&username={}&player_login_type={}", FormBody::Encode(record.playerId),
        FormBody::Encode(record.username), FormBody::Encode(record.playerLoginType));
    // The numbers follow in slot order. ReadBack relies on the reply listing them in the same
    // order.
    for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
        body += fmt::format("&{}={}", RecordNumberKey(i), record.numbers[i]);
    }
    return body;
}

// The reward and the score are texts that go in unencoded, so a test can also send values that are
// no numbers. A '&' in one of them would begin a new key.
std::string ScoreBody(std::string_view id, std::string_view username, std::string_view reward,
                      std::string_view score) {
    return fmt::format(
        "player_id={}&username={}&player_login_type=google_play_games&player_has_gotten_reward={}"
        "&high_score={}",
        FormBody::Encode(id), FormBody::Encode(username), reward, score);
}

std::string ListBody(std::string_view id) {
    return "player_id=" + FormBody::Encode(id);
}

// Keeps empty parts: "a||b" gives "a", "" and "b", and an empty text gives one empty part. The
// number of parts is thus the number of separators plus one, which the field counts of the reply
// checks build on.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

void ExpectNoSecretIn(const std::vector<std::string>& log, std::string_view where) {
    std::lock_guard lock(SentSecretsMutex());
    for (const auto& line : log) {
        for (const auto& secret : SentSecrets()) {
            EXPECT_EQ(line.find(secret), std::string::npos)
                << where << " logged a secret: " << line;
        }
    }
}

std::string CreatePlayer(const TestClient& client, const PlayerRecord& record) {
    auto secret = *PlayerSecret::Generate();
    auto reply = client.Post("player_create.php", RecordBody(record), secret);
    auto fields = Split(reply.body, '|');
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(fields.size(), 26u) << reply.body;
    // The expectations above do not stop the function, so this check decides whether a secret is
    // returned. The 26 fields are the outcome word and the 25 values of the record.
    if (reply.status != 200 || fields.size() != 26 || fields[0] != "Success") {
        ADD_FAILURE() << "creating " << record.playerId << " failed: " << reply.body;
        return {};
    }
    return secret;
}

std::optional<PlayerRecord> ReadBack(const TestClient& client, const PlayerRecord& record,
                                     std::string_view secret) {
    auto reply = client.Post("player_create.php", RecordBody(record), secret);
    auto fields = Split(reply.body, '|');
    // "Success" is rejected too: it would mean that the request has just created the player
    // instead of finding it.
    if (reply.status != 200 || fields.size() != 26 || fields[0] != "Returning") {
        ADD_FAILURE() << "reading " << record.playerId << " back failed: " << reply.status << " "
                      << reply.body;
        return std::nullopt;
    }
    PlayerRecord stored;
    stored.username = fields[1];
    stored.playerLoginType = fields[2];
    for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
        // Field 0 is the outcome, 1 and 2 are texts, and the numbers fill 3 to 24, with the player
        // id last at 25.
        stored.numbers[i] = std::stoi(fields[3 + i]);
    }
    stored.playerId = fields[25];
    return stored;
}

bool LooksAccepted(std::string_view body) {
    return body.starts_with("Success") || body.starts_with("Returning");
}

struct ServerLogCapture::Lines {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

ServerLogCapture::ServerLogCapture() : lines(std::make_shared<Lines>()) {
    // The sink holds its own share of the lines instead of a pointer to the capture. Server
    // threads may call it at any moment, hence the lock that Holds takes as well.
    ServerLog::SetSink([lines = lines](std::string_view line) {
        std::lock_guard lock(lines->mutex);
        lines->lines.emplace_back(line);
    });
}

ServerLogCapture::~ServerLogCapture() {
    // No line arrives once the sink is gone, since the log writes under a lock of its own.
    ServerLog::SetSink({});
    ExpectNoSecretIn(lines->lines, "the server");
}

bool ServerLogCapture::Holds(std::string_view text) const {
    std::lock_guard lock(lines->mutex);
    return std::ranges::any_of(lines->lines, [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

void BackendTest::SetUp() {
    MakeDatabaseOrFail(GetParam(), database);
    // The helper has already recorded the failure or the skip; what remains is to leave before
    // using a null database.
    if (!database) {
        return;
    }
    store = database->OpenStore();
    ASSERT_TRUE(store);
    StartServer();
}

void BackendTest::StartServer(ApiOptions options, WeekCalendar calendar, HttpOptions httpOptions) {
    // Ends the old server before the new one is built; a plain assignment would build the new one
    // while the old still ran. References from an earlier client() call are invalid afterwards.
    server.reset();
    server = std::make_unique<TestServer>(*store, options, calendar, std::move(httpOptions));
}

}  // namespace dld::server::test
