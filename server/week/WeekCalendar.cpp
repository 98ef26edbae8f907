/*
 * Turns a weekday and a time of day into week boundaries in UTC seconds. Parse splits its text at
 * the first blank and hands the halves to two readers; a failure in either comes back as an empty
 * optional. StartOfWeek measures the distance from one known week start and cuts it to whole
 * weeks, and StartOfPreviousWeek builds on its result.
 */
#include "server/week/WeekCalendar.h"

#include <fmt/format.h>

#include <array>
#include <cctype>

namespace dld::server {
namespace {

constexpr std::chrono::seconds WEEK{7 * 24 * 3600};
constexpr std::chrono::seconds DAY{24 * 3600};
// 1970-01-05 was the first Monday of the Unix epoch.
constexpr std::chrono::seconds FIRST_MONDAY{4 * 24 * 3600};

constexpr std::array<std::string_view, 7> WEEKDAY_NAMES{
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

std::optional<int> ReadWeekday(std::string_view word) {
    std::string lower;
    for (char c : word) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::size_t i = 0; i < WEEKDAY_NAMES.size(); ++i) {
        // Only the full name or its first three letters match: "TUE" is read as 1, "tues" is
        // refused.
        if (lower == WEEKDAY_NAMES[i] || lower == WEEKDAY_NAMES[i].substr(0, 3)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> ReadTwoDigits(std::string_view text, int maximum) {
    if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[1]))) {
        return std::nullopt;
    }
    int value = (text[0] - '0') * 10 + (text[1] - '0');
    if (value > maximum) {
        return std::nullopt;
    }
    return value;
}

// "hh:mm" or "hh:mm:ss".
std::optional<std::chrono::seconds> ReadTimeOfDay(std::string_view text) {
    // The length is checked first because the fixed positions read below exist only in texts of
    // five or eight characters.
    if (text.size() != 5 && text.size() != 8) {
        return std::nullopt;
    }
    auto hours = ReadTwoDigits(text.substr(0, 2), 23);
    auto minutes = ReadTwoDigits(text.substr(3, 2), 59);
    std::optional<int> seconds = 0;
    if (text.size() == 8) {
        seconds = text[5] == ':' ? ReadTwoDigits(text.substr(6, 2), 59) : std::nullopt;
    }
    if (text[2] != ':' || !hours || !minutes || !seconds) {
        return std::nullopt;
    }
    return std::chrono::seconds{*hours * 3600 + *minutes * 60 + *seconds};
}

}  // namespace

// The weekday must be 0 to 6, since Describe uses it as an array index; Parse yields only such
// values.
WeekCalendar::WeekCalendar(int weekdayFromMonday, std::chrono::seconds timeOfDay)
    : weekday(weekdayFromMonday), timeOfDay(timeOfDay) {}

std::optional<WeekCalendar> WeekCalendar::Parse(std::string_view text) {
    auto blank = text.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    auto day = ReadWeekday(text.substr(0, blank));
    auto time = ReadTimeOfDay(text.substr(blank + 1));
    if (!day || !time) {
        return std::nullopt;
    }
    return WeekCalendar{*day, *time};
}

UtcSeconds WeekCalendar::StartOfWeek(UtcSeconds time) const {
    auto anchor = FIRST_MONDAY + weekday * DAY + timeOfDay;
    auto sinceAnchor = time.time_since_epoch() - anchor;
    auto intoWeek = sinceAnchor % WEEK;
    // The remainder takes the sign of the dividend, so a time before the anchor gives a negative
    // one. With weeks from Monday 00:00, time 0 (a Thursday) is -4 days from the anchor; adding 7
    // puts it 3 days into its week.
    if (intoWeek < std::chrono::seconds{0}) {
        intoWeek += WEEK;
    }
    return time - intoWeek;
}

UtcSeconds WeekCalendar::StartOfPreviousWeek(UtcSeconds time) const {
    return StartOfWeek(time) - WEEK;
}

std::string WeekCalendar::Describe() const {
    auto name = WEEKDAY_NAMES[static_cast<std::size_t>(weekday)];
    auto total = timeOfDay.count();
    // For a Sunday calendar, 66600 seconds give "Sun 18:30:00".
    return fmt::format("{}{} {:02}:{:02}:{:02}", static_cast<char>(std::toupper(name[0])),
                       name.substr(1, 2), total / 3600, total / 60 % 60, total % 60);
}

}  // namespace dld::server
