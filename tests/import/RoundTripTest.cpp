// Our own exports read back into an empty ledger and exported again give the very bytes: the
// import keeps every text, amount, side, date and account as the export wrote them.
#include "ImportTestSupport.h"

#include "export/ExportRows.h"
#include "format/Formatters.h"
#include "import/LedgerImport.h"
#include "support/TestLedger.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace brindlet;
using namespace brindlet::importing;
using namespace brindlet::importing::test;
using brindlet::test::TestLedger;

namespace {

// The range the golden exports were made for: January 2026, UTC.
constexpr double kJanuaryFirst = 1767225600.0;
constexpr double kJanuaryLast = 1769903999.0;

struct RoundTrip {
    const char* golden;
    const char* locale;
    const char* accountMode;
    bool qif;
    // The export of every account holds two entries the text cannot tell apart in order (one second
    // apart, written to the minute; the export orders by date alone) and one entry of an account
    // that is gone (account ""), which the import files under the chosen account. Its lines are
    // compared as a set, with that one account named.
    bool inAnyOrder = false;
};

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.golden; }

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

} // namespace

TEST_P(RoundTripTest, ExportImportExportGivesTheSameBytes) {
    const RoundTrip& c = GetParam();
    format::setDeviceLocale(c.locale);
    TestLedger ledger;
    AppDelegate& app = ledger.start();
    ledger.exec("DELETE FROM tblTransactions");
    const std::string golden = fileText(goldenPath(c.golden));
    ASSERT_FALSE(golden.empty());
    QTemporaryDir folder;
    const std::string path = folder.filePath(c.golden).toStdString();
    std::ofstream(path, std::ios::binary) << golden;

    LedgerImport import(app, path, {.locale = c.locale});
    ASSERT_FALSE(import.survey());
    EXPECT_TRUE(import.surveyed().ownExport);
    ASSERT_FALSE(import.review());
    ASSERT_EQ(import.write().outcome, ImportWritten::Outcome::Written);

    ExportOptions options;
    options.setFromDate(kJanuaryFirst);
    options.setToDate(kJanuaryLast);
    options.setDataMode(kTransactionsMode);
    options.setAccountMode(c.accountMode);
    ExportBuilder builder = exportBuilderOf(app, options, c.locale);
    const std::string again = c.qif ? builder.getFileContentsQIF() : builder.getFileContentsCSV();
    if (!c.inAnyOrder) {
        EXPECT_EQ(again, golden);
        return;
    }
    std::string expected = golden;
    const std::string orphan = "\"\",\"Gifts\"";
    ASSERT_NE(expected.find(orphan), std::string::npos);
    expected.replace(expected.find(orphan), orphan.size(), "\"Main\",\"Gifts\"");
    EXPECT_EQ(sortedLines(again), sortedLines(expected));
}

INSTANTIATE_TEST_SUITE_P(
    OwnExports, RoundTripTest,
    ::testing::Values(RoundTrip{"transactions-en_US.csv", "en_US", "Current Account", false},
                      RoundTrip{"transactions-de_DE.csv", "de_DE", "Current Account", false},
                      RoundTrip{"transactions-all-en_US.csv", "en_US", "All Accounts", false, true},
                      RoundTrip{"transactions-all-de_DE.csv", "de_DE", "All Accounts", false, true},
                      RoundTrip{"transactions-en_US.qif", "en_US", "Current Account", true},
                      RoundTrip{"transactions-de_DE.qif", "de_DE", "Current Account", true}),
    [](const auto& info) {
        std::string name = info.param.golden;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });
