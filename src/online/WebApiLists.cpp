/*
 * Reads the plain-text replies of the list, countdown and server time endpoints into values.
 * `Split` cuts them at their separators. The two list readers are lenient and turn missing parts
 * into empty texts, while the two date readers check what they read and give no value when a part
 * is wrong.
 */
#include "online/WebApiLists.h"

#include <charconv>

namespace online {

namespace {

// Gives at least one part, empty for an empty text. The parts are views into `text`, so results
// that outlive the reply must copy them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string Part(const std::vector<std::string_view>& parts, std::size_t index) {
    return index < parts.size() ? std::string(parts[index]) : std::string();
}

// Accepts a whole, non-negative decimal number; leading zeros are fine, so "08" reads as 8.
bool ReadNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "hh:mm:ss" into its three numbers.
bool ReadClock(std::string_view text, UtcDateTime& at) {
    // All three parts are required, so "12:30" fails. Second 60 passes, which leaves room for a
    // leap second, but hour 24 does not.
    auto parts = Split(text, ':');
    return parts.size() == 3 && ReadNumber(parts[0], at.hour) && ReadNumber(parts[1], at.minute) &&
           ReadNumber(parts[2], at.second) && at.hour < 24 && at.minute < 60 && at.second < 61;
}

bool PlausibleDate(const UtcDateTime& at) {
    return at.year >= 1970 && at.month >= 1 && at.month <= 12 && at.day >= 1 && at.day <= 31;
}

}  // namespace

std::vector<ThisWeekEntry> ParseThisWeekList(std::string_view reply) {
    auto elements = Split(reply, ';');
    std::vector<ThisWeekEntry> entries;
    // Starting at 1 skips the status word and makes the index the rank: "Success;A:120;B:90" gives
    // A rank 1 and B rank 2, and "Success" alone gives no entries.
    for (std::size_t i = 1; i < elements.size(); ++i) {
        auto parts = Split(elements[i], ':');
        entries.push_back(ThisWeekEntry{static_cast<int>(i), Part(parts, 0), Part(parts, 1)});
    }
    return entries;
}

std::vector<LastWeekEntry> ParseLastWeekList(std::string_view reply) {
    std::vector<LastWeekEntry> entries;
    // A week nobody ran in comes back as an empty text: no entries, not one blank one.
    if (reply.empty()) return entries;
    auto elements = Split(reply, ';');
    for (std::size_t k = 0; k < elements.size(); ++k) {
        auto parts = Split(elements[k], ':');
        LastWeekEntry entry{static_cast<int>(k + 1), Part(parts, 0), Part(parts, 1), "", ""};
        // Ranks 1 to 6 are the places with a prize. Later entries keep both fields empty even if
        // the reply has parts for them.
        if (k < 6) {
            entry.playerId = Part(parts, 2);
            entry.rewardFlag = Part(parts, 3);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::int64_t UtcDateTime::EpochSeconds() const {
    // Days from the civil calendar (proleptic Gregorian), so no time zone of the machine applies.
    int y = year - (month <= 2 ? 1 : 0);
    // Years are counted from March, which puts the leap day last. The adjustment for negative
    // years makes the division round down.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yearOfEra = y - era * 400;
    // Days since 1 March: March gives (0 + 2) / 5 = 0 before the day is added, April (153 + 2) / 5
    // = 31.
    int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and the day of the era
    // 135080, so 584388 + 135080 - 719468 = 0.
    std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<UtcDateTime> ParseCountdownDate(std::string_view reply) {
    auto halves = Split(reply, '/');
    if (halves.size() < 2) return std::nullopt;
    auto date = Split(halves[0], '-');
    UtcDateTime at;
    // The month comes first here and the year last, unlike in the server time.
    if (date.size() != 3 || !ReadNumber(date[0], at.month) || !ReadNumber(date[1], at.day) ||
        !ReadNumber(date[2], at.year) || !ReadClock(halves[1], at) || !PlausibleDate(at)) {
        return std::nullopt;
    }
    return at;
}

std::optional<ServerTime> ParseServerTime(std::string_view reply) {
    auto halves = Split(reply, '/');
    if (halves.size() < 2) return std::nullopt;
    auto date = Split(halves[0], '-');
    if (date.size() != 3) return std::nullopt;
    std::string digits;
    // "2001-02-03" becomes 20010203. Such numbers sort by date as long as month and day have two
    // digits.
    for (auto group : date) digits += group;
    long long number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    // Read only to check the time; the result keeps the original text.
    UtcDateTime clock;
    if (!ReadClock(halves[1], clock)) return std::nullopt;
    return ServerTime{number, std::string(halves[1])};
}

}  // namespace online
