#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "server/store/postgres/PostgresResult.h"

namespace dld::server {

/// One libpq connection, used by one thread at a time; outside values travel only as statement
/// parameters. Every wait on the database has a deadline: connecting, each statement, and the TCP
/// connection itself (keepalives and a user timeout), so a database that hangs cannot hang us; a
/// statement past its deadline closes the connection, and the next use connects again.
class PostgresConnection {
  public:
    PostgresConnection() = default;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;
    ~PostgresConnection();

    /// Connects to the database named by a postgresql:// URL, giving every wait `timeout`; false
    /// with `error` set on failure.
    bool Connect(const std::string& url, std::chrono::milliseconds timeout, std::string& error);

    /// Tells whether the connection has been lost.
    bool IsBroken() const;

    /// Connects again after a loss; false with `error` set when the server is still unreachable.
    bool Reconnect(std::string& error);

    /// Runs SQL text that carries no outside values (schema, session settings, transaction
    /// control).
    PostgresResult Execute(std::string_view sql);

    /// Prepares `sql` under `name` for later ExecutePrepared calls.
    PostgresResult Prepare(const std::string& name, std::string_view sql, int parameterCount);

    /// Runs the prepared statement `name` with text parameters.
    PostgresResult ExecutePrepared(const std::string& name,
                                   std::span<const std::string> parameters);

  private:
    bool Open(std::string& error);
    PostgresResult Await(bool sent);
    bool WaitForSocket(short events, std::chrono::steady_clock::time_point deadline);
    void Abandon();

    PGconn* connection = nullptr;
    std::string url;
    std::chrono::milliseconds timeout{5000};
};

}  // namespace dld::server
