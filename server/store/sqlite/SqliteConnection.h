#pragma once

#include <string>
#include <string_view>

#include "server/store/sqlite/SqliteStatement.h"

struct sqlite3;

namespace dld::server {

/// One open SQLite database connection, used by one thread at a time.
class SqliteConnection {
  public:
    SqliteConnection() = default;
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    /// Opens the database file at `path` in WAL mode, creating it only when `create` says so; false
    /// with `error` set on failure.
    bool Open(const std::string& path, bool create, std::string& error);

    /// Tells whether the database could be opened for reading only (a read-only or immutable
    /// file).
    bool IsReadOnly() const;

    /// Runs SQL text that carries no outside values (schema, pragmas, transaction control).
    bool Execute(std::string_view sql, std::string& error);

    /// Prepares `sql` into `statement`; false with `error` set on failure.
    bool Prepare(std::string_view sql, SqliteStatement& statement, std::string& error);

    /// Returns the number of rows the last statement changed.
    int getChangedRows() const;

    /// Returns the connection's last error text.
    std::string getLastError() const;

    /// Returns the underlying handle, for the few SQLite calls this wrapper does not cover.
    sqlite3* getHandle() const { return db; }

  private:
    sqlite3* db = nullptr;
};

}  // namespace dld::server
