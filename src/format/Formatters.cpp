#include "Formatters.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace brindlet::format {
namespace {

std::string& overriddenLocale() {
    static std::string locale;
    return locale;
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The digits of a typed number, split at the separator: sign, whole part, fraction.
struct TypedNumber {
    bool negative;
    std::string whole;
    std::string fraction;
};

std::optional<TypedNumber> parseTyped(const std::string& text, const std::string& separator) {
    if (text.empty()) return std::nullopt;
    size_t at = 0;
    TypedNumber number{false, {}, {}};
    if (text[0] == '-') {
        number.negative = true;
        at = 1;
    }
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) number.whole += text[at++];
    if (text.compare(at, separator.size(), separator) == 0) {
        at += separator.size();
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) number.fraction += text[at++];
    }
    if (at != text.size() || (number.whole.empty() && number.fraction.empty())) return std::nullopt;
    return number;
}

// Read with from_chars: strtod would follow the C locale that the toolkit sets from the user's.
double valueOf(const TypedNumber& number) {
    const std::string text =
        (number.whole.empty() ? "0" : number.whole) + "." + (number.fraction.empty() ? "0" : number.fraction);
    double magnitude = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    return number.negative ? -magnitude : magnitude;
}

// Adds one to a string of decimal digits.
std::string incremented(std::string digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// The normalised form: "-" for a negative value, the whole part without leading zeros (none for
// 0), the separator and the two digits of the cents.
std::string writtenAmount(bool negative, std::string whole, const std::string& cents, const std::string& separator) {
    whole.erase(0, whole.find_first_not_of('0'));
    const bool zero = whole.empty() && cents == "00";
    return (negative && !zero ? "-" : "") + whole + separator + cents;
}

} // namespace

std::string deviceLocale() {
    if (!overriddenLocale().empty()) return overriddenLocale();
    const std::string name = icu::Locale::getDefault().getName();
    return name.empty() || name == "en_US_POSIX" || name == "c" ? "en_US" : name;
}

void setDeviceLocale(const std::string& locale) { overriddenLocale() = locale; }

std::string decimalSeparator(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) return ".";
    return toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
}

std::optional<double> readLocaleNumber(const std::string& text, const std::string& locale) {
    const auto number = parseTyped(text, decimalSeparator(locale));
    if (!number) return std::nullopt;
    return valueOf(*number);
}

std::string normalizeAmount(const std::string& text, const std::string& locale) {
    const std::string separator = decimalSeparator(locale);
    const auto number = parseTyped(text, separator);
    if (!number) return {};
    // Rounded on the typed digits themselves, so 0.125 becomes .13 and never suffers binary error.
    std::string whole = number->whole;
    std::string cents = (number->fraction + "00").substr(0, 2);
    if (number->fraction.size() > 2 && number->fraction[2] >= '5') {
        const std::string carried = incremented(whole + cents);
        whole = carried.substr(0, carried.size() - 2);
        cents = carried.substr(carried.size() - 2);
    }
    return writtenAmount(number->negative, whole, cents, separator);
}

std::string amountTextOfCents(int64_t cents, const std::string& locale) {
    // From the magnitude's digits, so even the most negative value loses none.
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return writtenAmount(cents < 0, digits.substr(0, digits.size() - 2), digits.substr(digits.size() - 2),
                         decimalSeparator(locale));
}

double readPlainDecimal(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (begin != end && *begin == '+') ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() ? value : 0.0;
}

double readAmountText(const std::string& amount, const std::string& locale) {
    if (auto value = readLocaleNumber(amount, locale)) return *value;
    // An amount written under the other separator still shows its value.
    for (const char* separator : {".", ","})
        if (const auto number = parseTyped(amount, separator)) return valueOf(*number);
    return 0.0;
}

int64_t figureCents(const std::string& text) { return std::llround(readPlainDecimal(text) * 100.0); }

// Formatters are made once per locale and style: every history row asks for two of them.
std::string currencyText(double value, const std::string& locale) {
    const auto cents = std::llround(value * 100.0);
    value = cents == 0 ? 0.0 : static_cast<double>(cents) / 100.0;
    static std::map<std::string, std::unique_ptr<icu::NumberFormat>> made;
    auto& format = made[locale];
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        format.reset(icu::NumberFormat::createCurrencyInstance(icu::Locale(locale.c_str()), status));
        if (U_FAILURE(status)) format.reset();
        if (!format) return std::to_string(value);
        if (format->getMinimumFractionDigits() < 2) format->setMinimumFractionDigits(2);
    }
    icu::UnicodeString out;
    format->format(value, out);
    return toUtf8(out);
}

std::string dateText(double dateValue, DateStyle date, DateStyle time, const std::string& locale) {
    auto icuStyle = [](DateStyle style) {
        switch (style) {
        case DateStyle::Short: return icu::DateFormat::kShort;
        case DateStyle::Medium: return icu::DateFormat::kMedium;
        case DateStyle::Long: return icu::DateFormat::kLong;
        case DateStyle::None: break;
        }
        return icu::DateFormat::kNone;
    };
    // A formatter with a calendar of its own, which takes each date in turn: formatting a bare date
    // would copy the formatter's calendar and time zone for every call, and an export formats a
    // date for every row.
    struct Made {
        std::unique_ptr<icu::DateFormat> format;
        std::unique_ptr<icu::Calendar> calendar;
    };
    static std::map<std::tuple<std::string, DateStyle, DateStyle>, Made> made;
    Made& formatter = made[{locale, date, time}];
    if (!formatter.format) {
        formatter.format.reset(
            icu::DateFormat::createDateTimeInstance(icuStyle(date), icuStyle(time), icu::Locale(locale.c_str())));
        if (!formatter.format) return {};
        formatter.calendar.reset(formatter.format->getCalendar()->clone());
    }
    if (!formatter.calendar) return {};
    UErrorCode status = U_ZERO_ERROR;
    formatter.calendar->setTime(dateValue * 1000.0, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    icu::FieldPosition position;
    formatter.format->format(*formatter.calendar, out, position);
    return toUtf8(out);
}

} // namespace brindlet::format
