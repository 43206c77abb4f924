#include "SqlFunctions.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

namespace brindlet {
namespace {

// SQLite's reading of a text as a number in arithmetic: leading spaces, then the longest prefix
// that is a decimal number with an optional sign, fraction and exponent; no number reads as 0.
double numericPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
            while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
            i = e;
        }
    }
    return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

// CAST(x AS INTEGER) of SQLite for a real: past the 64-bit range it stays at the nearest end.
int64_t castToInteger(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

// round(x) of SQLite for values of cents: half away from zero, by adding a half and truncating.
int64_t roundedCents(double value) {
    const double scaled = value * 100;
    if (!(std::fabs(scaled) < 4503599627370496.0)) return castToInteger(scaled);
    return static_cast<int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
}

// Byte offset of the character `fromEnd` characters before the end of a UTF-8 text, or npos.
std::size_t characterFromEnd(std::string_view text, std::size_t fromEnd) {
    std::size_t position = text.size();
    for (std::size_t count = 0; count < fromEnd; ++count) {
        if (position == 0) return std::string_view::npos;
        --position;
        while (position > 0 && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) --position;
    }
    return position;
}

void centsFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_value* value = arguments[0];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return sqlite3_result_null(context);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int64(context, roundedCents(sqlite3_value_double(value)));
    default: break;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const auto length = static_cast<std::size_t>(sqlite3_value_bytes(value));
    const auto cents = centsOf(std::string_view(bytes ? bytes : "", bytes ? length : 0));
    sqlite3_result_int64(context, cents.value_or(0));
}

// The texts amount normalisation writes: an optional "-", at most 13 digits, "." or ",", two
// digits. Read straight into cents, which is what the slow path gives for them.
std::optional<int64_t> normalisedCents(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    if (text.size() < i + 3 || text.size() - i > 16) return std::nullopt;
    const std::size_t separator = text.size() - 3;
    if (text[separator] != '.' && text[separator] != ',') return std::nullopt;
    int64_t cents = 0;
    for (; i < text.size(); ++i) {
        if (i == separator) continue;
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        cents = cents * 10 + (text[i] - '0');
    }
    return negative ? -cents : cents;
}

// The running sums of sumsByName(): per name, the sum of its values, none while every value was NULL.
struct NameSums {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, std::optional<int64_t>, Hash, std::equal_to<>> sums;
    bool overflowed = false;
};

NameSums* sumsOf(sqlite3_context* context, bool make) {
    auto** held = static_cast<NameSums**>(sqlite3_aggregate_context(context, make ? sizeof(NameSums*) : 0));
    if (!held) return nullptr;
    if (!*held && make) *held = new NameSums;
    return *held;
}

void sumsByNameStep(sqlite3_context* context, int, sqlite3_value** arguments) {
    NameSums* state = sumsOf(context, true);
    if (!state) return sqlite3_result_error_nomem(context);
    // A row without a name joins no category, as a NULL group of GROUP BY joins none.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string_view name(bytes ? bytes : "", bytes ? static_cast<std::size_t>(sqlite3_value_bytes(arguments[0])) : 0);
    auto found = state->sums.find(name);
    if (found == state->sums.end()) found = state->sums.emplace(std::string(name), std::nullopt).first;
    if (sqlite3_value_type(arguments[1]) == SQLITE_NULL) return;
    const int64_t value = sqlite3_value_int64(arguments[1]);
    int64_t sum = found->second.value_or(0);
    if (__builtin_add_overflow(sum, value, &sum)) state->overflowed = true;
    found->second = sum;
}

// A JSON string of the text, as json_each() reads it back byte for byte.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void sumsByNameFinal(sqlite3_context* context) {
    NameSums* state = sumsOf(context, false);
    std::string json = "{";
    bool overflowed = false;
    if (state) {
        for (const auto& [name, sum] : state->sums) {
            if (json.size() > 1) json += ',';
            appendJsonString(json, name);
            json += ':';
            json += sum ? std::to_string(*sum) : "null";
        }
        overflowed = state->overflowed;
        delete state;
    }
    if (overflowed) return sqlite3_result_error(context, "integer overflow", -1);
    json += '}';
    sqlite3_result_text64(context, json.data(), json.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

std::optional<int64_t> centsOf(std::string_view text) {
    if (const auto cents = normalisedCents(text)) return cents;
    const std::size_t comma = characterFromEnd(text, 3);
    if (comma != std::string_view::npos && text[comma] == ',') {
        // The two characters after the comma are the cents, the text before it the whole part.
        std::string pointText(text.substr(0, comma));
        pointText += '.';
        pointText += text.substr(comma + 1);
        return roundedCents(numericPrefix(pointText));
    }
    return roundedCents(numericPrefix(text));
}

int registerLedgerFunctions(sqlite3* db) {
    const int rc = sqlite3_create_function_v2(db, "cents", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                              nullptr, centsFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_function_v2(db, "sumsByName", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, nullptr, sumsByNameStep, sumsByNameFinal, nullptr);
}

} // namespace brindlet
