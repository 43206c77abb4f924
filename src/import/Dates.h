#pragma once

#include "ImportMessage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
class DateFormat;
class TimeZone;
U_NAMESPACE_END

namespace brindlet::importing {

// The order of day, month and year in a file's dates.
enum class DateOrder { DMY, MDY, YMD };
inline constexpr std::array<DateOrder, 3> kDateOrders = {DateOrder::DMY, DateOrder::MDY, DateOrder::YMD};

// "DMY", "MDY" or "YMD".
const char* dateOrderName(DateOrder order);
// The text of `--date-order`: DMY, MDY or YMD, in any case.
Parsed<DateOrder> parseDateOrder(std::string_view text);
// The order of the locale's short date ("en_US" MDY, "de_DE" DMY, "sv_SE" YMD).
DateOrder dateOrderOfLocale(const std::string& locale);

// A date as a file writes it, before its order is known: three numbers with "/", ".", "-" or "'"
// between them (and spaces, as "1/ 5'24"), perhaps a time of day ("10:30", "9:15 PM",
// "10:30:00Z", "T10:30:00+01:00") after a space or "T".
struct WrittenDate {
    std::array<int, 3> numbers{};
    std::array<int, 3> widths{};
    // "'" before the year: a year of this century ("1/15'24", "1/ 5' 4").
    bool apostropheYear = false;
    int hour = 0, minute = 0, second = 0;
    // Minutes east of UTC when the text names its zone ("Z", "+01:00"); none = local time.
    std::optional<int> utcOffset;
};

std::optional<WrittenDate> scanDate(std::string_view text);

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

// The calendar date a written date is in `order`, if it is one. A two-digit year lies within the 80
// years before and the 19 after `thisYear`; after "'" it is of the 2000s. Only a date that begins
// with a four-digit year is read year first, and a year lies within 1900 to 2199.
std::optional<CivilDate> civilDate(const WrittenDate& date, DateOrder order, int thisYear);

// Narrows the orders down over every date of a file: the orders all its dates can be read in,
// and for each order the first date that cannot be (for the message when the user's choice fails).
class DateOrderSurvey {
public:
    explicit DateOrderSurvey(int thisYear) : thisYear_(thisYear) {}

    // Counts a date of the file; false when no order reads it.
    bool add(const WrittenDate& date, int64_t line, std::string_view text);

    bool fits(DateOrder order) const { return !misfits_[index(order)]; }
    // The fitting orders, in the order DMY, MDY, YMD.
    std::vector<DateOrder> fitting() const;
    bool any() const { return fitting().size() > 0; }
    struct Misfit {
        int64_t line;
        std::string text;
    };
    const std::optional<Misfit>& firstMisfit(DateOrder order) const { return misfits_[index(order)]; }
    int thisYear() const { return thisYear_; }

private:
    static size_t index(DateOrder order) { return static_cast<size_t>(order); }

    int thisYear_;
    std::array<std::optional<Misfit>, 3> misfits_;
};

// The local calendar of the user's time zone (or a named one): local days and the moments they
// begin, as the ledger keeps dates (seconds since 1970 as a double) and the history groups them.
class LocalCalendar {
public:
    // An ICU zone name such as "Europe/Berlin"; empty is the user's own.
    explicit LocalCalendar(const std::string& timeZone = {});
    ~LocalCalendar();
    LocalCalendar(const LocalCalendar&) = delete;
    LocalCalendar& operator=(const LocalCalendar&) = delete;

    // The moment a local date and time of day names (the first one, where clocks go back).
    double moment(const CivilDate& date, int hour = 0, int minute = 0, int second = 0) const;
    // The moment of a written date read in `order`, local unless the text names its zone.
    std::optional<double> momentOf(const WrittenDate& date, DateOrder order) const;
    // The local day of a moment, counted from 1970-01-01, and back to its first moment.
    int64_t dayOf(double date) const;
    double startOfDay(int64_t day) const;
    int thisYear() const { return thisYear_; }
    const icu::TimeZone& zone() const;

private:
    std::unique_ptr<icu::Calendar> calendar_;
    int thisYear_ = 2000;
};

// Reads the dates our own CSV export writes: the locale's short date and short time, in the
// calendar's time zone.
class ShortDateTimeReader {
public:
    ShortDateTimeReader(const std::string& locale, const LocalCalendar& calendar);
    ~ShortDateTimeReader();
    std::optional<double> read(std::string_view text) const;
    // How such a date looks, for the message that names what was expected.
    std::string example() const;

private:
    std::unique_ptr<icu::DateFormat> format_;
};

// Days counted from 1970-01-01 of the proleptic Gregorian calendar, and back.
int64_t dayNumber(const CivilDate& date);
CivilDate civilOfDay(int64_t day);

} // namespace brindlet::importing
