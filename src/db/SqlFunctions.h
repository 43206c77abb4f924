#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace brindlet {

// The comma-decimal value of one amount text in whole cents, as the SQL function cents(x) that
// every connection of ours has. Each text is read by its own separator and keeps its sign: when
// its third-last character is "," that comma is the decimal point ("-12,34" is -1234, "-,50" is
// -50); otherwise the text is read as SQLite reads a text as a number in arithmetic (its longest
// numeric prefix, or 0: "12.34" is 1234, "12abc" is 1200). The value is rounded to the cent as
// SQLite's round() rounds. NULL stays NULL, so sums skip it. It computes exactly what the SQL
// expression BRINDLET_CENTS_SQL of records/CentsSql.h computes, many times faster.
std::optional<int64_t> centsOf(std::string_view amountText);

// Adds cents() to a connection; answers the engine's code.
int registerLedgerFunctions(sqlite3* db);

} // namespace brindlet
