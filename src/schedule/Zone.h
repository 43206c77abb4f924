#pragma once

#include "CalendarDay.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace brindlet::schedule {

// A named time zone, the bridge between date values (seconds since 1970, as every date is stored)
// and local calendar days. Schedules count in local days; only the stored date of an occurrence
// and "today" need a zone.
//
// The stored date of an occurrence is its day at the schedule's local time of day. A time the
// day does not have (the hour the clocks skip in spring) becomes the first minute after the gap,
// 02:30 in Berlin on 2026-03-29 is 03:00; a time the day has twice (the hour repeated in autumn)
// is its first, the summer-time one.
//
// Not for sharing between threads (it keeps one calendar for its conversions).
class Zone {
public:
    // The zone the system gives the program (TZ, or the machine's), the one dates are shown in.
    static const Zone& system();
    // A zone by its name ("Europe/Berlin", "America/New_York", "UTC"); nothing for a name no zone has.
    static std::optional<Zone> named(std::string_view name);

    Zone(const Zone& other);
    Zone& operator=(const Zone& other);
    Zone(Zone&&) noexcept;
    Zone& operator=(Zone&&) noexcept;
    ~Zone();

    std::string name() const;

    // The local day and the minute of that day (0 to 1439) a date value falls on.
    Day dayOf(double dateValue) const;
    int minuteOfDayOf(double dateValue) const;
    // The date value of a local day at a minute of that day (0 to 1439), as above for DST.
    double dateValueAt(Day day, int minuteOfDay) const;
    // The local midnight that starts the next day: when the window checks for due occurrences again.
    double startOfNextDay(double dateValue) const;
    // The system clock's day here (moved by faketime like every clock read).
    Day today() const;

private:
    explicit Zone(std::unique_ptr<icu::Calendar> calendar);
    // Local time minus UTC at a date value, in milliseconds.
    double offsetMilliseconds(double dateValue) const;

    std::unique_ptr<icu::Calendar> calendar_;
};

} // namespace brindlet::schedule
