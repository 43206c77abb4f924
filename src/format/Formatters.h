#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindlet::format {

// Number and date texts as the user's locale writes them. Every function takes the locale as an
// ICU locale name ("en_US", "de_DE"); deviceLocale() is the user's own.
std::string deviceLocale();
// Replaces the user's locale, for tests and for a locale chosen at start.
void setDeviceLocale(const std::string& locale);

// The locale's decimal separator, "." or "," for instance.
std::string decimalSeparator(const std::string& locale = deviceLocale());

// A text the user typed, read as a number: an optional minus sign, digits, optionally the
// locale's decimal separator and digits. Nothing else, and no empty text, has a value.
std::optional<double> readLocaleNumber(const std::string& text, const std::string& locale = deviceLocale());

// The typed number with exactly two decimals (half away from zero), the locale's separator, no
// grouping, "-" for negatives and no digit before the separator when the whole part is 0:
// "12.5" gives "12.50", "0" gives ".00". A text without value gives "".
std::string normalizeAmount(const std::string& text, const std::string& locale = deviceLocale());

// An amount in whole cents written as amount normalisation writes a typed one: 15000 is "150.00"
// ("150,00" in German), 0 is ".00", -50 is "-.50". For showing a stored amount where the user
// may take it up and save it again.
std::string amountTextOfCents(int64_t cents, const std::string& locale = deviceLocale());

// The leading decimal number of a figure text, "." as separator; a text without one reads as 0.
double readPlainDecimal(const std::string& text);

// An amount text of either separator read as a number, as the history shows it; no value reads as 0.
double readAmountText(const std::string& amount, const std::string& locale = deviceLocale());

// A figure text in whole cents, rounded half away from zero, for exact differences of figures:
// "12.5" is 1250, "" and texts that do not begin with a number are 0.
int64_t figureCents(const std::string& text);

// The locale's currency format with at least two decimals. The value is rounded to the cent
// first, so a binary residue never shows, and nothing rounds to a negative zero.
std::string currencyText(double value, const std::string& locale = deviceLocale());

enum class DateStyle { None, Short, Medium, Long };
// A date value (seconds since 1970) in the locale's date and time styles, in the user's time zone.
std::string dateText(double dateValue, DateStyle date, DateStyle time, const std::string& locale = deviceLocale());

} // namespace brindlet::format
