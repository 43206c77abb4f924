// Local days and stored dates in zones with DST.
#include "schedule/Zone.h"
#include "Days.h"
#include "schedule/Rule.h"

#include <gtest/gtest.h>

using namespace brindlet::schedule;
using namespace brindlet::schedule::test;

namespace {

// An unknown name gives an empty optional, so a misspelt zone in a test throws with that name
// instead of reading through an empty result.
Zone zone(const char* name) {
    auto found = Zone::named(name);
    if (!found) throw std::invalid_argument(name);
    return *found;
}

// Seconds since 1970 of a day at an hour and minute UTC.
double utc(const char* dayText, int hour, int minute = 0) {
    // A day before 1970 has a negative day number: 1969-12-31 at 12:00 gives -86400 + 43200 =
    // -43200.
    return static_cast<double>(dayNumber(day(dayText))) * 86400.0 + hour * 3600.0 + minute * 60.0;
}

} // namespace

TEST(Zone, NamesAZoneOrNothing) {
    EXPECT_EQ(zone("Europe/Berlin").name(), "Europe/Berlin");
    EXPECT_EQ(Zone::named("Nowhere/Atlantis"), std::nullopt);
    EXPECT_EQ(Zone::named(""), std::nullopt);
    // The tests run with TZ=UTC: the system's zone is that one.
    EXPECT_EQ(Zone::system().dayOf(utc("2026-03-10", 23, 59)), day("2026-03-10"));
}

TEST(Zone, StoredDatesOfLocalDaysAtATimeOfDay) {
    struct Case {
        const char* zone;
        const char* day;
        int minuteOfDay;
        double expected;
        const char* what;
    };
    // The expected values are in UTC, worked out by hand. Berlin's clocks jump from 02:00 to 03:00
    // at 01:00 UTC on 29 March 2026, so 02:00, 02:30 and 03:00 share that one instant. On 25
    // October 02:30 comes at 00:30 UTC and again at 01:30 UTC, and the earlier is wanted.
    const Case cases[] = {
        {"Europe/Berlin", "2026-01-15", 12 * 60, utc("2026-01-15", 11), "winter: UTC+1"},
        {"Europe/Berlin", "2026-07-15", 12 * 60, utc("2026-07-15", 10), "summer: UTC+2"},
        {"Europe/Berlin", "2026-03-29", 2 * 60 + 30, utc("2026-03-29", 1), "02:30 is skipped: the gap's end, 03:00"},
        {"Europe/Berlin", "2026-03-29", 2 * 60, utc("2026-03-29", 1), "02:00 is skipped too"},
        {"Europe/Berlin", "2026-03-29", 3 * 60, utc("2026-03-29", 1), "03:00 is the first valid minute"},
        {"Europe/Berlin", "2026-03-29", 1 * 60 + 59, utc("2026-03-29", 0, 59), "01:59 is before the gap"},
        {"Europe/Berlin", "2026-10-25", 2 * 60 + 30, utc("2026-10-25", 0, 30), "02:30 twice: the first, summer time"},
        {"America/New_York", "2026-03-08", 2 * 60 + 30, utc("2026-03-08", 7), "02:30 is skipped: 03:00 EDT"},
        {"America/New_York", "2026-11-01", 1 * 60 + 30, utc("2026-11-01", 5, 30), "01:30 twice: the first, EDT"},
        {"America/New_York", "2026-01-15", 0, utc("2026-01-15", 5), "midnight EST"},
        {"UTC", "2026-01-15", 23 * 60 + 59, utc("2026-01-15", 23, 59), "no offset"},
    };
    for (const Case& c : cases) {
        const Zone z = zone(c.zone);
        EXPECT_DOUBLE_EQ(z.dateValueAt(day(c.day), c.minuteOfDay), c.expected)
            << c.zone << " " << c.day << ": " << c.what;
        // The day has to survive the way back, but the minute need not: a skipped 02:30 is stored
        // as 03:00, so the minute is not compared here.
        EXPECT_EQ(z.dayOf(c.expected), day(c.day)) << c.what;
    }
}

TEST(Zone, TheDayAndMinuteOfAStoredDate) {
    const Zone berlin = zone("Europe/Berlin");
    const Zone newYork = zone("America/New_York");
    // This instant is 00:30 on the 11th in Berlin, at UTC+1, and 19:30 on the 10th in New York,
    // which has been at UTC-4 since 8 March.
    const double lateEvening = utc("2026-03-10", 23, 30);
    EXPECT_EQ(berlin.dayOf(lateEvening), day("2026-03-11"));
    EXPECT_EQ(berlin.minuteOfDayOf(lateEvening), 30);
    EXPECT_EQ(newYork.dayOf(lateEvening), day("2026-03-10"));
    EXPECT_EQ(newYork.minuteOfDayOf(lateEvening), 19 * 60 + 30);
    // A negative value must round down to its day. This one is 07:00 in New York, and rounding
    // toward zero would give 1970-01-01.
    EXPECT_EQ(newYork.dayOf(utc("1969-12-31", 12)), day("1969-12-31"));
}

TEST(Zone, TheNextDayStartsAtLocalMidnightOnDstDays) {
    const Zone berlin = zone("Europe/Berlin");
    // The midnight that ends 28 March is still at UTC+1, so 23:00 UTC; the one that ends 29 March
    // is at UTC+2, so 22:00 UTC. That day lasts 23 hours, and 25 October lasts 25, which is why
    // adding 24 hours to a day's start would miss.
    EXPECT_DOUBLE_EQ(berlin.startOfNextDay(utc("2026-03-28", 12)), utc("2026-03-28", 23));
    EXPECT_DOUBLE_EQ(berlin.startOfNextDay(utc("2026-03-29", 12)), utc("2026-03-29", 22));
    EXPECT_DOUBLE_EQ(berlin.startOfNextDay(utc("2026-10-25", 12)), utc("2026-10-25", 23));
}

// A weekly entry at 09:00 keeps 09:00 and its weekday on both sides of a change: the stored dates
// are a week apart less the hour the clocks skip.
TEST(Zone, WeeklyEntriesKeepTheirLocalTimeAcrossDst) {
    for (const char* name : {"Europe/Berlin", "America/New_York"}) {
        const Zone z = zone(name);
        const Rule weekly = Rule::everyWeeks(1, day("2026-02-24"));
        // Both ends count: 24 February, five Tuesdays in March, 7 and 14 April make eight days.
        // The span holds the spring change of both zones, 8 March in New York and 29 March in
        // Berlin.
        const auto days = weekly.between(day("2026-02-24"), day("2026-04-14"));
        ASSERT_EQ(days.size(), 8u);
        int shortWeeks = 0;
        for (std::size_t i = 0; i + 1 < days.size(); ++i) {
            const double from = z.dateValueAt(days[i], 9 * 60), to = z.dateValueAt(days[i + 1], 9 * 60);
            EXPECT_EQ(z.minuteOfDayOf(to), 9 * 60) << name;
            EXPECT_EQ(z.dayOf(to), days[i + 1]) << name;
            // The week with the change lasts 604800 - 3600 = 601200 seconds. Comparing with == is
            // sound because whole seconds of this size are exact in a double.
            if (to - from == 7 * 86400.0 - 3600.0)
                ++shortWeeks;
            else
                EXPECT_DOUBLE_EQ(to - from, 7 * 86400.0) << name;
        }
        EXPECT_EQ(shortWeeks, 1) << name;
    }
}

TEST(Zone, CopiesConvertOnTheirOwn) {
    const Zone berlin = zone("Europe/Berlin");
    Zone copy = berlin;
    // Assigning over the copy must leave the first zone's name and conversion alone: midnight in
    // Berlin on 15 January is still 23:00 UTC on the 14th.
    copy = zone("America/New_York");
    EXPECT_EQ(berlin.name(), "Europe/Berlin");
    EXPECT_EQ(copy.name(), "America/New_York");
    EXPECT_DOUBLE_EQ(berlin.dateValueAt(day("2026-01-15"), 0), utc("2026-01-14", 23));
}
