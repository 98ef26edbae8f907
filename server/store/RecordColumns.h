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

/// Returns the stored form of a record's ownership: the hash as 64 lower-case hex digits, or the
/// empty text for an open record.
std::string OwnerHashToText(const OwnerHash& hash);

/// Reads the stored form of a record's ownership into `hash`; false when the text is neither a
/// hash nor empty.
bool OwnerHashFromText(std::string_view text, OwnerHash& hash);

}  // namespace dld::server
