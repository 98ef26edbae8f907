/*
 * Runs SQL over one libpq connection without waiting forever on a database that has stopped
 * answering. The execute and prepare methods send with libpq's asynchronous calls and pass the
 * outcome to Await, which polls the socket up to a deadline. A missed deadline closes the
 * connection, and IsBroken then makes later calls return an empty result until Reconnect succeeds.
 * Nothing here locks the connection, so it must serve one thread at a time.
 */
#include "server/store/postgres/PostgresConnection.h"

#include <fmt/format.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <vector>

#include "server/log/ServerLog.h"

namespace dld::server {

PostgresConnection::~PostgresConnection() {
    PQfinish(connection);
}

// Keeps the URL and timeout so that Reconnect can open the same database again.
bool PostgresConnection::Connect(const std::string& url, std::chrono::milliseconds timeout,
                                 std::string& error) {
    this->url = url;
    this->timeout = timeout;
    return Open(error);
}

bool PostgresConnection::Open(std::string& error) {
    using namespace std::chrono;
    // libpq counts the connect timeout in whole seconds, at least 2.
    auto connectSeconds = std::to_string(std::max<long long>(2, ceil<seconds>(timeout).count()));
    // In milliseconds, unlike the connect timeout above: a timeout of 5200 ms gives "5200" here
    // and "6" there, and one of 100 ms gives "100" and "2".
    auto userTimeout = std::to_string(timeout.count());
    // The URL comes first and is expanded; the deadlines after it apply whatever it says.
    std::array<const char*, 8> keywords{"dbname",
                                        "connect_timeout",
                                        "keepalives",
                                        "keepalives_idle",
                                        "keepalives_interval",
                                        "keepalives_count",
                                        "tcp_user_timeout",
                                        nullptr};
    // Each value pairs with the keyword at the same index, and both arrays end in a null pointer.
    // The keepalive values probe after 5 idle seconds, then 3 times 2 seconds apart, so a vanished
    // peer shows after about 11 seconds.
    std::array<const char*, 8> values{url.c_str(), connectSeconds.c_str(), "1",    "5", "2",
                                      "3",         userTimeout.c_str(),    nullptr};
    // Closes the earlier connection when reconnecting; PQfinish accepts null, so the first open
    // passes here too.
    PQfinish(connection);
    connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (PQstatus(connection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before Abandon frees it.
        error = PQerrorMessage(connection);
        Abandon();
        return false;
    }
    PQsetNoticeProcessor(
        connection,
        [](void*, const char* message) { ServerLog::Write(fmt::format("postgres: {}", message)); },
        nullptr);
    // Replies wait for their commit to be durable whatever the database's default says; a
    // statement that the database itself finds slow ends there too.
    PostgresResult setting = Execute(
        fmt::format("SET synchronous_commit = on; SET statement_timeout = {}", timeout.count()));
    if (!setting.IsOk()) {
        error = setting.getError();
        return false;
    }
    return true;
}

bool PostgresConnection::IsBroken() const {
    return !connection || PQstatus(connection) != CONNECTION_OK;
}

// Opens a new session, so statements prepared on the old one are gone and must be prepared again.
bool PostgresConnection::Reconnect(std::string& error) {
    return Open(error);
}

void PostgresConnection::Abandon() {
    PQfinish(connection);
    // IsBroken reads null as broken, which also keeps the freed pointer from being used again.
    connection = nullptr;
}

bool PostgresConnection::WaitForSocket(short events,
                                       std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    pollfd socket{PQsocket(connection), events, 0};
    for (;;) {
        // Worked out anew on each pass, so signals that interrupt poll do not stretch the wait.
        auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) {
            return false;
        }
        int ready = poll(&socket, 1, static_cast<int>(left));
        // Also reached when the socket reports an error or hang-up; the libpq call that follows
        // finds out which.
        if (ready > 0) {
            return true;
        }
        if (ready == 0) {
            return false;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

// Waits for every result of the statement just sent and keeps the first failure, or else the
// last result, as PQexec would; past the deadline the connection is given up.
PostgresResult PostgresConnection::Await(bool sent) {
    if (!sent) {
        return PostgresResult(nullptr);
    }
    // One deadline covers the sending and all results together, not each step.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    int flushing;
    while ((flushing = PQflush(connection)) == 1) {
        // Waits for reading as well as writing, because the server may stop taking input until its
        // own output has been read.
        if (!WaitForSocket(POLLIN | POLLOUT, deadline) || !PQconsumeInput(connection)) {
            // Not a return: the loop below settles the outcome, and gives the connection up if it
            // is still busy past the deadline.
            break;
        }
    }
    PGresult* kept = nullptr;
    for (;;) {
        while (PQisBusy(connection)) {
            if (!WaitForSocket(POLLIN, deadline)) {
                PQclear(kept);
                Abandon();
                // The only return that passes true, which sets a missed deadline apart from other
                // empty results.
                return PostgresResult(nullptr, true);
            }
            if (!PQconsumeInput(connection)) {
                break;
            }
        }
        // Null marks the end of the statement. Results must be read up to it before libpq accepts
        // the next statement on this connection.
        PGresult* result = PQgetResult(connection);
        if (!result) {
            break;
        }
        // If the first of two statements sent together succeeds and the second fails, the failure
        // replaces the success; once a failure is kept, later results are freed.
        bool keptFailed = kept && PQresultStatus(kept) != PGRES_COMMAND_OK &&
                          PQresultStatus(kept) != PGRES_TUPLES_OK;
        if (keptFailed) {
            PQclear(result);
            continue;
        }
        PQclear(kept);
        kept = result;
        if (IsBroken()) {
            break;
        }
    }
    return PostgresResult(kept);
}

PostgresResult PostgresConnection::Execute(std::string_view sql) {
    if (IsBroken()) {
        return PostgresResult(nullptr);
    }
    // libpq needs text that ends in a zero byte, which a string_view does not promise, hence the
    // copy.
    std::string text(sql);
    return Await(PQsendQuery(connection, text.c_str()) == 1);
}

PostgresResult PostgresConnection::Prepare(const std::string& name, std::string_view sql,
                                           int parameterCount) {
    if (IsBroken()) {
        return PostgresResult(nullptr);
    }
    std::string text(sql);
    return Await(PQsendPrepare(connection, name.c_str(), text.c_str(), parameterCount, nullptr) ==
                 1);
}

PostgresResult PostgresConnection::ExecutePrepared(const std::string& name,
                                                   std::span<const std::string> parameters) {
    if (IsBroken()) {
        return PostgresResult(nullptr);
    }
    // The pointers borrow from `parameters`, which must live until the statement is sent. Each one
    // points to a string, so SQL NULL cannot be passed this way.
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    // With no lengths or formats given and a result format of 0, parameters and results all travel
    // as text.
    return Await(PQsendQueryPrepared(connection, name.c_str(), static_cast<int>(values.size()),
                                     values.data(), nullptr, nullptr, 0) == 1);
}

}  // namespace dld::server
