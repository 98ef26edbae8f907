/*
 * Owns a prepared statement and passes binding, stepping and reading on to SQLite. A run ends with
 * Reset, after which the same statement can be bound and run again; moves leave null behind, which
 * sqlite3_finalize ignores.
 */
#include "server/store/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace dld::server {

SqliteStatement::SqliteStatement(sqlite3_stmt* statement) : statement(statement) {}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement);
        statement = std::exchange(other.statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(statement, index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement);
}

std::string_view SqliteStatement::ColumnText(int index) {
    // The text is fetched before its length, as fetching may convert the value and change the byte
    // count. An SQL NULL gives an empty view.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text ? std::string_view(text,
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, index)))
                : std::string_view();
}

std::int64_t SqliteStatement::ColumnInt(int index) {
    return sqlite3_column_int64(statement, index);
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement);
    // A reset alone keeps the bindings, and with them pointers to text that may soon be gone.
    sqlite3_clear_bindings(statement);
}

}  // namespace dld::server
