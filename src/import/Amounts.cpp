/*
 * Turns written money amounts into whole cents and back into text. A scan first strips signs,
 * currencies and outer spaces and records the digits, the marks and the group lengths, without
 * deciding what a mark means. The marks themselves then settle which one stands before the cents,
 * and the caller's mark counts only where they leave it open. The grouping is checked under that
 * reading before any cents are computed, so a misgrouped number gives no value.
 */
#include "Amounts.h"

#include <algorithm>
#include <array>

namespace brindlet::importing {
namespace {

// Counted without leading zeros. Thirteen digits times 100 stay below 10^15, so the cents and
// their rounding fit easily in int64_t.
constexpr size_t kLongestWhole = 13;

// The spaces amounts are padded or grouped with: ASCII space and tab, no-break space, narrow
// no-break space, thin space.
size_t spaceAt(std::string_view text, size_t at) {
    // The result is the width of the space in bytes, 0 for none, so callers use it both as the
    // test and as the length to skip.
    if (at >= text.size()) return 0;
    if (text[at] == ' ' || text[at] == '\t') return 1;
    for (const std::string_view space : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"})
        if (text.substr(at).starts_with(space)) return space.size();
    return 0;
}

// Whether the text begins with `prefix`, its ASCII letters in any case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is raised to capitals, so the prefix must already be in capitals; bytes of
        // UTF-8 symbols compare unchanged.
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

constexpr std::array<std::string_view, 10> kCurrencies = {"\xE2\x82\xAC", "$",   "\xC2\xA3", "\xC2\xA5", "EUR",
                                                          "USD",          "GBP", "CHF",      "CAD",      "AUD"};
constexpr std::string_view kMinusSign = "\xE2\x88\x92"; // U+2212

size_t currencyAtFront(std::string_view text) {
    for (const auto currency : kCurrencies)
        if (startsWithNoCase(text, currency)) return currency.size();
    return 0;
}

size_t currencyAtBack(std::string_view text) {
    for (const auto currency : kCurrencies)
        if (text.size() >= currency.size() && startsWithNoCase(text.substr(text.size() - currency.size()), currency))
            return currency.size();
    return 0;
}

// Must know the same spaces as spaceAt, or padding accepted in front of an amount would make it
// unreadable behind.
size_t trailingSpace(std::string_view text) {
    for (const std::string_view space : {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"})
        if (text.ends_with(space)) return space.size();
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
DecimalMark markOf(char c) {
    return c == '.' ? DecimalMark::Point : c == ',' ? DecimalMark::Comma : DecimalMark::Unknown;
}
bool isPointOrComma(char c) { return c == '.' || c == ','; }

// The decimal mark's place in `marks`, or npos when every mark groups, for a reading in which
// `decimal` ('.' or ',', or 0 for none) stands before the cents.
size_t decimalIndex(const WrittenAmount& amount, char decimal) {
    // Only the last mark can stand before the cents: in "1.234,56" a decimal "," is found at index
    // 1, while a decimal "." gives npos.
    if (decimal == 0 || amount.marks.empty() || amount.marks.back() != decimal) return std::string::npos;
    return amount.marks.size() - 1;
}

// A reading groups digits in threes (or twos, as some locales do, save the last group), and has
// at most one decimal mark, the last one.
bool fits(const WrittenAmount& amount, size_t decimalAt) {
    const size_t groupingMarks = decimalAt == std::string::npos ? amount.marks.size() : decimalAt;
    for (size_t i = 0; i < groupingMarks; ++i) {
        // The decimal mark may not group as well, which refuses "1,234.567,89".
        if (decimalAt != std::string::npos && amount.marks[i] == amount.marks[decimalAt]) return false;
        const size_t after = amount.groups[i + 1];
        const bool lastGroup = i + 1 == groupingMarks;
        // groups[i + 1] holds the digits after marks[i]. "12,34,567" passes with groups 2, 2 and
        // 3, but the last group must have three.
        if (after != 3 && (lastGroup || after != 2)) return false;
    }
    // The first group needs one to three digits once anything is grouped, so "1234,567.00" is
    // refused.
    if (groupingMarks > 0 && (amount.groups[0] == 0 || amount.groups[0] > 3)) return false;
    // Of the grouping marks, "." and "," must be one kind.
    char groupingKind = 0;
    for (size_t i = 0; i < groupingMarks; ++i) {
        const char mark = amount.marks[i];
        if (!isPointOrComma(mark)) continue;
        if (groupingKind != 0 && groupingKind != mark) return false;
        groupingKind = mark;
    }
    return true;
}

} // namespace

std::optional<WrittenAmount> scanAmount(std::string_view text) {
    WrittenAmount amount;
    bool signed_ = false;
    bool parenthesised = false;
    // Most amounts are digits and marks with perhaps a sign in front.
    const size_t start = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    // Such a text has nothing to strip at either end except the sign, so both loops below are
    // skipped. The size test comes first and keeps an empty text or a lone sign from being
    // indexed.
    const bool plain =
        text.size() > start && (isDigit(text[start]) || isPointOrComma(text[start])) && isDigit(text.back());
    if (plain && start == 1) {
        amount.negative = text[0] == '-';
        signed_ = true;
        text.remove_prefix(1);
    }
    // From the front: spaces, a currency, one sign, one opening parenthesis, in any order.
    for (bool moved = !plain; moved;) {
        moved = false;
        if (const size_t n = spaceAt(text, 0))
            text.remove_prefix(n), moved = true;
        else if (const size_t c = currencyAtFront(text))
            text.remove_prefix(c), moved = true;
        else if (!signed_ && !text.empty() && (text[0] == '-' || text[0] == '+')) {
            amount.negative = text[0] == '-';
            // The flag is shared with the loop over the end, so one sign counts in all: in "-12-"
            // the second stays and the scan refuses it.
            signed_ = true;
            text.remove_prefix(1);
            moved = true;
        } else if (!signed_ && text.starts_with(kMinusSign)) {
            amount.negative = signed_ = true;
            text.remove_prefix(kMinusSign.size());
            moved = true;
        } else if (!parenthesised && text.starts_with('(')) {
            parenthesised = true;
            text.remove_prefix(1);
            moved = true;
        }
    }
    bool closed = false;
    // The ",-" test has to come before the sign test, or "12,-" would turn negative. Its comma
    // stays in the text, so the scan sees an empty last group and the amount becomes 1200 cents.
    for (bool moved = !plain; moved;) {
        moved = false;
        if (const size_t n = trailingSpace(text))
            text.remove_suffix(n), moved = true;
        else if (const size_t c = currencyAtBack(text))
            text.remove_suffix(c), moved = true;
        // ",-" and ",--" write a whole amount ("12,-"), not a sign.
        else if (text.ends_with(",--") || text.ends_with(",-") || text.ends_with(".-"))
            text.remove_suffix(text.ends_with("--") ? 2 : 1), moved = true;
        else if (parenthesised && !closed && text.ends_with(')')) {
            closed = true;
            text.remove_suffix(1);
            moved = true;
        } else if (!signed_ && !text.empty() && (text.back() == '-' || text.back() == '+')) {
            amount.negative = text.back() == '-';
            signed_ = true;
            text.remove_suffix(1);
            moved = true;
        }
    }
    // An opening parenthesis without its partner is refused here; a lone closing one is never
    // stripped and fails in the scan.
    if (parenthesised != closed) return std::nullopt;
    // Parentheses make the amount negative whatever sign was read, so "(12.50)" is -1250 cents.
    if (parenthesised) amount.negative = true;

    // Digits since the last mark. "1.234,56" ends as digits "123456", marks ".," and groups 1, 3,
    // 2.
    size_t group = 0;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (isDigit(c)) {
            amount.digits += c;
            ++group;
            ++at;
            continue;
        }
        // Marks of several bytes are stored as one character, which keeps each index in marks in
        // step with groups.
        size_t width = 1;
        char mark = c;
        if (c == '\'' || c == '.' || c == ',') {
            // the mark itself
        } else if (const size_t n = spaceAt(text, at)) {
            width = n;
            mark = ' ';
        } else if (text.substr(at).starts_with("\xE2\x80\x99")) { // a typographic apostrophe
            width = 3;
            mark = '\'';
        } else {
            return std::nullopt;
        }
        // A mark stands between digits; only "." and "," may open an amount (".50").
        const bool opens = amount.marks.empty() && group == 0;
        const bool closes = at + width == text.size();
        // Refuses doubled marks such as "1,,2" and an apostrophe at the end, but lets "12."
        // through.
        if ((group == 0 && !(opens && isPointOrComma(mark))) || (closes && !isPointOrComma(mark))) return std::nullopt;
        amount.groups.push_back(group);
        amount.marks += mark;
        group = 0;
        at += width;
    }
    // Added even when it is 0, so groups is always one longer than marks, as fits and amountCents
    // rely on.
    amount.groups.push_back(group);
    // A lone "." passes the loop above and is refused here.
    if (amount.digits.empty()) return std::nullopt;
    return amount;
}

DecimalMark evidentMark(const WrittenAmount& amount) {
    const auto last = std::find_if(amount.marks.rbegin(), amount.marks.rend(), isPointOrComma);
    if (last == amount.marks.rend()) return DecimalMark::Unknown;
    const size_t kinds = (amount.marks.find('.') != std::string::npos) + (amount.marks.find(',') != std::string::npos);
    // With both kinds present the later one stands before the cents: "1.234,56" has a decimal
    // comma.
    if (kinds == 2) return markOf(*last);
    // A repeated mark can only group, so "1.234.567" implies that the other one is decimal.
    if (std::count(amount.marks.begin(), amount.marks.end(), *last) > 1)
        return *last == '.' ? DecimalMark::Comma : DecimalMark::Point;
    // One "." or ",": before the cents, unless three digits follow it at the very end of a
    // number of one to three digits that does not start with 0 and has no other grouping.
    const bool atEnd = amount.marks.back() == *last;
    // "1.234" stays open, while "0.125", "1234.567" and "1 234.567" show a decimal point.
    if (atEnd && amount.marks.size() == 1 && amount.groups[1] == 3 && amount.groups[0] >= 1 && amount.groups[0] <= 3 &&
        amount.digits[0] != '0')
        return DecimalMark::Unknown;
    return markOf(*last);
}

std::optional<int64_t> amountCents(const WrittenAmount& amount, DecimalMark fileMark) {
    const DecimalMark evident = evidentMark(amount);
    const DecimalMark decimal = evident != DecimalMark::Unknown ? evident : fileMark;
    // When nothing settles the mark, 0 makes every mark group. "1.234" is thus 123400 cents with
    // an unknown or comma file mark, but 123 with a point.
    const char decimalChar = decimal == DecimalMark::Point ? '.' : decimal == DecimalMark::Comma ? ',' : 0;
    const size_t decimalAt = decimalIndex(amount, decimalChar);
    if (!fits(amount, decimalAt)) return std::nullopt;
    const size_t fractionDigits = decimalAt == std::string::npos ? 0 : amount.groups.back();
    std::string whole = amount.digits.substr(0, amount.digits.size() - fractionDigits);
    const std::string fraction = amount.digits.substr(amount.digits.size() - fractionDigits);
    // A whole part of zeros only becomes empty, which counts as 0 below.
    whole.erase(0, whole.find_first_not_of('0'));
    if (whole.size() > kLongestWhole) return std::nullopt;
    int64_t cents = 0;
    for (const char c : whole) cents = cents * 10 + (c - '0');
    const std::string twoDigits = (fraction + "00").substr(0, 2);
    cents = cents * 100 + (twoDigits[0] - '0') * 10 + (twoDigits[1] - '0');
    // Rounded on the magnitude before the sign is applied, so halves go away from zero: "0.125"
    // gives 13 and "-0.125" gives -13. Adding to the cents also carries, as "0.995" gives 100.
    if (fraction.size() > 2 && fraction[2] >= '5') ++cents;
    return amount.negative ? -cents : cents;
}

std::string amountText(int64_t cents, char separator) {
    // Negated as unsigned, since the most negative int64_t has no positive counterpart.
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    const uint64_t whole = magnitude / 100;
    const uint64_t fraction = magnitude % 100;
    std::string text = cents < 0 ? "-" : "";
    // A whole part of 0 is left out: with ".", -50 becomes "-.50" and 0 becomes ".00".
    if (whole > 0) text += std::to_string(whole);
    text += separator;
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

// Accepts ungrouped amounts with exactly two decimals: ".50" and "-12,00" pass, "12.5" and
// "1.234,56" do not.
bool isAmountText(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.size() < 3 || !isPointOrComma(text[text.size() - 3])) return false;
    return std::all_of(text.begin(), text.end() - 3, isDigit) && isDigit(text[text.size() - 2]) && isDigit(text.back());
}

// An unreadable or too long amount gives 0, just like a real zero; a caller that must tell them
// apart needs scanAmount and amountCents.
int64_t ledgerCents(std::string_view amount) {
    const auto written = scanAmount(amount);
    if (!written) return 0;
    const bool comma = amount.size() >= 3 && amount[amount.size() - 3] == ',';
    return amountCents(*written, comma ? DecimalMark::Comma : DecimalMark::Point).value_or(0);
}

} // namespace brindlet::importing
