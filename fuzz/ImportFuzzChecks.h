// What holds of every row an import reader hands on, whatever the file: an amount text of the
// ledger, a side, and cents that agree with both.
#pragma once

#include "import/ImportReader.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace brindlet::importing::fuzz {

inline void require(bool holds) {
    if (!holds) std::abort();
}

inline void checkRow(const ImportRow& row, int64_t lines) {
    require(isAmountText(row.amount));
    require(row.income == "0" || row.income == "1");
    require(row.cents == (row.income == "1" ? 1 : -1) * ledgerCents(row.amount));
    require(row.line >= 1 && row.line <= lines);
    if (row.transferAccount) require(row.category.empty() && row.subcategory.empty() && !row.transferAccount->empty());
}

// Surveys and reads `text` with the options; a survey's problem hands on no row.
inline void readThrough(const std::string& text, ImportOptions options) {
    std::istringstream file(text);
    ImportReader reader(file, std::move(options));
    const auto surveyProblem = reader.survey();
    int64_t lines = 1;
    for (const char c : text) lines += c == '\n' || c == '\r';
    size_t rows = 0;
    const auto readProblem = reader.readRows([&](const ImportRow& row) {
        require(!surveyProblem);
        checkRow(row, lines);
        ++rows;
        return true;
    });
    if (surveyProblem) require(rows == 0 && readProblem.has_value());
    if (readProblem) require(!readProblem->message.shown().empty());
}

// The first byte of a fuzz input picks the locale and the date order.
inline ImportOptions optionsOf(uint8_t choice, FileFormat format) {
    static const char* const kLocales[] = {"en_US", "de_DE"};
    ImportOptions options{.locale = kLocales[choice & 1], .timeZone = "Europe/Berlin", .format = format};
    if (const int order = (choice >> 1) & 3; order > 0) options.dateOrder = kDateOrders[order - 1];
    return options;
}

} // namespace brindlet::importing::fuzz
