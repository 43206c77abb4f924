#pragma once

#include "import/ImportReader.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace brindlet::importing::test {

inline std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline std::string fixturePath(const std::string& name) {
    return std::string(BRINDLET_FIXTURE_DIR) + "/import/" + name;
}
inline std::string goldenPath(const std::string& name) { return std::string(BRINDLET_GOLDEN_DIR) + "/" + name; }

// A text with its quote characters, backslashes and line ends escaped, in quotes.
inline std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// A date value as the UTC date and time the tests run in.
inline std::string utcText(double date) {
    const auto seconds = static_cast<std::time_t>(date);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

// Every field of a row on one line, as the .rows files beside the fixtures hold them.
inline std::string describe(const ImportRow& row) {
    std::ostringstream out;
    out << "line=" << row.line << " account=" << (row.account ? quotedText(*row.account) : "-")
        << " date=" << utcText(row.createdate) << " income=" << row.income << " amount=" << quotedText(row.amount)
        << " cents=" << row.cents << " payee=" << quotedText(row.payee) << " memo=" << quotedText(row.memo)
        << " category=" << quotedText(row.category) << " subcategory=" << quotedText(row.subcategory)
        << " check=" << quotedText(row.checknum) << " cleared=" << (row.cleared ? (*row.cleared ? "1" : "0") : "-")
        << " transfer=" << (row.transferAccount ? quotedText(*row.transferAccount) : "-");
    return out.str();
}

// A file read through: the survey, the rows, and the problem that stopped it, if any.
struct Read {
    ImportSurvey survey;
    std::vector<ImportRow> rows;
    std::optional<ImportProblem> problem;

    std::string rowsText() const {
        std::string text;
        for (const ImportRow& row : rows) text += describe(row) + "\n";
        return text;
    }
    // The problem's message in English, or "" when there was none.
    std::string message() const { return problem ? problem->message.shown() : std::string(); }
};

inline Read readText(const std::string& bytes, ImportOptions options = {}) {
    std::istringstream file(bytes);
    ImportReader reader(file, std::move(options));
    Read read;
    read.problem = reader.survey();
    read.survey = reader.surveyed();
    if (read.problem) return read;
    read.problem = reader.readRows([&](const ImportRow& row) {
        read.rows.push_back(row);
        return true;
    });
    return read;
}

inline Read readFile(const std::string& path, ImportOptions options = {}) { return readText(fileText(path), options); }

} // namespace brindlet::importing::test
