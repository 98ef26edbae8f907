#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "server/store/Store.h"

namespace dld::server {

/// How a store is opened.
struct StoreOptions {
    /// PostgreSQL connections.
    int poolSize = 4;
    /// Longest PostgreSQL connect, statement or wait for a free connection.
    std::chrono::milliseconds timeout{5000};
    /// Create a new SQLite database even where the marker of a vanished one is left.
    bool initDb = false;
};

/// Opens the store a `--db` setting names: empty for the SQLite file in `dataDir`, a postgresql://
/// (or postgres://) URL for PostgreSQL, otherwise a SQLite file path (an optional "sqlite:" prefix
/// is dropped). Nothing, with `error` set, on failure.
std::unique_ptr<Store> OpenStore(const std::string& db, const std::filesystem::path& dataDir,
                                 const StoreOptions& options, std::string& error);

/// Describes the database a `--db` setting names without its credentials, for the log.
std::string DescribeDatabase(const std::string& db, const std::filesystem::path& dataDir);

}  // namespace dld::server
