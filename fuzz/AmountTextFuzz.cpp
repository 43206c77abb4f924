// Typed amounts and computed figure texts, read under locales with one- and two-byte decimal
// separators. The first byte picks the locale; the rest is the text.
#include "format/Formatters.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kLocales[] = {"en_US", "de_DE", "fr_FR", "de_CH", "ar_EG", "fa_IR", "hi_IN", "ja_JP"};

void require(bool holds) {
    if (!holds) std::abort();
}

// The grammar of a typed number, written again here as the oracle: an optional minus sign, digits,
// optionally the separator and digits, at least one digit in all.
bool isTypedNumber(const std::string& text, const std::string& separator) {
    size_t at = text.starts_with('-') ? 1 : 0;
    size_t digits = 0;
    auto skipDigits = [&] {
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
    };
    skipDigits();
    if (text.compare(at, separator.size(), separator) == 0) {
        at += separator.size();
        skipDigits();
    }
    return at == text.size() && digits > 0;
}

// A normalised amount: "-" only before a non-zero amount, no leading zero, two decimals.
bool isNormalised(const std::string& amount, const std::string& separator) {
    const size_t cut = amount.rfind(separator);
    if (cut == std::string::npos || amount.size() - cut - separator.size() != 2) return false;
    const std::string whole = amount.substr(amount.starts_with('-') ? 1 : 0, cut - (amount.starts_with('-') ? 1 : 0));
    return isTypedNumber(amount, separator) && !whole.starts_with('0') &&
           !(amount.starts_with('-') && whole.empty() && amount.ends_with("00"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string locale = kLocales[data[0] % std::size(kLocales)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string separator = brindlet::format::decimalSeparator(locale);

    const auto value = brindlet::format::readLocaleNumber(text, locale);
    require(value.has_value() == isTypedNumber(text, separator));
    const std::string amount = brindlet::format::normalizeAmount(text, locale);
    require(amount.empty() == !value.has_value());
    if (!amount.empty()) {
        require(isNormalised(amount, separator));
        require(brindlet::format::normalizeAmount(amount, locale) == amount);
        // Within what a double holds exactly, the amount is the value rounded to the cent.
        const auto rounded = brindlet::format::readLocaleNumber(amount, locale);
        require(rounded.has_value());
        if (std::fabs(*value) < 1e12) require(std::fabs(*rounded - *value) <= 0.005 + std::fabs(*value) * 1e-14);
    }
    require(!std::isnan(brindlet::format::readAmountText(text, locale)));
    const double figure = brindlet::format::readPlainDecimal(text);
    if (std::isfinite(figure) && std::fabs(figure) < 1e15)
        require(brindlet::format::figureCents(text) == std::llround(figure * 100.0));
    return 0;
}
