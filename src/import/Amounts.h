#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlet::importing {

// Which of "." and "," a file writes before the cents.
enum class DecimalMark { Unknown, Point, Comma };

// An amount as a file writes it: its sign and its digits, split by the marks between them, before
// it is known which mark (if any) stands before the cents. "-1.234,50", "(12.50)", "12,50-",
// "€ 1'234.50" and ".50" are amounts; a currency sign or code in front or behind is passed over.
struct WrittenAmount {
    bool negative = false;
    std::string digits;
    // The marks between the digits, in order: '.', ',', '\'' or ' ' (any space).
    std::string marks;
    // The number of digits before, between and after the marks (one more than there are marks).
    std::vector<size_t> groups;
};

std::optional<WrittenAmount> scanAmount(std::string_view text);

// What the text alone shows of the decimal mark: "12,50" or "1.234,5" show a comma, "1,234,567"
// shows a point (its commas group); "1,234" could be either, and "12" shows nothing: Unknown.
DecimalMark evidentMark(const WrittenAmount& amount);

// The amount in exact cents (rounded half away from zero past the second decimal), negative for
// "-", "(...)" and a trailing "-". `fileMark` (Point or Comma) settles a text that could be read
// either way. None when the marks do not fit one reading ("1.2.3") or the amount is beyond 10^13.
std::optional<int64_t> amountCents(const WrittenAmount& amount, DecimalMark fileMark);

// Cents as an amount text of the ledger: two decimals after `separator`, no grouping, "-" before a
// negative amount, and no digit before the separator when the whole part is 0 (1250 is "12.50",
// 50 is ".50", 0 is ".00"), as amount normalisation writes them.
std::string amountText(int64_t cents, char separator);

// Whether a text is already an amount text of the ledger: an optional "-", digits, "." or "," and
// exactly two digits ("12,50", "-3.40", ".50"). Our own exports write amounts only so.
bool isAmountText(std::string_view text);

// An amount text as the ledger reads it, in cents: a "," as third-last character is the decimal
// mark, otherwise a "." is; a text that is no amount counts 0.
int64_t ledgerCents(std::string_view amount);

} // namespace brindlet::importing
