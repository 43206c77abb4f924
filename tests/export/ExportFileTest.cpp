/*
 * Checks how exports reach the disk: saving and replacing files, failures part way, links, refused
 * paths and the name of the documents export. Each file test works in its own temporary folder,
 * and most compare the bytes on disk and look for leftovers. Some change state of the whole
 * process, namely the file size limit, a signal's handling and the working folder, and put it back
 * afterwards. The last test checks the row source that feeds a build against the application's own
 * loads.
 */
#include "ExportFixture.h"

#include "export/ExportFile.h"
#include "export/ReplacingFile.h"

#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace brindlet;
using namespace brindlet::test;
namespace fs = std::filesystem;

namespace {

// A missing file reads as an empty string, so tests that need a file to be absent ask fs::exists
// instead.
std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Follows links, and keeps the set-user-ID, set-group-ID and sticky bits in the mask, so an
// equality check also proves that those are off.
fs::perms permissionsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

class ExportFileTest : public ExportTest {
protected:
    // Removed with all its contents when the test object is destroyed.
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
    // The builder runs a second time here, so this also requires that a build leaves nothing
    // behind that would change the next one.
    EXPECT_EQ(contentsOf(csv), builder.getFileContentsCSV());
    EXPECT_EQ(permissionsOf(csv), fs::perms::owner_read | fs::perms::owner_write);

    const fs::path qif = in("January.qif");
    EXPECT_FALSE(ExportFile::save(builder, ExportFile::Format::QIF, qif.string()).failed());
    // The file starts at the type line, with no mail notice before it, and goes on with the entry
    // on the first moment of January.
    EXPECT_EQ(contentsOf(qif).rfind("!Type:Bank\r\nD1/1/26\r\nT-20.00\r\nPTo Savings\r\n", 0), 0u);
}

TEST_F(ExportFileTest, AnEarlierFileIsReplacedWholeAndLosesItsWiderPermissions) {
    const fs::path path = in("export.csv");
    // The old text is longer than the new on purpose: writing over it without truncating would
    // leave its tail behind. The temporary stream closes at the end of the statement, so the text
    // is on file before the permissions change.
    std::ofstream(path) << "an older export that is longer than the new text, line after line after line\n";
    fs::permissions(path,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // An empty string means success; otherwise write returns the problem as text.
    EXPECT_EQ(ExportFile::write(path.string(), "new"), "");
    EXPECT_EQ(contentsOf(path), "new");
    // The wider 0644 of the earlier file is not carried over: the new one has 0600.
    EXPECT_EQ(permissionsOf(path), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ExportFileTest, AFailedWriteIsReportedAndLeavesNothingBehind) {
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    // The parent folder is missing. The save must fail without creating it, which the check on
    // parent_path proves.
    const fs::path missingFolder = in("no such folder") / "export.csv";
    const ExportOutcome outcome = ExportFile::save(builder, ExportFile::Format::CSV, missingFolder.string());
    EXPECT_TRUE(outcome.failed());
    EXPECT_NE(outcome.message.find("could not be saved"), std::string::npos);
    EXPECT_FALSE(fs::exists(missingFolder.parent_path()));
    EXPECT_NE(ExportFile::write("", "x"), "");

    // The builder follows the changed options. A budget has no QIF text, so the save fails and no
    // empty file appears.
    options.setDataMode("Budget Totals");
    const ExportOutcome noQif = ExportFile::save(builder, ExportFile::Format::QIF, in("budget.qif").string());
    EXPECT_TRUE(noQif.failed());
    EXPECT_FALSE(fs::exists(in("budget.qif")));
}

// The text goes to a new file as it is built, which takes the path's place only once the build is
// whole: while it runs and after one whose rows ended early the earlier file is as it was, and
// nothing is left beside it.
TEST_F(ExportFileTest, AStreamedWriteReplacesTheFileOnlyWhenTheBuildIsWhole) {
    const fs::path path = in("export.csv");
    std::ofstream(path) << "the earlier export";
    // Counts the folder's other entries; each comparison adds 0 or 1. Any temporary file left
    // after a write would show up here.
    const auto besideIt = [&] {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(path.parent_path())) files += entry.path() != path;
        return files;
    };
    std::string seenWhileBuilding;
    const std::string failed = ExportFile::write(path.string(), [&](const ExportBuilder::Sink& out) {
        out(std::string(200000, 'x')); // beyond one write's gathering: written already
        // Read from inside the build, after text has already gone out: the path must still show
        // the earlier export.
        seenWhileBuilding = contentsOf(path);
        // Tells write that the rows ended early, which it reports as kRowsUnreadMessage.
        return false;
    });
    EXPECT_EQ(failed, kRowsUnreadMessage);
    EXPECT_EQ(seenWhileBuilding, "the earlier export");
    EXPECT_EQ(contentsOf(path), "the earlier export");
    EXPECT_EQ(besideIt(), 0);

    EXPECT_EQ(ExportFile::write(path.string(),
                                [](const ExportBuilder::Sink& out) {
                                    // Two pieces must land in one file in call order, without
                                    // anything added between them.
                                    out("first,");
                                    out("second\r\n");
                                    return true;
                                }),
              "");
    EXPECT_EQ(contentsOf(path), "first,second\r\n");
    EXPECT_EQ(besideIt(), 0);
}

// A write the file system stops part way (here a limit on file sizes, as a nearly full disk
// would): the failure is told and the earlier file stays whole, with no new file left beside it.
TEST_F(ExportFileTest, AWriteStoppedPartWayLeavesTheEarlierFileWhole) {
    const fs::path path = in("export.csv");
    std::ofstream(path) << "the earlier export";
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG, whose text is checked below.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Both sizes exceed the limit of 4096 bytes. The larger is the one the streamed test uses to
    // go beyond one write's gathering.
    for (const size_t size : {size_t(10000), size_t(200000)}) {
        // Only the soft limit is lowered. A process without privileges could not raise the hard
        // limit again.
        const rlimit small{4096, before.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The limit is lifted straight after this call, so the checks and the test's own output
        // run without it.
        const std::string problem = ExportFile::write(path.string(), std::string(size, 'x'));
        ::setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_EQ(problem, "File too large") << size;
        EXPECT_EQ(contentsOf(path), "the earlier export") << size;
        // Exactly one entry may remain, the earlier export itself.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path().toStdString()), fs::directory_iterator()), 1)
            << "no partial file is left";
    }
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(ReplacingFile::systemProblem(ENOSPC), "the disk is full (No space left on device)");
}

// A symbolic link stays a link: the file it points to gets the new text.
TEST_F(ExportFileTest, ALinkIsFollowedAndKept) {
    const fs::path target = in("target.csv");
    std::ofstream(target) << "old";
    // The relative target is resolved from the link's own folder, not from the working folder.
    fs::create_symlink("target.csv", in("link.csv"));
    EXPECT_EQ(ExportFile::write(in("link.csv").string(), "new"), "");
    // Renaming a new file onto the link's own path would turn the link into a plain file; this
    // check catches that.
    EXPECT_TRUE(fs::is_symlink(in("link.csv")));
    EXPECT_EQ(contentsOf(target), "new");
}

// Every way a path can reach Brindlet's own files, and what is not a file at all.
TEST_F(ExportFileTest, AnExportIsRefusedOnBrindletsOwnFilesAndOnAnythingButAFile) {
    const fs::path data = in("data");
    fs::create_directories(data);
    const fs::path ledger = data / "BrindletDB.sql";
    std::ofstream(ledger) << "the ledger";
    std::ofstream(data / "Brindlet.lock") << "12345";
    fs::create_directories(in("elsewhere"));
    fs::create_symlink(ledger, in("elsewhere/link-to-ledger.csv"));
    // The link's target does not exist yet, so the refusal cannot depend on finding a file there.
    fs::create_symlink(data / "BrindletDB.sql-journal", in("elsewhere/link-to-a-journal-to-be.csv"));
    fs::create_symlink(data, in("elsewhere/link-to-data"));
    // A hard link has its own name outside the data folder and is no symbolic link, so comparing
    // paths alone cannot tell that it is the ledger.
    fs::create_hard_link(ledger, in("elsewhere/hard-link.csv"));
    ASSERT_EQ(::mkfifo(in("elsewhere/pipe").c_str(), 0600), 0);
    std::ofstream(in("elsewhere/older.csv")) << "an older export";
    using Refusal = ExportFile::Refusal;
    // The data folder itself counts as OwnFile while another folder is NotAFile, so the check for
    // Brindlet's own files has precedence. A new name inside the data folder is refused too,
    // though no such file exists.
    const std::pair<fs::path, Refusal> cases[] = {
        {ledger, Refusal::OwnFile},
        {data / "BrindletDB.sql-journal", Refusal::OwnFile},
        {data / "Brindlet.lock", Refusal::OwnFile},
        {data / "any new name.csv", Refusal::OwnFile},
        {data, Refusal::OwnFile},
        {data / ".." / "data" / "BrindletDB.sql", Refusal::OwnFile},
        {in("elsewhere/link-to-ledger.csv"), Refusal::OwnFile},
        {in("elsewhere/link-to-a-journal-to-be.csv"), Refusal::OwnFile},
        {in("elsewhere/link-to-data/BrindletDB.sql"), Refusal::OwnFile},
        {in("elsewhere/hard-link.csv"), Refusal::OwnFile},
        {in("elsewhere/pipe"), Refusal::NotAFile},
        {"/dev/null", Refusal::NotAFile},
        {in("elsewhere"), Refusal::NotAFile},
        {in("elsewhere/older.csv"), Refusal::None},
        {in("elsewhere/new.csv"), Refusal::None},
    };
    for (const auto& [path, refusal] : cases)
        EXPECT_EQ(ExportFile::refusal(path.string(), data.string()), refusal) << path;
    // Relative to the working folder, as a command line names it.
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back below before later tests
    // run and before the temporary folder is removed.
    fs::current_path(in("elsewhere"));
    EXPECT_EQ(ExportFile::refusal("link-to-ledger.csv", data.string()), Refusal::OwnFile);
    EXPECT_EQ(ExportFile::refusal("new.csv", data.string()), Refusal::None);
    fs::current_path(before);
}

TEST(ExportFilePath, TheDocumentsExportIsNamedAfterTheDataMode) {
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", "Transactions"), "/docs/BrindletExport - Transactions");
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", "Budget Totals"), "/docs/BrindletExport - Budget Totals");
    // The mode becomes part of a file name. One with path parts gets an empty path instead of one
    // outside /docs, and so does an empty mode.
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", "../../elsewhere/x"), "");
    EXPECT_EQ(ExportFile::documentsExportPath("/docs", ""), "");
}

namespace {

// The keys of the rows a source hands out, in order, with how many it counted.
struct SourcedRows {
    std::vector<int64_t> keys;
    // No real count is negative, so -1 would show that count was never stored.
    int64_t counted = -1;
    bool whole = false;
};
SourcedRows rowsOf(const ExportBuilder::RowSource& source, const ExportOptions& options) {
    SourcedRows rows;
    rows.counted = source.count(options);
    // Only the keys are kept, read while the row is being visited, so nothing relies on a row
    // outliving its visit.
    rows.whole = source.each(options, [&rows](const ExportRow& row) {
        rows.keys.push_back(std::visit([](const auto& record) { return record->primaryKey(); }, row));
    });
    return rows;
}
std::vector<int64_t> keysOf(const std::vector<ExportRow>& list) {
    std::vector<int64_t> keys;
    for (const ExportRow& row : list) keys.push_back(std::visit([](const auto& record) { return record->primaryKey(); }, row));
    return keys;
}

} // namespace

// The application object's rows of an export, one at a time: the rows its loads give, in their
// order, as many as it counts, for either data mode; the export list is never filled.
TEST_F(ExportTest, TheRowsOfAnExportAreTheLoadsHandedOutOneAtATime) {
    const ExportBuilder::RowSource source = exportRowSource(app().database());
    options.setDataMode(kTransactionsMode);
    for (const char* accounts : {"Current Account", "All Accounts"}) {
        options.setAccountMode(accounts);
        const SourcedRows rows = rowsOf(source, options);
        EXPECT_TRUE(app().exporttransactions().empty());
        // Fills the list with the same choices the source was given, to compare keys and order.
        // The list is emptied at the end of the round, or the check above would fail in the next
        // one.
        app().loadExportTransactions(options.fromDate(), options.toDate(), options.allAccounts());
        EXPECT_EQ(rows.keys, keysOf(app().exporttransactions())) << accounts;
        EXPECT_EQ(rows.counted, static_cast<int64_t>(rows.keys.size())) << accounts;
        EXPECT_TRUE(rows.whole);
        app().setExporttransactions({});
    }
    // The options still say All Accounts from the last round of the loop.
    EXPECT_GT(rowsOf(source, options).keys.size(), 6u); // every account's January entries
    options.setAccountMode("Current Account");
    EXPECT_EQ(rowsOf(source, options).keys.size(), 6u); // the current account's

    options.setDataMode(kBudgetTotalsMode);
    const SourcedRows budget = rowsOf(source, options);
    // Takes no account choice, unlike the load of transactions: a budget spans all accounts even
    // though the options now say Current Account.
    app().loadExportBudgetTotals(options.fromDate(), options.toDate());
    EXPECT_EQ(budget.keys, keysOf(app().exporttransactions()));
    EXPECT_EQ(budget.keys.size(), 4u); // every spend category of every account
    EXPECT_EQ(budget.counted, 4);

    options.setDataMode("Something Else");
    EXPECT_TRUE(rowsOf(source, options).keys.empty());
}
