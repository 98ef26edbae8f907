/*
 * Checks the week arithmetic, the parsing of week-start settings and the two time formats on fixed
 * UTC times. No clock or database is involved, so each expectation can be worked out from a
 * calendar.
 */
#include <gtest/gtest.h>

#include "server/week/TimeText.h"
#include "server/week/WeekCalendar.h"

namespace dld::server {
namespace {

using namespace std::chrono;

UtcSeconds At(year_month_day day, int hour, int minute, int second) {
    return sys_days{day} + hours{hour} + minutes{minute} + seconds{second};
}

TEST(WeekCalendarTest, DefaultWeeksStartMondayMidnightUtc) {
    WeekCalendar calendar;
    auto monday = At(2024y / May / 13, 0, 0, 0);
    EXPECT_EQ(calendar.StartOfWeek(monday), monday) << "a week includes its first second";
    // One second before Monday 13 May is still Sunday the 12th, so the week is the one begun on
    // the 6th.
    EXPECT_EQ(calendar.StartOfWeek(monday - seconds{1}), At(2024y / May / 6, 0, 0, 0));
    EXPECT_EQ(calendar.StartOfWeek(At(2024y / May / 19, 23, 59, 59)), monday);
    EXPECT_EQ(calendar.StartOfPreviousWeek(At(2024y / May / 15, 12, 0, 0)),
              At(2024y / May / 6, 0, 0, 0));
    // Times before 1970 are negative counts, so the division into weeks must round down; rounding
    // toward zero would give a later Monday than the 29th.
    EXPECT_EQ(calendar.StartOfWeek(At(1969y / December / 31, 0, 0, 0)),
              At(1969y / December / 29, 0, 0, 0))
        << "times before the epoch fall into their week too";
}

TEST(WeekCalendarTest, ParsesWeekStarts) {
    struct Case {
        const char* text;
        bool ok;
        const char* described;
    };
    // Day names may be short or full in any letter case, hours and minutes need two digits, and
    // seconds are optional but also two digits. Describe gives one normal form, so "sunday 18:30"
    // comes back as "Sun 18:30:00".
    for (auto [text, ok, described] : std::vector<Case>{{"Mon 00:00", true, "Mon 00:00:00"},
                                                        {"sunday 18:30", true, "Sun 18:30:00"},
                                                        {"WED 06:15:30", true, "Wed 06:15:30"},
                                                        {"Fri 23:59:59", true, "Fri 23:59:59"},
                                                        {"Mon 24:00", false, ""},
                                                        {"Mon 12:60", false, ""},
                                                        {"Mon 1:00", false, ""},
                                                        {"Mon", false, ""},
                                                        {"Mo 00:00", false, ""},
                                                        {"Monday00:00", false, ""},
                                                        {"Mon 00:00:5", false, ""},
                                                        {"", false, ""}}) {
        auto calendar = WeekCalendar::Parse(text);
        EXPECT_EQ(calendar.has_value(), ok) << text;
        if (calendar) {
            EXPECT_EQ(calendar->Describe(), described);
        }
    }
}

TEST(WeekCalendarTest, ConfiguredStartMovesTheBoundary) {
    auto calendar = *WeekCalendar::Parse("Sun 18:30");
    auto start = At(2024y / May / 12, 18, 30, 0);  // a Sunday
    EXPECT_EQ(calendar.StartOfWeek(start), start);
    // At 18:29:59 on Sunday 12 May the old week still runs, so its start is 5 May 18:30, although
    // the calendar day is already the boundary day.
    EXPECT_EQ(calendar.StartOfWeek(start - seconds{1}), start - days{7});
    EXPECT_EQ(calendar.StartOfWeek(At(2024y / May / 19, 18, 29, 59)), start);
}

TEST(TimeTextTest, FormatsBothTimeReplies) {
    // Month, day, hour, minute and second are all different single digits, so a swapped field or a
    // lost leading zero shows up in the text.
    auto time = At(2024y / March / 5, 7, 8, 9);
    EXPECT_EQ(FormatCountdownDate(time), "03-05-2024/07:08:09");
    EXPECT_EQ(FormatServerTime(time), "2024-03-05/07:08:09");
    EXPECT_EQ(FormatServerTime(At(2023y / December / 31, 23, 59, 59)), "2023-12-31/23:59:59");
}

}  // namespace
}  // namespace dld::server
