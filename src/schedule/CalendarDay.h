#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlet::schedule {

// A local calendar day: which day it is on the wall calendar, whatever the zone's offset. Its
// number (days since 1970-01-01 of the local calendar) is what the file stores to name an
// occurrence, so a clock or zone change never makes one day into two.
using Day = std::chrono::local_days;

// The day of a valid date; nothing for a date that does not exist (2026-02-30).
std::optional<Day> calendarDay(int year, unsigned month, unsigned day);

// Days since 1970-01-01, as the file stores them, and back.
inline int64_t dayNumber(Day day) { return day.time_since_epoch().count(); }
inline Day dayFromNumber(int64_t number) { return Day(std::chrono::days(number)); }

// "2026-03-31", and the same text read back; nothing for any other text or a date that does not exist.
std::string dayText(Day day);
std::optional<Day> dayFromText(std::string_view text);

// The last day of the day's month (the horizon "end of the month").
Day lastDayOfMonth(Day day);

// The years a schedule's days may fall in, so every day has a date value and every step stays small.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 9999;
bool isWithinYears(Day day);

} // namespace brindlet::schedule
