/*
 * Wraps a libpq connection: opening it, setting up its session, running statements and recovering
 * after a loss. Connect comes before the calls that run SQL, and a statement must be prepared on
 * this connection before ExecutePrepared can name it.
 */
#include "server/store/postgres/PostgresConnection.h"

#include <fmt/format.h>

#include <vector>

#include "server/log/ServerLog.h"

namespace dld::server {

// PQfinish accepts null, and it must also run after a failed connect to free the PGconn.
PostgresConnection::~PostgresConnection() {
    PQfinish(connection);
}

bool PostgresConnection::Connect(const std::string& url, std::string& error) {
    connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        error = PQerrorMessage(connection);
        return false;
    }
    PQsetNoticeProcessor(
        connection,
        [](void*, const char* message) { ServerLog::Write(fmt::format("postgres: {}", message)); },
        nullptr);
    // Replies wait for their commit to be durable whatever the database's default says.
    PostgresResult setting = Execute("SET synchronous_commit = on");
    if (!setting.IsOk()) {
        error = setting.getError();
        return false;
    }
    return true;
}

// Reads the state libpq last saw without contacting the server, so a dropped link shows only after
// a call has run into it.
bool PostgresConnection::IsBroken() const {
    return PQstatus(connection) != CONNECTION_OK;
}

bool PostgresConnection::Reconnect(std::string& error) {
    // PQreset keeps the PGconn but starts a new server session. Session settings and prepared
    // statements are gone, so the setting is repeated here and the caller must prepare its
    // statements again.
    PQreset(connection);
    if (IsBroken()) {
        error = PQerrorMessage(connection);
        return false;
    }
    PostgresResult setting = Execute("SET synchronous_commit = on");
    if (!setting.IsOk()) {
        error = setting.getError();
        return false;
    }
    return true;
}

PostgresResult PostgresConnection::Execute(std::string_view sql) {
    std::string text(sql);
    return PostgresResult(PQexec(connection, text.c_str()));
}

PostgresResult PostgresConnection::Prepare(const std::string& name, std::string_view sql,
                                           int parameterCount) {
    std::string text(sql);
    return PostgresResult(
        PQprepare(connection, name.c_str(), text.c_str(), parameterCount, nullptr));
}

PostgresResult PostgresConnection::ExecutePrepared(const std::string& name,
                                                   std::span<const std::string> parameters) {
    // These pointers borrow from `parameters`. The null lengths and formats mark each value as
    // zero-terminated text, and the final 0 asks for text results.
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    return PostgresResult(PQexecPrepared(connection, name.c_str(), static_cast<int>(values.size()),
                                         values.data(), nullptr, nullptr, 0));
}

}  // namespace dld::server
