/*
 * Chooses the storage backend from the text of the --db setting and opens it. OpenStore and
 * DescribeDatabase share the same two helpers, so the log names the database that is really
 * opened.
 */
#include "server/store/StoreFactory.h"

#include <system_error>

#include "server/store/postgres/PostgresStore.h"
#include "server/store/sqlite/SqliteStore.h"

namespace dld::server {
namespace {

constexpr std::string_view DEFAULT_DATABASE_FILE = "dusk-server.sqlite3";

bool IsPostgresUrl(std::string_view db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

// A path given in `db` is used as it stands, not placed under `dataDir`: "sqlite:data/x.db" gives
// data/x.db, relative to the working directory.
std::filesystem::path SqlitePath(const std::string& db, const std::filesystem::path& dataDir) {
    if (db.empty()) {
        return dataDir / DEFAULT_DATABASE_FILE;
    }
    std::string_view path = db;
    if (path.starts_with("sqlite:")) {
        path.remove_prefix(7);
    }
    return std::filesystem::path(path);
}

}  // namespace

std::unique_ptr<Store> OpenStore(const std::string& db, const std::filesystem::path& dataDir,
                                 const StoreOptions& options, std::string& error) {
    if (IsPostgresUrl(db)) {
        return PostgresStore::Open(db, options.poolSize, options.timeout, error);
    }
    auto path = SqlitePath(db, dataDir);
    // A bare file name has no parent, so there is no folder to create.
    if (path.has_parent_path()) {
        std::error_code failure;
        // A folder that already exists is not a failure. This overload reports through `failure`
        // instead of throwing, so the caller gets its message in `error`.
        std::filesystem::create_directories(path.parent_path(), failure);
        if (failure) {
            error = "cannot create the folder " + path.parent_path().string() + ": " +
                    failure.message();
            return nullptr;
        }
    }
    return SqliteStore::Open(path.string(), options.initDb, error);
}

std::string DescribeDatabase(const std::string& db, const std::filesystem::path& dataDir) {
    if (IsPostgresUrl(db)) {
        return "PostgreSQL";
    }
    return "SQLite " + SqlitePath(db, dataDir).string();
}

}  // namespace dld::server
