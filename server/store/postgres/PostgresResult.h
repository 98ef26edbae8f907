#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <string_view>

namespace dld::server {

/// The owned result of one PostgreSQL statement.
class PostgresResult {
  public:
    /// Takes ownership of `result` (which may be null after a lost connection); `timedOut` marks a
    /// statement abandoned because the database did not answer in time.
    explicit PostgresResult(PGresult* result, bool timedOut = false)
        : result(result), timedOut(timedOut) {}
    PostgresResult(PostgresResult&& other) noexcept;
    PostgresResult& operator=(PostgresResult&&) = delete;
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;
    ~PostgresResult();

    /// Tells whether the statement succeeded (with or without rows).
    bool IsOk() const;

    /// Returns the number of rows returned.
    int getRowCount() const;

    /// Returns the number of rows the statement inserted, updated or deleted.
    int getChangedRows() const;

    /// Returns a value of the result as text.
    std::string_view Text(int row, int column) const;

    /// Returns a value of the result read as a decimal integer (0 when it is not one).
    std::int64_t Integer(int row, int column) const;

    /// Returns the error text of a failed statement.
    std::string_view getError() const;

    /// Tells whether the statement was abandoned for want of an answer in time.
    bool IsTimedOut() const { return timedOut; }

  private:
    PGresult* result;
    bool timedOut;
};

}  // namespace dld::server
