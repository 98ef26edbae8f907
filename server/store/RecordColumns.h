#pragma once

#include <string>

#include "server/store/Store.h"

namespace dld::server {

/// Returns the record's column names in record order ("player_id, username, …"), as both backends
/// name them.
std::string RecordColumnList();

/// Returns the table definitions of the record's 22 integer columns ("high_score INTEGER NOT NULL,
/// …"), each followed by a comma, for the first schema of both backends.
std::string RecordNumberColumnDefinitions();

/// Returns the record columns after the id as "username = P2, …", with `placeholder(n)` naming
/// parameter n.
std::string RecordAssignmentList(std::string (*placeholder)(int));

/// Returns `hash` as 64 lower-case hex digits, the stored form of a secret hash.
std::string SecretHashToHex(const SecretHash& hash);

/// Reads 64 hex digits into `hash`; false when the text is not a hash.
bool SecretHashFromHex(std::string_view text, SecretHash& hash);

}  // namespace dld::server
