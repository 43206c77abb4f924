/*
 * Converts between date values and local days or minutes through one ICU calendar per zone. Going
 * to local time needs only the zone's offset at that moment, while dateValueAt writes local fields
 * into the calendar and lets ICU resolve them. That write happens inside a const method, so copies
 * clone the calendar and never share it.
 */
#include "Zone.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cmath>

namespace brindlet::schedule {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
constexpr double kMillisecondsPerMinute = 60000.0;

// The calendar adopts the zone, so the caller must not delete it afterwards, not even when null
// comes back.
std::unique_ptr<icu::Calendar> calendarIn(icu::TimeZone* zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, status);
    if (U_FAILURE(status)) return nullptr;
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

} // namespace

Zone::Zone(std::unique_ptr<icu::Calendar> calendar) : calendar_(std::move(calendar)) {}
Zone::Zone(const Zone& other) : calendar_(other.calendar_->clone()) {}
Zone& Zone::operator=(const Zone& other) {
    if (this != &other) calendar_.reset(other.calendar_->clone());
    return *this;
}
Zone::Zone(Zone&&) noexcept = default;
Zone& Zone::operator=(Zone&&) noexcept = default;
Zone::~Zone() = default;

const Zone& Zone::system() {
    // Built on the first call and kept for the whole run, so a later change of the system's zone
    // is not picked up.
    static const Zone zone(calendarIn(icu::TimeZone::createDefault()));
    return zone;
}

std::optional<Zone> Zone::named(std::string_view name) {
    icu::TimeZone* zone =
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), name.size())));
    icu::UnicodeString found;
    // ICU answers an unknown name with its placeholder zone, not with null, so the ID has to be
    // compared.
    if (!zone || zone->getID(found) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) {
        delete zone;
        return std::nullopt;
    }
    auto calendar = calendarIn(zone);
    if (!calendar) return std::nullopt;
    return Zone(std::move(calendar));
}

std::string Zone::name() const {
    icu::UnicodeString id;
    calendar_->getTimeZone().getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

double Zone::offsetMilliseconds(double dateValue) const {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    calendar_->getTimeZone().getOffset(dateValue * 1000.0, false, raw, dst, status);
    return U_SUCCESS(status) ? static_cast<double>(raw) + dst : 0.0;
}

Day Zone::dayOf(double dateValue) const {
    const double local = dateValue * 1000.0 + offsetMilliseconds(dateValue);
    // Floor, not truncation, keeps times before 1970 on the right day: -1 in UTC gives day -1,
    // where a cast alone would give day 0.
    return dayFromNumber(static_cast<int64_t>(std::floor(local / kMillisecondsPerDay)));
}

int Zone::minuteOfDayOf(double dateValue) const {
    const double local = dateValue * 1000.0 + offsetMilliseconds(dateValue);
    // The floored day keeps the rest positive: -60 in UTC is 86340000 ms into day -1, minute 1439.
    const double intoDay = local - std::floor(local / kMillisecondsPerDay) * kMillisecondsPerDay;
    return static_cast<int>(intoDay / kMillisecondsPerMinute);
}

double Zone::dateValueAt(Day day, int minuteOfDay) const {
    const std::chrono::year_month_day date(day);
    // Clearing first drops the milliseconds left from an earlier conversion, which set() does not
    // touch. ICU counts months from 0.
    calendar_->clear();
    calendar_->set(static_cast<int32_t>(date.year()), static_cast<int32_t>(static_cast<unsigned>(date.month())) - 1,
                   static_cast<int32_t>(static_cast<unsigned>(date.day())), minuteOfDay / 60, minuteOfDay % 60, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate milliseconds = calendar_->getTime(status);
    return U_SUCCESS(status) ? milliseconds / 1000.0 : 0.0;
}

// Steps by calendar day, not by 86400 seconds, so days of 23 or 25 hours also end at local
// midnight.
double Zone::startOfNextDay(double dateValue) const { return dateValueAt(dayOf(dateValue) + std::chrono::days(1), 0); }

Day Zone::today() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return dayOf(std::chrono::duration<double>(now).count());
}

} // namespace brindlet::schedule
