/*
 * Splits a UTC time into calendar fields and prints them in two zero-padded layouts.
 */
#include "server/week/TimeText.h"

#include <fmt/format.h>

namespace dld::server {
namespace {

struct CivilTime {
    int year;
    unsigned month;
    unsigned day;
    long long hour;
    long long minute;
    long long second;
};

CivilTime ToCivil(UtcSeconds time) {
    // Rounding down keeps the remainder within 0 to 86399 even before 1970. For 90123 seconds the
    // day is 1970-01-02 and 3723 remain: 3723 / 3600 = 1, 62 % 60 = 2 and 3723 % 60 = 3.
    auto day = std::chrono::floor<std::chrono::days>(time);
    std::chrono::year_month_day date{day};
    auto intoDay = (time - day).count();
    return {static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),
            intoDay / 3600,
            intoDay / 60 % 60,
            intoDay % 60};
}

}  // namespace

// Puts the month first, so that time reads `01-02-1970/01:02:03`.
std::string FormatCountdownDate(UtcSeconds time) {
    auto c = ToCivil(time);
    return fmt::format("{:02}-{:02}-{:04}/{:02}:{:02}:{:02}", c.month, c.day, c.year, c.hour,
                       c.minute, c.second);
}

std::string FormatServerTime(UtcSeconds time) {
    auto c = ToCivil(time);
    return fmt::format("{:04}-{:02}-{:02}/{:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour,
                       c.minute, c.second);
}

}  // namespace dld::server
