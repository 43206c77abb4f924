#pragma once

#include "export/ExportBuilder.h"
#include "support/TestLedger.h"

#include <fstream>
#include <sstream>
#include <string>

namespace brindlet::test {

// The fixture ledger of the export tests, started, with the choices of a January 2026 export
// (UTC, both ends included: the first row lies on the first moment, one 29 s before the last).
class ExportTest : public ::testing::Test {
protected:
    static constexpr double kJanuaryFirst = 1767225600.0; // 2026-01-01 00:00:00
    static constexpr double kJanuaryLast = 1769903999.0;  // 2026-01-31 23:59:59

    ExportTest() {
        ledger.installFixture("export_ledger.sql");
        ledger.start();
        options.setFromDate(kJanuaryFirst);
        options.setToDate(kJanuaryLast);
    }
    AppDelegate& app() { return ledger.app(); }

    TestLedger ledger;
    ExportOptions options;
};

inline std::string goldenText(const std::string& name) {
    std::ifstream file(std::string(BRINDLET_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace brindlet::test
