/*
 * Converts between calendar dates, their ten-character text and the day count the schedules work
 * in. Text is split into numbers and then goes through calendarDay, so one check decides which
 * dates exist.
 */
#include "CalendarDay.h"

#include <cstdio>

namespace brindlet::schedule {

using namespace std::chrono;

std::optional<Day> calendarDay(int year, unsigned month, unsigned day) {
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // Must come before the conversion, which would carry 2026-02-30 over to March 2.
    if (!date.ok()) return std::nullopt;
    return Day(date);
}

std::string dayText(Day day) {
    const year_month_day date(day);
    char text[16];
    // Zero padding gives the fixed positions dayFromText relies on.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<Day> dayFromText(std::string_view text) {
    // The length is tested first, so the indexes here and in number stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length) -> std::optional<unsigned> {
        unsigned value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            // Digits only: a sign or a space makes the whole text no date.
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), dayOfMonth = number(8, 2);
    if (!year || !month || !dayOfMonth) return std::nullopt;
    return calendarDay(static_cast<int>(*year), *month, *dayOfMonth);
}

Day lastDayOfMonth(Day day) {
    const year_month_day date(day);
    return Day(date.year() / date.month() / last);
}

bool isWithinYears(Day day) {
    const int year = static_cast<int>(year_month_day(day).year());
    return year >= kFirstYear && year <= kLastYear;
}

} // namespace brindlet::schedule
