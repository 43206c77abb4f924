// An import into a real working file: what lands, as one action of the journal that undo takes
// back whole; duplicates decided against the file's own entries; accounts, categories and transfers
// made as the ledger makes them; the mapping remembered; a write the engine refuses leaves nothing.
#include "ImportTestSupport.h"

#include "backup/Snapshot.h"
#include "core/Settings.h"
#include "format/Formatters.h"
#include "import/LedgerImport.h"
#include "support/SqlFaults.h"
#include "support/TestLedger.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>

using namespace brindlet;
using namespace brindlet::importing;
using namespace brindlet::importing::test;
using brindlet::test::TestLedger;

namespace {

constexpr const char* kUsBank = "us-bank-debit-credit.csv";
constexpr double kApril3 = 1712102400; // 2024-04-03 00:00 UTC

class LedgerImportTest : public ::testing::Test {
protected:
    LedgerImportTest() {
        format::setDeviceLocale("en_US");
        ledger.start();
    }

    AppDelegate& app() { return ledger.app(); }

    // Surveys and reviews a fixture file; fails the test when either finds a problem.
    std::unique_ptr<LedgerImport> reviewed(const std::string& fixture, ImportOptions options = {}) {
        auto import = std::make_unique<LedgerImport>(app(), fixturePath(fixture), std::move(options));
        const auto surveyed = import->survey();
        EXPECT_FALSE(surveyed) << surveyed->message.shown();
        const auto problem = import->review();
        EXPECT_FALSE(problem) << problem->message.shown();
        return import;
    }

    std::vector<Verdict> verdicts(const LedgerImport& import) {
        std::vector<Verdict> found;
        for (const ReviewRow& row : import.reviewed().rows()) found.push_back(row.verdict);
        return found;
    }

    std::string count(const std::string& sql) { return ledger.scalar(sql); }

    TestLedger ledger;
};

} // namespace

TEST_F(LedgerImportTest, AnImportIsOneNamedActionThatUndoTakesBackWhole) {
    const std::vector<std::string> before = ledger.dump();
    auto import = reviewed(kUsBank);
    ASSERT_EQ(import->reviewed().includedCount(), 6u);
    const ImportWritten written = import->write();
    ASSERT_EQ(written.outcome, ImportWritten::Outcome::Written) << written.result.why();
    EXPECT_EQ(written.name, "Import 6 entries from us-bank-debit-credit.csv");
    EXPECT_EQ(count("SELECT count(*) FROM tblTransactions WHERE AccountID=1"), "6");
    // Both coffees of one day are kept, with the file's dates, signs and the auto-clear rule.
    EXPECT_EQ(count("SELECT count(*) FROM tblTransactions WHERE payee='COFFEE HOUSE #12' AND amount='4.75' AND "
                    "income='0' AND reconcile='1' AND date=" +
                    std::to_string(static_cast<int64_t>(kApril3))),
              "2");
    EXPECT_EQ(count("SELECT income || ' ' || amount FROM tblTransactions WHERE payee='PAYROLL ACME, INC.'"),
              "1 3250.00");
    EXPECT_EQ(count("SELECT checknum FROM tblTransactions WHERE amount='125.00'"), "1043");

    const auto history = journal::history(*ledger.db(), 5);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front().name, written.name);
    // The snapshot before the write holds the ledger as it was.
    ASSERT_TRUE(written.snapshot) << written.snapshot.problem.detail;
    EXPECT_EQ(written.snapshot.snapshot->reason, backup::Reason::Import);
    EXPECT_EQ(backup::detailsOf(*written.snapshot.snapshot).entries, std::optional<int64_t>(0));

    const journal::Replay undone = app().undo();
    ASSERT_EQ(undone.outcome, journal::Replay::Outcome::Done);
    EXPECT_EQ(undone.action->name, written.name);
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_TRUE(app().transactions().empty()); // the lists show the file again
    ASSERT_EQ(app().redo().outcome, journal::Replay::Outcome::Done);
    EXPECT_EQ(count("SELECT count(*) FROM tblTransactions"), "6");
}

// The duplicate cases against the working file's own entries: what the ledger holds before, and
// the verdict of each of the file's six rows.
TEST_F(LedgerImportTest, DuplicatesAreDecidedAgainstTheWorkingFile) {
    constexpr Verdict N = Verdict::New, D = Verdict::Duplicate, P = Verdict::Possible;
    struct Case {
        const char* name;
        const char* before; // SQL run on the ledger first
        bool importFirst;   // the same file imported once before
        std::vector<Verdict> expected;
    };
    const Case cases[] = {
        {"re-import of the same file", "", true, {D, D, D, D, D, D}},
        {"two equal coffees of one day, neither entered", "", false, {N, N, N, N, N, N}},
        {"one coffee already entered by hand",
         "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, AccountID) VALUES "
         "('Dining Out', '', '4.75', '0', 1712138400, 'Coffee House 12', 1)",
         false,
         {N, N, D, N, N, N}},
        {"an entry a day later with a shorter payee",
         "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, AccountID) VALUES "
         "('Dining Out', '', '4.75', '0', 1712188800, 'Coffee House', 1)",
         false,
         {N, N, P, N, N, N}},
        {"the same amount in another account",
         "INSERT INTO tblAccounts (ID, Name, SetDefault) VALUES (7, 'Cash', '0');"
         "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, AccountID) VALUES "
         "('Dining Out', '', '4.75', '0', 1712138400, 'COFFEE HOUSE #12', 7)",
         false,
         {N, N, N, N, N, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ledger.exec("DELETE FROM tblTransactions");
        if (*c.before) ledger.exec(c.before);
        if (c.importFirst) {
            ASSERT_EQ(reviewed(kUsBank)->write().outcome, ImportWritten::Outcome::Written);
        }
        const auto import = reviewed(kUsBank);
        EXPECT_EQ(verdicts(*import), c.expected);
        size_t ticked = 0;
        for (const Verdict verdict : c.expected) ticked += verdict == N;
        EXPECT_EQ(import->reviewed().includedCount(), ticked);
    }
    // A second import of a file already in adds nothing and records no action.
    const int64_t actions = std::stoll(count("SELECT count(*) FROM tblJournal"));
    const auto again = reviewed(kUsBank);
    ledger.exec("DELETE FROM tblTransactions");
    ASSERT_EQ(reviewed(kUsBank)->write().outcome, ImportWritten::Outcome::Written);
    EXPECT_EQ(reviewed(kUsBank)->write().outcome, ImportWritten::Outcome::NothingTicked);
    EXPECT_EQ(std::stoll(count("SELECT count(*) FROM tblJournal")), actions + 1);
}

// The QIF's accounts, categories and transfers land as the ledger's own screens make them.
TEST_F(LedgerImportTest, AccountsCategoriesAndBothHalvesOfTransfersAreMade) {
    ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
    auto import = reviewed("accounts-transfers.qif");
    const ImportWritten written = import->write();
    ASSERT_EQ(written.outcome, ImportWritten::Outcome::Written) << written.result.why();
    EXPECT_EQ(written.name, "Import 7 entries from accounts-transfers.qif");
    EXPECT_EQ(
        ledger.rows("SELECT Name, SetDefault FROM tblAccounts ORDER BY ID"),
        (std::vector<std::vector<std::string>>{{"Main", "1"}, {"Checking", "0"}, {"Savings", "0"}, {"Visa", "0"}}));
    // Each transfer once, both halves: out of Checking, into Savings and Visa.
    EXPECT_EQ(ledger.rows("SELECT a.Name, t.income, t.amount, t.payee, t.category, t.subcategory FROM tblTransactions "
                          "t JOIN tblAccounts a ON a.ID = t.AccountID WHERE t.category='Account' ORDER BY t.ID"),
              (std::vector<std::vector<std::string>>{{"Checking", "0", "250.00", "To Savings", "Account", "Transfer"},
                                                     {"Savings", "1", "250.00", "From Checking", "Account", "Transfer"},
                                                     {"Checking", "0", "120.00", "To Visa", "Account", "Transfer"},
                                                     {"Visa", "1", "120.00", "From Checking", "Account", "Transfer"}}));
    EXPECT_EQ(count("SELECT count(*) FROM tblTransactions"), "9");
    // The categories rows use, per account, spend or earn by their side, with subcategories on where used;
    // and those the file's list names, in the chosen account.
    EXPECT_EQ(ledger.rows("SELECT c.category, c.income, a.Name, c.SubsON FROM tblCategories c JOIN tblAccounts a ON "
                          "a.ID = c.AccountID ORDER BY c.ID"),
              (std::vector<std::vector<std::string>>{{"Groceries", "0", "Checking", "0"},
                                                     {"Salary", "1", "Checking", "0"},
                                                     {"Interest", "1", "Savings", "1"},
                                                     {"Auto", "0", "Visa", "1"},
                                                     {"Groceries", "0", "Main", "0"},
                                                     {"Salary", "1", "Main", "0"},
                                                     {"Auto", "0", "Main", "1"}}));
    EXPECT_EQ(ledger.rows("SELECT category, subcategory, income FROM tblSubCategories ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"Interest", "Bank", "1"}, {"Auto", "Fuel", "0"}}));
    // Cleared as the file says.
    EXPECT_EQ(count("SELECT reconcile FROM tblTransactions WHERE payee='Corner Grocer'"), "0");
    EXPECT_EQ(count("SELECT reconcile FROM tblTransactions WHERE payee='Opening Balance'"), "1");
}

TEST_F(LedgerImportTest, AMissingCategoryMappedOntoAnExistingOneIsNotMade) {
    ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
    ledger.addCategory("Food", "0", "0.00", "1");
    auto import = reviewed("accounts-transfers.qif", {});
    ImportReview& review = import->reviewed();
    const auto& missing = review.missingCategories();
    const auto groceries = std::find_if(missing.begin(), missing.end(), [](const MissingCategory& m) {
        return m.category == "Groceries" && m.account == "Checking";
    });
    ASSERT_NE(groceries, missing.end());
    review.mapCategory(static_cast<size_t>(groceries - missing.begin()), "Food", "");
    ASSERT_EQ(import->write().outcome, ImportWritten::Outcome::Written);
    EXPECT_EQ(count("SELECT category FROM tblTransactions WHERE payee='Corner Grocer'"), "Food");
    EXPECT_EQ(count("SELECT count(*) FROM tblCategories c JOIN tblAccounts a ON a.ID = c.AccountID WHERE "
                    "c.category='Groceries' AND a.Name='Checking'"),
              "0");
}

TEST_F(LedgerImportTest, TheMappingIsRememberedForFilesWithTheSameHeader) {
    // Without a mapping the header's "Description" is the payee; chosen by hand it is the memo.
    ImportOptions options;
    options.columns = *parseColumnChoices("date=1,debit=Debit,credit=Credit,memo=Description");
    auto first = reviewed(kUsBank, options);
    EXPECT_EQ(first->reviewed().rows()[0].row.memo, "PAYROLL ACME, INC.");
    ASSERT_EQ(first->write().outcome, ImportWritten::Outcome::Written);
    ASSERT_TRUE(Settings::importMapping(ledger.settingsFile(), first->surveyed().headerKey));

    ledger.exec("DELETE FROM tblTransactions");
    auto second = reviewed(kUsBank);
    EXPECT_EQ(second->reviewed().rows()[0].row.memo, "PAYROLL ACME, INC.");
    EXPECT_EQ(second->reviewed().rows()[0].row.payee, "");
}

// The engine refuses an entry half way, or the user cancels while rows are written: nothing of the
// import is left and no action is kept.
TEST_F(LedgerImportTest, AWriteRefusedOrCancelledHalfWayLeavesNothing) {
    const std::vector<std::string> before = ledger.dump();
    const std::string actions = count("SELECT count(*) FROM tblJournal");
    auto import = reviewed(kUsBank);
    const ImportWritten refused = [&] {
        ScopedSqlFault fault("INSERT INTO tblTransactions", SQLITE_FULL, 3);
        return import->write();
    }();
    EXPECT_EQ(refused.outcome, ImportWritten::Outcome::Failed);
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_EQ(count("SELECT count(*) FROM tblJournal"), actions);

    QTemporaryDir folder;
    const std::string path = folder.filePath("long.csv").toStdString();
    {
        std::ofstream file(path, std::ios::binary);
        file << "Date,Amount,Payee\n";
        for (int i = 0; i < 3000; ++i)
            file << "2024-03-" << (1 + i % 28) << ",-" << (i + 1) << ".00,Shop " << i << "\n";
    }
    LedgerImport longFile(app(), path);
    ASSERT_FALSE(longFile.survey());
    ASSERT_FALSE(longFile.review());
    uint64_t calls = 0;
    const ImportWritten cancelled = longFile.write([&](uint64_t done, uint64_t total) {
        EXPECT_EQ(total, 3000u);
        EXPECT_LE(done, total);
        return ++calls < 3; // Cancel after two steps of the bar
    });
    EXPECT_EQ(cancelled.outcome, ImportWritten::Outcome::Cancelled);
    EXPECT_EQ(calls, 3u);
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_EQ(count("SELECT count(*) FROM tblJournal"), actions);
    // The same file without Cancel lands whole.
    ASSERT_EQ(longFile.write().outcome, ImportWritten::Outcome::Written);
    EXPECT_EQ(count("SELECT count(*) FROM tblTransactions"), "3000");
}
