#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace dld::server {

/// One prepared SQLite statement; values are only ever bound, never pasted into SQL text.
class SqliteStatement {
  public:
    /// Makes an empty statement.
    SqliteStatement() = default;

    /// Takes ownership of a prepared statement.
    explicit SqliteStatement(sqlite3_stmt* statement);

    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    /// Binds text to parameter `index` (1-based) without copying it: the text must stay alive
    /// until the statement is reset.
    void BindText(int index, std::string_view text);

    /// Binds an integer to parameter `index` (1-based).
    void BindInt(int index, std::int64_t value);

    /// Runs the statement one step; returns SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();

    /// Returns column `index` of the current row as text (valid until the next step or reset).
    std::string_view ColumnText(int index);

    /// Returns column `index` of the current row as an integer.
    std::int64_t ColumnInt(int index);

    /// Ends the current run and clears the bindings, so the statement holds no read snapshot.
    void Reset();

  private:
    sqlite3_stmt* statement = nullptr;
};

/// Resets a statement when the scope that used it ends, whichever way it ends.
class SqliteStatementUse {
  public:
    /// Starts a use of `statement`.
    explicit SqliteStatementUse(SqliteStatement& statement) : statement(statement) {}
    ~SqliteStatementUse() { statement.Reset(); }
    SqliteStatementUse(const SqliteStatementUse&) = delete;
    SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;

  private:
    SqliteStatement& statement;
};

}  // namespace dld::server
