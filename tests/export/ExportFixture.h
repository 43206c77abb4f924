#pragma once

#include "export/ExportRows.h"
#include "support/TestLedger.h"

#include <fstream>
#include <sstream>
#include <string>

namespace brindlet::test {

// The range of a January 2026 export (UTC, both ends included: the fixture's first row lies on the
// first moment, one 29 s before the last).
struct January {
    static constexpr double kJanuaryFirst = 1767225600.0; // 2026-01-01 00:00:00
    static constexpr double kJanuaryLast = 1769903999.0;  // 2026-01-31 23:59:59
};

// The fixture ledger of the export tests, started, with the choices of a January 2026 export.
class ExportTest : public ::testing::Test, public January {
protected:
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

// The same ledger opened on its own, with no application object: the builder gets the rows from
// the export's row source on this file, as the default account "1" sees them in the per-account
// scope, and the account names straight from the file.
class ExportBuilderTest : public ::testing::Test, public January, private LedgerContext {
protected:
    ExportBuilderTest() {
        db.open(folder.filePath("ledger.sql").toStdString());
        runFixture(db, "export_ledger.sql");
        setLedgerContext(this);
        options.setFromDate(kJanuaryFirst);
        options.setToDate(kJanuaryLast);
    }
    ~ExportBuilderTest() override { setLedgerContext(nullptr); }

    ExportBuilder builder(std::string locale) {
        return ExportBuilder(exportRowSource(&db), options,
                             [this](const std::string& accountID) { return getAccountName(accountID); },
                             std::move(locale));
    }

    QTemporaryDir folder;
    Database db;
    ExportOptions options;

private:
    CategoryScope categoryScope() const override { return CategoryScope::PerAccount; }
    std::string currentAccountID() const override { return "1"; }
    bool autoClear() const override { return true; }
    double tempCreateDate() const override { return 0; }
    std::string getAccountName(const std::string& accountID) override {
        Statement name(&db, "SELECT name FROM tblAccounts WHERE ID = ?");
        name.bindText(1, accountID);
        return name.step() == SQLITE_ROW ? name.columnText(0) : std::string();
    }
    void reportWriteFailure(const std::string&, const std::string&) override {}
};

inline std::string goldenText(const std::string& name) {
    std::ifstream file(std::string(BRINDLET_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace brindlet::test
