#include "ExportFixture.h"

#include "export/ExportFile.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

using namespace brindlet;
using namespace brindlet::test;
namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

fs::perms permissionsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

class ExportFileTest : public ExportTest {
protected:
    QTemporaryDir folder;
    fs::path in(const std::string& name) { return fs::path(folder.path().toStdString()) / name; }
};

} // namespace

TEST_F(ExportFileTest, SavingWritesTheCleanTextForTheOwnerOnly) {
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    const fs::path csv = in("January.csv");
    const ExportOutcome saved = ExportFile::save(builder, ExportFile::Format::CSV, csv.string());
    EXPECT_EQ(saved.alert, ExportOutcome::Alert::Success);
    EXPECT_NE(saved.message.find("January.csv"), std::string::npos);
    EXPECT_EQ(contentsOf(csv), builder.getFileContentsCSV());
    EXPECT_EQ(permissionsOf(csv), fs::perms::owner_read | fs::perms::owner_write);

    const fs::path qif = in("January.qif");
    EXPECT_FALSE(ExportFile::save(builder, ExportFile::Format::QIF, qif.string()).failed());
    EXPECT_EQ(contentsOf(qif).rfind("!Type:Bank\r\nD1/1/26\r\nT-20.00\r\nPTo Savings\r\n", 0), 0u);
}

TEST_F(ExportFileTest, AnEarlierFileIsReplacedWholeAndLosesItsWiderPermissions) {
    const fs::path path = in("export.csv");
    std::ofstream(path) << "an older export that is longer than the new text, line after line after line\n";
    fs::permissions(path,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(ExportFile::write(path.string(), "new"), "");
    EXPECT_EQ(contentsOf(path), "new");
    EXPECT_EQ(permissionsOf(path), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ExportFileTest, AFailedWriteIsReportedAndLeavesNothingBehind) {
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    const fs::path missingFolder = in("no such folder") / "export.csv";
    const ExportOutcome outcome = ExportFile::save(builder, ExportFile::Format::CSV, missingFolder.string());
    EXPECT_TRUE(outcome.failed());
    EXPECT_NE(outcome.message.find("could not be saved"), std::string::npos);
    EXPECT_FALSE(fs::exists(missingFolder.parent_path()));
    EXPECT_NE(ExportFile::write("", "x"), "");

    options.setDataMode("Budget Totals");
    const ExportOutcome noQif = ExportFile::save(builder, ExportFile::Format::QIF, in("budget.qif").string());
    EXPECT_TRUE(noQif.failed());
    EXPECT_FALSE(fs::exists(in("budget.qif")));
}

TEST(ExportFilePath, TheDocumentsExportIsNamedAfterTheDataMode) {
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", "Transactions"), "/docs/BrindletExport - Transactions");
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", "Budget Totals"), "/docs/BrindletExport - Budget Totals");
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", "../../elsewhere/x"), "");
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", ""), "");
}

// The application object's rows of an export: what its load gives, with its export list empty
// again afterwards, for either data mode.
TEST_F(ExportTest, TheRowsOfAnExportAreTheLoadsAndTheExportListIsClearedAfterwards) {
    options.setDataMode(kTransactionsMode);
    EXPECT_EQ(loadExportRows(app(), options).size(), 6u); // the current account's January entries
    EXPECT_TRUE(app().exporttransactions().empty());

    options.setDataMode(kBudgetTotalsMode);
    const auto budget = loadExportRows(app(), options);
    ASSERT_EQ(budget.size(), 4u); // every spend category of every account
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<ExportBudgetTotals>>(budget[0]));
    EXPECT_TRUE(app().exporttransactions().empty());

    options.setDataMode("Something Else");
    EXPECT_TRUE(loadExportRows(app(), options).empty());
}
