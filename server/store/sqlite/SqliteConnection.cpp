/*
 * Wraps a SQLite handle: opens it with the settings its users rely on, runs plain SQL or prepares
 * statements, and closes it with the object. Failures come back as false with the text SQLite
 * keeps on the handle, which has to be read before another call replaces it.
 */
#include "server/store/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <utility>

namespace dld::server {

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db(std::exchange(other.db, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        // Ignores null and, while statements of this connection are unfinalised, puts off the real
        // close until they are gone.
        sqlite3_close_v2(db);
        db = std::exchange(other.db, nullptr);
    }
    return *this;
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db);
}

bool SqliteConnection::Open(const std::string& path, bool create, std::string& error) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // once.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = getLastError();
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Every reply waits for its commit to reach the disk: FULL syncs the write-ahead log at each
    // commit, so an answered write survives a crash of the process and of the machine.
    return Execute(
        "PRAGMA busy_timeout = 5000; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
        " PRAGMA foreign_keys = ON;",
        error);
}

bool SqliteConnection::IsReadOnly() const {
    return sqlite3_db_readonly(db, "main") == 1;
}

bool SqliteConnection::Execute(std::string_view sql, std::string& error) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : getLastError();
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteConnection::Prepare(std::string_view sql, SqliteStatement& statement,
                               std::string& error) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &prepared, nullptr) != SQLITE_OK) {
        error = getLastError();
        return false;
    }
    // The assignment finalises whatever statement was held before.
    statement = SqliteStatement(prepared);
    return true;
}

int SqliteConnection::getChangedRows() const {
    return sqlite3_changes(db);
}

std::string SqliteConnection::getLastError() const {
    // The handle stays null after an attempt to open only when SQLite could not allocate it.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

}  // namespace dld::server
