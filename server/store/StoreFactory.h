#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/store/Store.h"

namespace dld::server {

/// Opens the store a `--db` setting names: empty for the SQLite file in `dataDir`, a postgresql://
/// (or postgres://) URL for PostgreSQL with `poolSize` connections, otherwise a SQLite file path
/// (an optional "sqlite:" prefix is dropped). Nothing, with `error` set, on failure.
std::unique_ptr<Store> OpenStore(const std::string& db, const std::filesystem::path& dataDir,
                                 int poolSize, std::string& error);

/// Describes the database a `--db` setting names without its credentials, for the log.
std::string DescribeDatabase(const std::string& db, const std::filesystem::path& dataDir);

}  // namespace dld::server
