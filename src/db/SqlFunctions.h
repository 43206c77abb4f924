#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string_view>

// The comma-decimal value of one amount text in whole cents, in plain SQL: what the connection's
// cents() function computes (below), for every program that opens the file. Each text
// is read by its own separator: when its third-last character is "," that comma becomes the
// decimal point, otherwise the text is read as SQLite reads a text as a number.
#define BRINDLET_CENTS_OF_TEXT(x)                                                                                      \
    "CAST(round((CASE substr(" x ",-3,1) WHEN ',' THEN substr(" x ",1,length(" x ")-3) || '.' || substr(" x           \
    ",-2) ELSE " x " END)*100) AS INTEGER)"
namespace brindlet {

// The comma-decimal value of one amount text in whole cents, as the SQL function cents(x) that
// every connection of ours has. Each text is read by its own separator and keeps its sign: when
// its third-last character is "," that comma is the decimal point ("-12,34" is -1234, "-,50" is
// -50); otherwise the text is read as SQLite reads a text as a number in arithmetic (its longest
// numeric prefix, or 0: "12.34" is 1234, "12abc" is 1200). The value is rounded to the cent as
// SQLite's round() rounds. NULL stays NULL, so sums skip it. It computes exactly what the SQL
// expression BRINDLET_CENTS_OF_TEXT above computes, many times faster.
std::optional<int64_t> centsOf(std::string_view amountText);

// Two SQL functions every connection of ours has:
// - cents(x), the value of centsOf() (NULL for NULL);
// - sumsByName(name, cents), an aggregate: the sum of the whole cents of the rows per name, as one
//   JSON object {"name": sum, ...} that json_each() turns into rows of key and value. It is what
//   GROUP BY name with sum(cents) gives (a name whose values are all NULL sums to null, rows
//   without a name are left out, a sum beyond 64 bits fails with "integer overflow"), in one pass
//   over the rows as they come, where GROUP BY would sort them all first. Names are compared as
//   their text, byte for byte.
// Answers the engine's code.
int registerLedgerFunctions(sqlite3* db);

} // namespace brindlet
