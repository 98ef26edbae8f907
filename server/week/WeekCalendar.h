#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/week/Clock.h"

namespace dld::server {

/// Where leaderboard weeks begin: a weekday and a UTC time of day, Monday 00:00 by default.
class WeekCalendar {
  public:
    /// Makes the calendar whose weeks start on `weekdayFromMonday` (0 = Monday … 6 = Sunday) at
    /// `timeOfDay`.
    explicit WeekCalendar(int weekdayFromMonday = 0,
                          std::chrono::seconds timeOfDay = std::chrono::seconds{0});

    /// Reads a week start such as "Mon 00:00", "sunday 18:30" or "Wed 06:15:30"; nothing if it is
    /// not one.
    static std::optional<WeekCalendar> Parse(std::string_view text);

    /// Returns the start of the week that contains `time` (a week includes its start instant).
    UtcSeconds StartOfWeek(UtcSeconds time) const;

    /// Returns the start of the week before the one that contains `time`.
    UtcSeconds StartOfPreviousWeek(UtcSeconds time) const;

    /// Returns the week start in the form that Parse reads, for logs and help texts.
    std::string Describe() const;

  private:
    int weekday;
    std::chrono::seconds timeOfDay;
};

}  // namespace dld::server
