/*
 * Owns one libpq result and reads its status and cells. A move takes the handle and leaves null
 * behind, which PQclear accepts, so it is cleared once; views from Text last only as long as the
 * result.
 */
#include "server/store/postgres/PostgresResult.h"

#include <charconv>
#include <cstdlib>
#include <utility>

namespace dld::server {

PostgresResult::PostgresResult(PostgresResult&& other) noexcept
    : result(std::exchange(other.result, nullptr)), timedOut(other.timedOut) {}

PostgresResult::~PostgresResult() {
    PQclear(result);
}

bool PostgresResult::IsOk() const {
    auto status = PQresultStatus(result);
    return result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
}

int PostgresResult::getRowCount() const {
    return PQntuples(result);
}

int PostgresResult::getChangedRows() const {
    // PQcmdTuples gives an empty string for commands that affect no rows, which atoi reads as 0.
    return std::atoi(PQcmdTuples(result));
}

std::string_view PostgresResult::Text(int row, int column) const {
    return {PQgetvalue(result, row, column),
            static_cast<std::size_t>(PQgetlength(result, row, column))};
}

std::int64_t PostgresResult::Integer(int row, int column) const {
    auto text = Text(row, column);
    std::int64_t value = 0;
    // Text that does not start with a number leaves the 0 set above.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string_view PostgresResult::getError() const {
    if (timedOut) {
        return "no answer in time (the connection was closed)";
    }
    return result ? PQresultErrorMessage(result) : "no result (connection lost)";
}

}  // namespace dld::server
