/*
 * Turns date texts into calendar dates and moments in two steps, because the order of day, month
 * and year is not known while a text is scanned. scanDate() only collects three numbers, their
 * widths and a time of day; civilDate() later gives them meaning under one order and checks the
 * result. DateOrderSurvey runs that second step for each order to see which ones the dates allow.
 * LocalCalendar makes moments in seconds since 1970 out of ICU's milliseconds; its moment(),
 * though const, rewrites the one ICU calendar it holds, so calls on one object must not overlap.
 */
#include "Dates.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace brindlet::importing {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2199;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to `most` digits at `at`; the number of digits read, 0 when there is none.
int readNumber(std::string_view text, size_t& at, int most, int& value) {
    int width = 0;
    value = 0;
    while (at < text.size() && isDigit(text[at]) && width < most) {
        value = value * 10 + (text[at++] - '0');
        ++width;
    }
    // A further digit means the number is longer than `most`, so it is refused rather than split:
    // "12345" with `most` 4 gives 0, though `at` has already moved past four digits.
    if (at < text.size() && isDigit(text[at])) return 0;
    return width;
}

// Spaces, and the no-break spaces a locale's date and time formats write ("9:15\u202fPM").
void skipSpaces(std::string_view text, size_t& at) {
    while (at < text.size()) {
        if (text[at] == ' ')
            ++at;
        else if (text.substr(at).starts_with("\xC2\xA0"))
            at += 2;
        else if (text.substr(at).starts_with("\xE2\x80\xAF"))
            at += 3;
        else
            break;
    }
}

// `word` must be upper case, since only the text's letters are raised. `at` moves only on a full
// match, so a failed try for "AM" leaves it in place for "PM".
bool readLetters(std::string_view text, size_t& at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    at += word.size();
    return true;
}

// A time of day after the date: H:MM[:SS[.fraction]] [AM|PM] [Z|+HH:MM|+HHMM].
bool readTime(std::string_view text, size_t& at, WrittenDate& date) {
    int width = readNumber(text, at, 2, date.hour);
    if (width == 0 || at >= text.size() || text[at] != ':') return false;
    ++at;
    if (readNumber(text, at, 2, date.minute) != 2) return false;
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (readNumber(text, at, 2, date.second) != 2) return false;
        if (at < text.size() && text[at] == '.') {
            // The fraction is stepped over and dropped; moments are kept to the whole second.
            ++at;
            while (at < text.size() && isDigit(text[at])) ++at;
        }
    }
    skipSpaces(text, at);
    const bool am = readLetters(text, at, "AM");
    const bool pm = !am && readLetters(text, at, "PM");
    if (am || pm) {
        if (date.hour < 1 || date.hour > 12) return false;
        // The remainder turns hour 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12
        // and 9 PM is 21.
        date.hour = date.hour % 12 + (pm ? 12 : 0);
    }
    skipSpaces(text, at);
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
        date.utcOffset = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '-' ? -1 : 1;
        int hours = 0, minutes = 0;
        if (readNumber(text, at, 2, hours) != 2) return false;
        if (at < text.size() && text[at] == ':') ++at;
        if (readNumber(text, at, 2, minutes) != 2 || hours > 14 || minutes > 59) return false;
        // The sign covers hours and minutes alike: "-05:30" is -(5 * 60 + 30) = -330.
        date.utcOffset = sign * (hours * 60 + minutes);
    }
    // Second 60 passes, as a leap second is written.
    return date.hour < 24 && date.minute < 60 && date.second < 61;
}

// `month` must be 1 to 12, as it indexes the table. Century years are leap only when 400 divides
// them: 1900 has a 28-day February, 2000 a 29-day one.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<CivilDate> checked(int year, int month, int day) {
    // The month is tested before daysInMonth() is called, which keeps its table index in range.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return CivilDate{year, month, day};
}

} // namespace

const char* dateOrderName(DateOrder order) {
    switch (order) {
    case DateOrder::DMY: return "DMY";
    case DateOrder::MDY: return "MDY";
    case DateOrder::YMD: break;
    }
    return "YMD";
}

Parsed<DateOrder> parseDateOrder(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const DateOrder order : kDateOrders)
        if (upper == dateOrderName(order)) return {order, {}};
    return {{},
            ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "The date order \"%1\" is none of DMY, MDY and YMD."),
                           {std::string(text)}},
                          0,
                          {}}};
}

DateOrder dateOrderOfLocale(const std::string& locale) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icu::Locale(locale.c_str())));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    // Also taken when ICU gave no format at all, since the cast of a null pointer is null.
    if (!simple) return DateOrder::MDY;
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    const int year = pattern.indexOf(u'y');
    const int month = pattern.indexOf(u'M');
    const int day = pattern.indexOf(u'd');
    // The positions of the pattern letters decide: "dd.MM.yy" has the day at 0 and the month at 3,
    // so DMY; "M/d/yy" has the month first, so MDY. A letter that is absent has position -1.
    if (year >= 0 && (month < 0 || year < month) && (day < 0 || year < day)) return DateOrder::YMD;
    return day >= 0 && month >= 0 && day < month ? DateOrder::DMY : DateOrder::MDY;
}

std::optional<WrittenDate> scanDate(std::string_view text) {
    WrittenDate date;
    size_t at = 0;
    skipSpaces(text, at);
    char firstSeparator = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            skipSpaces(text, at);
            if (at >= text.size()) return std::nullopt;
            const char separator = text[at];
            if (separator != '/' && separator != '.' && separator != '-' && separator != '\'') return std::nullopt;
            // "'" only before the year; otherwise both separators are the same.
            if (i == 1) {
                if (separator == '\'') return std::nullopt;
                firstSeparator = separator;
            } else if (separator == '\'') {
                date.apostropheYear = true;
            } else if (separator != firstSeparator) {
                return std::nullopt;
            }
            ++at;
            skipSpaces(text, at);
        }
        // The widths are kept beside the values because civilDate() needs them: "04" and "2004"
        // follow different year rules, and four digits in front mark a year.
        date.widths[i] = readNumber(text, at, 4, date.numbers[i]);
        if (date.widths[i] == 0) return std::nullopt;
    }
    // A time after "T", ", " or spaces; a "," or "T" with nothing after it is none.
    size_t time = at;
    const bool comma = time < text.size() && text[time] == ',';
    if (comma) ++time;
    const bool letterT = time < text.size() && text[time] == 'T';
    if (letterT)
        ++time;
    else
        skipSpaces(text, time);
    if (time < text.size()) {
        // `time == at` means that something other than a comma, "T" or space touches the date, as
        // in "1/5/2024x".
        if (time == at || !readTime(text, time, date)) return std::nullopt;
    } else if (comma || letterT) {
        return std::nullopt;
    }
    at = time;
    skipSpaces(text, at);
    if (at != text.size()) return std::nullopt;
    return date;
}

std::optional<CivilDate> civilDate(const WrittenDate& date, DateOrder order, int thisYear) {
    const auto& n = date.numbers;
    const auto& w = date.widths;
    if (order == DateOrder::YMD) {
        // The "'" can only stand before the third number, which is the day here, so such a date is
        // never year first.
        if (w[0] != 4 || w[1] > 2 || w[2] > 2 || date.apostropheYear) return std::nullopt;
        return checked(n[0], n[1], n[2]);
    }
    if (w[0] > 2 || w[1] > 2) return std::nullopt;
    int year = 0;
    if (w[2] == 4) {
        year = n[2];
    } else if (date.apostropheYear && w[2] <= 2) {
        year = 2000 + n[2];
    } else if (w[2] == 2) {
        const int base = thisYear - 80;
        // Picks the one year from `base` to `base` + 99 that ends in the two digits. With
        // `thisYear` 2026, `base` is 1946: 46 gives 1946 + 0 = 1946, and 45 gives 1946 + 99 =
        // 2045. Adding 100 keeps the left side of the remainder from going negative.
        year = base + (n[2] - base % 100 + 100) % 100;
    } else {
        return std::nullopt;
    }
    return order == DateOrder::DMY ? checked(year, n[1], n[0]) : checked(year, n[0], n[1]);
}

// Tries the date in every order and keeps only the first misfit of each; a misfit is not cleared
// again, so an order once ruled out stays out. "25/1/2024" rules out MDY (no month 25) and YMD (no
// four-digit start) but is still readable as DMY.
bool DateOrderSurvey::add(const WrittenDate& date, int64_t line, std::string_view text) {
    bool readable = false;
    for (const DateOrder order : kDateOrders) {
        if (civilDate(date, order, thisYear_))
            readable = true;
        else if (!misfits_[index(order)])
            misfits_[index(order)] = Misfit{line, std::string(text)};
    }
    return readable;
}

// An order fits until add() records a misfit for it, so a survey without dates returns all three.
std::vector<DateOrder> DateOrderSurvey::fitting() const {
    std::vector<DateOrder> orders;
    for (const DateOrder order : kDateOrders)
        if (fits(order)) orders.push_back(order);
    return orders;
}

LocalCalendar::LocalCalendar(const std::string& timeZone) {
    icu::TimeZone* zone = timeZone.empty() ? icu::TimeZone::createDefault()
                                           : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone));
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of `zone`, which is why it is not deleted here.
    calendar_ = std::make_unique<icu::GregorianCalendar>(zone, status);
    // A day whose midnight is skipped begins at the first valid moment; a repeated hour counts once.
    calendar_->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar_->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar_->setTime(icu::Calendar::getNow(), status);
    // The year is that of the chosen zone and is read once, so two-digit years keep the same
    // window for the life of the object.
    thisYear_ = calendar_->get(UCAL_YEAR, status);
}

// Defined here because the header only declares icu::Calendar, and the unique_ptr needs the full
// type to delete it.
LocalCalendar::~LocalCalendar() = default;

const icu::TimeZone& LocalCalendar::zone() const { return calendar_->getTimeZone(); }

double LocalCalendar::moment(const CivilDate& date, int hour, int minute, int second) const {
    // Without this, fields left from the last call or from the constructor's current time,
    // milliseconds included, would leak into the result.
    calendar_->clear();
    // ICU counts months from 0, so January is passed as 0.
    calendar_->set(date.year, date.month - 1, date.day, hour, minute, second);
    UErrorCode status = U_ZERO_ERROR;
    return calendar_->getTime(status) / 1000.0;
}

std::optional<double> LocalCalendar::momentOf(const WrittenDate& date, DateOrder order) const {
    const auto civil = civilDate(date, order, thisYear_);
    if (!civil) return std::nullopt;
    // Tests whether an offset is present, not its value, so "Z" with offset 0 comes this way too.
    // The zone's rules play no part: 10:30 with "+01:00" is 10:30 less 3600 seconds, 09:30 UTC.
    if (date.utcOffset)
        return static_cast<double>(dayNumber(*civil) * 86400 + date.hour * 3600 + date.minute * 60 + date.second -
                                   *date.utcOffset * 60);
    return moment(*civil, date.hour, date.minute, date.second);
}

int64_t LocalCalendar::dayOf(double date) const {
    // The local time is the moment plus the zone's offset at that moment; its day follows.
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, daylight = 0;
    zone().getOffset(date * 1000.0, false, raw, daylight, status);
    // Rounding down, not toward zero, puts the second before 1970 in day -1. In Berlin, 1704063600
    // (23:00 UTC on 31 December 2023) plus 3600 is 1704067200, day 19723, which is 1 January 2024.
    return static_cast<int64_t>(std::floor((date + (raw + daylight) / 1000.0) / 86400.0));
}

// Goes through the calendar date because a local day can last 23 or 25 hours where clocks change,
// so multiplying by 86400 would miss its midnight.
double LocalCalendar::startOfDay(int64_t day) const { return moment(civilOfDay(day)); }

ShortDateTimeReader::ShortDateTimeReader(const std::string& locale, const LocalCalendar& calendar)
    : format_(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort,
                                                      icu::Locale(locale.c_str()))) {
    if (!format_) return;
    // Lenient about the spaces (a spreadsheet turns the narrow space before "PM" into a plain
    // one), strict about the calendar: no 32nd of a month.
    format_->setLenient(true);
    // Must follow setLenient(), which makes the calendar lenient as well.
    format_->setCalendarLenient(false);
    format_->setTimeZone(calendar.zone());
}

ShortDateTimeReader::~ShortDateTimeReader() = default;

std::optional<double> ShortDateTimeReader::read(std::string_view text) const {
    if (!format_) return std::nullopt;
    while (text.ends_with(' ')) text.remove_suffix(1);
    while (text.starts_with(' ')) text.remove_prefix(1);
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    icu::ParsePosition position(0);
    const UDate date = format_->parse(unicode, position);
    // The parse has to use up the whole text; ICU by itself would stop after a valid date and
    // ignore what follows.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length() || unicode.isEmpty())
        return std::nullopt;
    return date / 1000.0;
}

std::string ShortDateTimeReader::example() const {
    if (!format_) return {};
    icu::UnicodeString text;
    // Milliseconds for 23:59 UTC, written in the calendar's zone, so the day and hour shown depend
    // on it.
    format_->format(1769903940000.0, text); // the last minute of January 2026
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Counts years from March, so that a leap day is the last day of its year and shifts no month. For
// 1970-01-01 the year is 1969, `era` 4, `dayOfYear` 306 and `dayOfEra` 135080; 4 * 146097 + 135080
// - 719468 is 0. The date must be valid, as nothing here checks it.
int64_t dayNumber(const CivilDate& date) {
    const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds down for negative years too, which keeps `yearOfEra` within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilOfDay(int64_t day) {
    day += 719468;
    const int64_t era = (day >= 0 ? day : day - 146096) / 146097;
    const int64_t dayOfEra = day - era * 146097;
    // Takes out the leap days passed so far before dividing by 365. The last term matters on the
    // final day of an era: 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    // `shifted` counts months from March as 0, so 10 and 11 are January and February, which belong
    // to the next calendar year and get the 1 added below.
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, dayOfMonth};
}

} // namespace brindlet::importing
