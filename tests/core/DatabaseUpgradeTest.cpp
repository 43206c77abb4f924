#include "core/DatabaseUpgrade.h"
#include "support/SqlFaults.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace brindlet;
using namespace brindlet::test;
using Rows = std::vector<std::vector<std::string>>;

namespace {

std::vector<std::string> columnsOf(TestLedger& ledger, const std::string& table) {
    std::vector<std::string> names;
    for (const auto& row : ledger.rows("PRAGMA table_info(" + table + ")")) names.push_back(row[1]);
    return names;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DatabaseUpgrade, FirstStartCopiesTheSeedAndUpgradesItToTheLedgersTablesWithOneMainAccount) {
    TestLedger ledger;
    ledger.start();

    // The seven tables of the ledger (the statements the last), the journal's two, the schedules'
    // two, sync's four (with the engine's counter of the outbox's keys), and beside them the budget
    // periods, the rollover modes and the search index with the tables it keeps itself in.
    EXPECT_EQ(ledger.rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (Rows{{"sqlite_sequence"},
                    {"tblAccounts"},
                    {"tblBudgetPeriods"},
                    {"tblBudgetResetDates"},
                    {"tblCategories"},
                    {"tblEntrySearch"},
                    {"tblEntrySearch_config"},
                    {"tblEntrySearch_data"},
                    {"tblEntrySearch_docsize"},
                    {"tblEntrySearch_idx"},
                    {"tblJournal"},
                    {"tblJournalKeys"},
                    {"tblPIN"},
                    {"tblRolloverModes"},
                    {"tblScheduleOccurrences"},
                    {"tblSchedules"},
                    {"tblStatements"},
                    {"tblSubCategories"},
                    {"tblSyncConflicts"},
                    {"tblSyncKeys"},
                    {"tblSyncOutbox"},
                    {"tblSyncState"},
                    {"tblTransactions"}}));
    EXPECT_EQ(columnsOf(ledger, "tblTransactions"),
              (std::vector<std::string>{"ID", "category", "subcategory", "amount", "income", "date", "PAYEE", "MEMO",
                                        "AccountID", "checknum", "reconcile", "statementID"}));
    for (const char* column : {"AccountID", "BudgetON", "SubsON"}) {
        const auto columns = columnsOf(ledger, "tblCategories");
        EXPECT_NE(std::find(columns.begin(), columns.end(), column), columns.end()) << column;
    }
    // Keyed for the journal, which records only tables with a key.
    EXPECT_EQ(columnsOf(ledger, "tblBudgetResetDates"), (std::vector<std::string>{"ID", "RESETDATE", "AccountID"}));
    EXPECT_EQ(ledger.rows("SELECT ID, Name, SetDefault FROM tblAccounts"), (Rows{{"1", "Main", "1"}}));
    // The starter categories belong to the first account and all have their switches set.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories WHERE AccountID IS NOT 1 OR BudgetON IS NULL "
                            "OR SubsON IS NULL"),
              "0");
    EXPECT_NE(ledger.scalar("SELECT count(*) FROM tblCategories WHERE income='0'"), "0");
    EXPECT_EQ(ledger.app().currentAccountName(), "Main");
    EXPECT_EQ(ledger.app().currentAccountID(), "1");
}

// A file upgraded once is the same as one upgraded twice, row for row and byte for byte: the
// second start writes nothing at all.
TEST(DatabaseUpgrade, SecondStartChangesNoRowAndNoByte) {
    for (const char* fixture : {"", "before_accounts.sql", "seed_tables_only.sql"}) {
        TestLedger ledger;
        if (*fixture) ledger.installFixture(fixture);
        ledger.start();
        const Rows afterFirst = ledger.snapshot();
        const std::string path = ledger.documentsFolder() + "/BrindletDB.sql";
        ledger.stop();
        const std::string bytes = fileBytes(path);
        ledger.restart();
        EXPECT_EQ(ledger.snapshot(), afterFirst) << fixture;
        ledger.stop();
        EXPECT_EQ(fileBytes(path), bytes) << fixture;
    }
}

TEST(DatabaseUpgrade, TheOldestFileUpgradesCompletelyWithItsIndexes) {
    TestLedger ledger;
    ledger.installFixture("seed_tables_only.sql");
    ledger.start();
    EXPECT_EQ(columnsOf(ledger, "tblTransactions"),
              (std::vector<std::string>{"ID", "category", "subcategory", "amount", "income", "date", "PAYEE", "MEMO",
                                        "AccountID", "checknum", "reconcile", "statementID"}));
    EXPECT_EQ(columnsOf(ledger, "tblCategories"),
              (std::vector<std::string>{"ID", "category", "income", "budget", "AccountID", "BudgetON", "SubsON"}));
    EXPECT_EQ(columnsOf(ledger, "tblBudgetResetDates"), (std::vector<std::string>{"ID", "RESETDATE", "AccountID"}));
    EXPECT_EQ(ledger.rows("SELECT ID, Name, SetDefault FROM tblAccounts"), (Rows{{"1", "Main", "1"}}));
    EXPECT_EQ(ledger.rows("SELECT ID, AccountID, checknum, reconcile, PAYEE FROM tblTransactions ORDER BY ID"),
              (Rows{{"1", "1", "", "1", "NULL"}, {"2", "1", "", "1", "NULL"}}));
    EXPECT_EQ(ledger.rows("SELECT ID, AccountID, BudgetON, SubsON FROM tblCategories ORDER BY ID"),
              (Rows{{"1", "1", "1", "1"}, {"2", "1", "1", "1"}}));
    EXPECT_EQ(ledger.rows("SELECT name FROM sqlite_master WHERE type='index' ORDER BY name"),
              (Rows{{"idxBudgetPeriodsByAccount"},
                    {"idxSchedulesDue"},
                    {"idxTransactionsByAccount"},
                    {"idxTransactionsNoChecknum"},
                    {"idxTransactionsNoReconcile"},
                    {"sqlite_autoindex_tblJournalKeys_1"},
                    {"sqlite_autoindex_tblScheduleOccurrences_1"},
                    {"sqlite_autoindex_tblSyncKeys_1"}}));
    EXPECT_EQ(ledger.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_DOUBLE_EQ(ledger.app().returnBalance("1"), 987.5);
}

// The search index and the budget periods are made before the journal re-keys the start dates
// (which rebuilds their table): on a new file and on older ones alike the index holds every entry
// and its triggers keep it so, and every start date the file had is a period, with the next reset
// adding one.
TEST(DatabaseUpgrade, TheSearchIndexAndThePeriodsComeThroughTheJournalsReKeying) {
    for (const char* fixture : {"", "before_accounts.sql", "seed_tables_only.sql"}) {
        SCOPED_TRACE(*fixture ? fixture : "the seed");
        TestLedger ledger;
        if (*fixture) ledger.installFixture(fixture);
        ledger.start();
        EXPECT_EQ(columnsOf(ledger, "tblBudgetResetDates"), (std::vector<std::string>{"ID", "RESETDATE", "AccountID"}));
        EXPECT_EQ(
            ledger.rows("SELECT name FROM sqlite_master WHERE type='trigger' ORDER BY name"),
            (Rows{{"trgTransactionsSearchDelete"}, {"trgTransactionsSearchInsert"}, {"trgTransactionsSearchUpdate"}}));
        EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblEntrySearch"),
                  ledger.scalar("SELECT count(*) FROM tblTransactions"));
        EXPECT_EQ(ledger.rows("SELECT RESETDATE, AccountID FROM tblBudgetPeriods ORDER BY RESETDATE"),
                  ledger.rows("SELECT RESETDATE, AccountID FROM tblBudgetResetDates ORDER BY RESETDATE"));

        const int64_t plumber = ledger.addRow("Home", "", "80.00", "0", day(3));
        ledger.exec("UPDATE tblTransactions SET PAYEE = 'Plumber' WHERE ID = " + std::to_string(plumber));
        EXPECT_EQ(ledger.scalar("SELECT group_concat(rowid) FROM tblEntrySearch WHERE tblEntrySearch MATCH 'plumber'"),
                  std::to_string(plumber));
        const size_t periods = ledger.rows("SELECT ID FROM tblBudgetPeriods").size();
        ASSERT_TRUE(ledger.app().resetBudget(4102444800)); // after every start date a file has
        EXPECT_EQ(ledger.rows("SELECT ID FROM tblBudgetPeriods").size(), periods + 1);
        ledger.exec("INSERT INTO tblEntrySearch(tblEntrySearch) VALUES ('integrity-check')");
    }
}

// A file an earlier version of the upgrade gave four wide covering indexes (three times the size of
// its rows) keeps only the lean one, with every figure as before.
TEST(DatabaseUpgrade, TheWideIndexesOfAnEarlierVersionGiveWayToTheLeanOne) {
    TestLedger ledger;
    ledger.start();
    ledger.addRow("Food", "Lunch", "12,50", "0", day(1));
    ledger.addRow("Pay", "", "100.00", "1", day(2), "1", "0");
    ledger.exec("DROP INDEX idxTransactionsByAccount;"
                "CREATE INDEX idxTransactionsByAccountDate ON tblTransactions(AccountID, date, income, reconcile, "
                "category, subcategory, amount);"
                "CREATE INDEX idxTransactionsByAccountKind ON tblTransactions(AccountID, income, reconcile, amount);"
                "CREATE INDEX idxTransactionsByDate ON tblTransactions(date, income, category, subcategory, amount);"
                "CREATE INDEX idxTransactionsByPair ON tblTransactions(category, subcategory, income, date, amount);");
    ledger.restart();
    EXPECT_EQ(ledger.rows("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='tblTransactions' "
                          "ORDER BY name"),
              (Rows{{"idxTransactionsByAccount"}, {"idxTransactionsNoChecknum"}, {"idxTransactionsNoReconcile"}}));
    EXPECT_EQ(ledger.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_DOUBLE_EQ(ledger.app().returnBalance("1"), 87.5);
    EXPECT_DOUBLE_EQ(ledger.app().returnClearedBalance("1"), -12.5);
}

// The index by account holds each row's part of its balance as plain SQL computes it, so another
// program writing to the file (the sqlite3 shell, without the program's own SQL functions) keeps
// it right: the balances read from the index equal the sums over the rows themselves.
TEST(DatabaseUpgrade, WritesOfAnotherProgramKeepTheBalanceIndexRight) {
    TestLedger ledger;
    ledger.start();
    ledger.addRow("Food", "", "10.00", "0", day(1));
    ledger.stop();
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(std::string(ledger.documentsFolder() + "/BrindletDB.sql").c_str(), &other), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(other,
                               "INSERT INTO tblTransactions (category, amount, income, date, AccountID, reconcile) "
                               "VALUES ('Pay', '250,75', '1', 5, 1, '1'), ('Rent', '-,50', '0', 6, 1, '0'), "
                               "('Odd', '9.99', '2', 7, 1, '1');"
                               "UPDATE tblTransactions SET amount = '11,11' WHERE category = 'Food';",
                               nullptr, nullptr, &error),
                  SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(other);
    }
    ledger.restart();
    const std::string fromRows = ledger.scalar(
        "SELECT sum(CASE income WHEN '1' THEN cents(amount) WHEN '0' THEN -cents(amount) END) FROM tblTransactions "
        "NOT INDEXED WHERE AccountID=1");
    EXPECT_EQ(fromRows, "24014");
    EXPECT_DOUBLE_EQ(ledger.app().returnBalance("1"), 240.14);
    EXPECT_DOUBLE_EQ(ledger.app().returnClearedBalance("1"), 239.64);
    EXPECT_EQ(ledger.scalar("PRAGMA integrity_check"), "ok");
}

namespace {

// The oldest kind of file with a few thousand entries, so the upgrade has rows to fill and index.
void installOldestFileWithEntries(TestLedger& ledger) {
    ledger.installFixture("seed_tables_only.sql");
    Database file;
    file.open(ledger.documentsFolder() + "/BrindletDB.sql");
    ASSERT_TRUE(file.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                             "INSERT INTO tblTransactions (category, subcategory, amount, income, date) "
                             "SELECT 'Food', 'Lunch', printf('%d,%02d', i % 50, i % 100), '0', 1600000000 + i FROM n"));
}

} // namespace

// The upgrade tells how far it is as it goes, and 1 once committed; stopped half way, by another
// thread or from its own progress report, it rolls back whole and the file is as it was, byte for byte.
TEST(DatabaseUpgrade, AStoppedUpgradeRollsBackWholeAndOneLetRunReportsItsWayToTheEnd) {
    TestLedger ledger;
    installOldestFileWithEntries(ledger);
    const std::string path = ledger.documentsFolder() + "/BrindletDB.sql";
    const std::string before = fileBytes(path);
    for (const int stopAtReport : {1, 20}) {
        Database file;
        file.open(path);
        std::atomic<bool> stop{false};
        int reports = 0;
        UpgradeWatch watch;
        watch.progress = [&](double) {
            if (++reports == stopAtReport) stop = true;
        };
        watch.stop = &stop;
        const WriteResult upgraded = upgradeDatabase(file, watch);
        EXPECT_FALSE(upgraded) << stopAtReport;
        EXPECT_EQ(upgraded.why(), "interrupted");
        EXPECT_EQ(reports, stopAtReport) << "no report after the stop";
        file.close();
        EXPECT_EQ(fileBytes(path), before) << stopAtReport;
    }

    Database file;
    file.open(path);
    std::vector<double> seen;
    UpgradeWatch watch;
    watch.progress = [&seen](double part) { seen.push_back(part); };
    EXPECT_TRUE(upgradeDatabase(file, watch));
    ASSERT_GT(seen.size(), 20u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen[seen.size() - 2], 0.8) << "the estimate of the work is close";
    EXPECT_EQ(seen.back(), 1.0);
    Statement rows(&file, "SELECT count(*) FROM tblTransactions WHERE AccountID = 1 AND reconcile = '1'");
    ASSERT_EQ(rows.step(), SQLITE_ROW);
    EXPECT_EQ(rows.columnInt64(0), 5002);
}

// A start whose upgrade the user stopped (the window host's watch) says so and nothing more.
TEST(DatabaseUpgrade, AStartWhoseUpgradeTheUserStoppedStopsQuietlyWithTheFileAsItWas) {
    struct StoppingWindow final : public WindowHost {
        void showHomeScreen() override { ++shown; }
        void showLogin() override {}
        void showAlert(const std::string&, const std::string&) override { ++shown; }
        void releaseSharedEditor() override {}
        WriteResult runUpgrade(const Upgrade& upgrade) override {
            std::atomic<bool> stop{true};
            UpgradeWatch watch;
            watch.stop = &stop;
            return upgrade(watch);
        }
        int shown = 0;
    } window;
    TestLedger ledger;
    installOldestFileWithEntries(ledger);
    const std::string path = ledger.documentsFolder() + "/BrindletDB.sql";
    const std::string before = fileBytes(path);
    ledger.app().setWindowHost(&window);
    const auto problem = ledger.app().applicationDidFinishLaunching();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->stoppedByUser);
    EXPECT_EQ(problem->problem, "The update was stopped; the file is as it was.");
    EXPECT_EQ(window.shown, 0);
    ledger.app().applicationWillTerminate();
    EXPECT_EQ(fileBytes(path), before);
}

// Another program may write NULL into a back-filled column; the next start still fills it.
TEST(DatabaseUpgrade, EmptyValuesWrittenByAnotherProgramAreFilledAtTheNextStart) {
    TestLedger ledger;
    ledger.start();
    ledger.addRow("Food", "", "1.00", "0", day(1));
    ledger.addRow("Food", "", "2.00", "0", day(2));
    ledger.exec("UPDATE tblTransactions SET reconcile=NULL, checknum=NULL WHERE amount='1.00';"
                "UPDATE tblTransactions SET AccountID='' WHERE amount='2.00';"
                "UPDATE tblCategories SET BudgetON=NULL, SubsON=NULL, AccountID=NULL WHERE ID=1;"
                "INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (5, NULL);");
    ledger.restart();
    EXPECT_EQ(ledger.rows("SELECT amount, AccountID, checknum, reconcile FROM tblTransactions ORDER BY ID"),
              (Rows{{"1.00", "1", "", "1"}, {"2.00", "1", "", "1"}}));
    EXPECT_EQ(ledger.rows("SELECT AccountID, BudgetON, SubsON FROM tblCategories WHERE ID=1"), (Rows{{"1", "1", "1"}}));
    EXPECT_EQ(ledger.rows("SELECT AccountID FROM tblBudgetResetDates"), (Rows{{"1"}}));
}

namespace {

std::vector<std::string> traced;
int onStatement(unsigned, void*, void* statement, void*) {
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement))) traced.emplace_back(sql);
    return 0;
}
int commits = 0;
int onCommit(void*) {
    ++commits;
    return 0;
}

} // namespace

// A first start upgrades in one SQL transaction (one file sync, not one per statement), and a
// start on a current file reads no transaction rows beyond those it shows: no statement it runs
// scans the transaction table.
TEST(DatabaseUpgrade, TheUpgradeIsOneCommitAndACurrentStartScansNoTransactionTable) {
    TestLedger ledger;
    ledger.installFixture("before_accounts.sql");
    AppDelegate& app = ledger.app();
    app.openDatabase();
    sqlite3_commit_hook(app.database()->handle(), onCommit, nullptr);
    EXPECT_TRUE(app.keepDatabaseUpToDate());
    EXPECT_EQ(commits, 1);
    app.applicationWillTerminate();

    AppDelegate& current = ledger.restart(); // a start on the file now current
    current.applicationWillTerminate();
    current.openDatabase();
    sqlite3* db = current.database()->handle();
    traced.clear();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    current.keepDatabaseUpToDate();
    current.getCurrentAccount();
    current.loadTransactions();
    current.loadAccounts();
    current.returnBalance("1");
    current.returnClearedBalance("1");
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    ASSERT_GT(traced.size(), 10u);
    for (const auto& sql : traced) {
        if (sql.rfind("SELECT", 0) != 0 && sql.rfind("UPDATE", 0) != 0) continue;
        Statement plan(db, "EXPLAIN QUERY PLAN " + sql);
        while (plan.step() == SQLITE_ROW) {
            std::string step = plan.columnText(3);
            std::transform(step.begin(), step.end(), step.begin(), ::tolower);
            EXPECT_EQ(step.find("scan tbltransactions"), std::string::npos) << sql << ": " << step;
        }
    }
}

TEST(DatabaseUpgrade, AnEmptiedAccountsTableGetsMainAgainWithKeyOne) {
    TestLedger ledger;
    ledger.start();
    ledger.exec("DELETE FROM tblAccounts");
    ledger.restart();
    EXPECT_EQ(ledger.rows("SELECT ID, Name, SetDefault FROM tblAccounts"), (Rows{{"1", "Main", "1"}}));
}

// A read of the accounts table that fails once says nothing of the table: the start stops with
// the engine's words and adds no second "Main"; the next start goes through.
TEST(DatabaseUpgrade, AFailedReadOfTheAccountsAddsNoSecondMain) {
    TestLedger ledger;
    ledger.start();
    ledger.stop();
    std::optional<FileProblem> problem;
    {
        ScopedSqlFault once("SELECT ID FROM tblAccounts", SQLITE_IOERR, 0, 1);
        problem = ledger.app().applicationDidFinishLaunching();
    }
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->problem.find("could not bring this file up to date (disk I/O error)"), std::string::npos)
        << problem->problem;
    ledger.restart();
    EXPECT_EQ(ledger.rows("SELECT ID, Name, SetDefault FROM tblAccounts"), (Rows{{"1", "Main", "1"}}));
}

TEST(DatabaseUpgrade, AFileFromBeforeAccountsHandsEverythingToAccountOne) {
    TestLedger ledger;
    ledger.installFixture("before_accounts.sql");
    ledger.start();

    EXPECT_EQ(ledger.rows("SELECT ID, Name, SetDefault FROM tblAccounts"), (Rows{{"1", "Main", "1"}}));
    EXPECT_EQ(ledger.rows("SELECT ID, AccountID, reconcile, checknum, PAYEE FROM tblTransactions ORDER BY ID"),
              (Rows{{"1", "1", "1", "", "Cafe"}, {"2", "1", "1", "", "Employer"}, {"3", "1", "1", "", "NULL"}}));
    EXPECT_EQ(ledger.rows("SELECT ID, AccountID, BudgetON, SubsON FROM tblCategories ORDER BY ID"),
              (Rows{{"1", "1", "1", "1"}, {"2", "1", "1", "1"}}));
    EXPECT_EQ(ledger.rows("SELECT RESETDATE, AccountID FROM tblBudgetResetDates"), (Rows{{"1590000000.0", "1"}}));
    // The old rows are in the history of the new account, and they count as cleared.
    EXPECT_EQ(ledger.app().transactions().size(), 3u);
    EXPECT_DOUBLE_EQ(ledger.app().returnClearedBalance("1"), 1000.0 - 12.5 - 3.2);
}

TEST(DatabaseUpgrade, ATransactionWithoutDateReadsAsTheStartOf1970) {
    TestLedger ledger;
    ledger.installFixture("before_accounts.sql");
    ledger.start();
    Transaction undated(3, ledger.db());
    ASSERT_TRUE(undated.createdate().has_value());
    EXPECT_EQ(*undated.createdate(), 0.0);
}

TEST(DatabaseUpgrade, WithoutASeedFileTheStartStopsAndLeavesNoWorkingFile) {
    TestLedger ledger(TestLedger::Start::Empty);
    const auto problem = ledger.app().applicationDidFinishLaunching();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->problem.find("could not read its starting file"), std::string::npos) << problem->problem;
    EXPECT_EQ(ledger.db(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(ledger.documentsFolder() + "/BrindletDB.sql"));
    EXPECT_FALSE(std::filesystem::exists(ledger.documentsFolder() + "/BrindletDB.sql.partial"));
}

TEST(DatabaseUpgrade, AWorkingFileThatIsNoDatabaseIsLeftAsItWas) {
    TestLedger ledger;
    std::filesystem::create_directories(ledger.documentsFolder());
    const std::string path = ledger.documentsFolder() + "/BrindletDB.sql";
    {
        std::ofstream out(path, std::ios::binary);
        out << "these are my notes, not a database\n";
    }
    const std::string before = fileBytes(path);
    const auto problem = ledger.app().applicationDidFinishLaunching();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->path, path);
    EXPECT_EQ(problem->problem, "This file holds text, not a Brindlet database.");
    EXPECT_TRUE(ledger.app().transactions().empty());
    EXPECT_TRUE(ledger.app().accounts().empty());
    EXPECT_EQ(ledger.app().getPIN(), "");
    ledger.stop();
    EXPECT_EQ(fileBytes(path), before);
}

TEST(DatabaseUpgrade, ADocumentsFolderThatCannotBeMadeLeavesNoFileAndNoCrash) {
    // A plain file where the documents folder should be: nothing can be created below it.
    TestLedger ledger;
    std::filesystem::create_directories(std::filesystem::path(ledger.documentsFolder()).parent_path());
    std::ofstream(ledger.documentsFolder()) << "in the way";
    const auto problem = ledger.app().applicationDidFinishLaunching();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->path, ledger.documentsFolder());
    EXPECT_EQ(problem->problem, "Brindlet cannot make the folder for its data (Not a directory).");
    EXPECT_EQ(ledger.db(), nullptr);
    EXPECT_TRUE(ledger.app().transactions().empty());
    EXPECT_EQ(ledger.app().getPIN(), "");
    EXPECT_EQ(fileBytes(ledger.documentsFolder()), "in the way");
}

// The comma-decimal sum is the same whichever separator the whole set was written with.
TEST(DatabaseUpgrade, CommaDecimalSumsOfOneLocale) {
    struct Case {
        std::vector<std::string> amounts;
        double sum;
    };
    const Case cases[] = {
        {{"12,34", "1,50"}, 13.84}, {{"12.34", "1.50"}, 13.84}, {{}, 0.0},
        {{"150,00"}, 150.0},        {{"150.00"}, 150.0},        {{"100,00", "-5,00", ",75"}, 95.75},
    };
    for (const auto& c : cases) {
        TestLedger ledger;
        ledger.start();
        for (const auto& amount : c.amounts) ledger.addRow("Food", "", amount, "1", day(10));
        EXPECT_NEAR(ledger.app().returnBalance("1"), c.sum, 1e-9) << ::testing::PrintToString(c.amounts);
    }
}

TEST(DatabaseUpgrade, ASumOfNoRowsIsNull) {
    TestLedger ledger;
    ledger.start();
    EXPECT_EQ(ledger.scalar("SELECT CASE substr(amount,length(amount)-2,1) WHEN ',' THEN "
                            "sum(substr(amount,1,length(amount)-3) + '.' || substr(amount,length(amount)-1,2)) "
                            "ELSE sum(amount) END Amount FROM tblTransactions"),
              "NULL");
}

// The check before a read-only use of the file (the export command) says an upgrade is needed
// exactly when the upgrade would change the file, and itself writes nothing on a read-only
// connection.
TEST(DatabaseUpgrade, TheCheckSaysAnUpgradeIsNeededExactlyWhenOneWouldChangeTheFile) {
    struct Case {
        const char* name;
        const char* fixture; // "" for the seed, upgraded by a start
        const char* change;  // run after that start
        bool needed;
    };
    const Case cases[] = {
        {"a current file", "", "", false},
        {"a file from before accounts", "before_accounts.sql", nullptr, true},
        {"the oldest file", "seed_tables_only.sql", nullptr, true},
        {"a cheque number another program left empty", "", "UPDATE tblTransactions SET checknum=NULL", true},
        {"an entry of no account", "", "UPDATE tblTransactions SET AccountID=''", true},
        {"a category without its switches", "", "UPDATE tblCategories SET BudgetON=NULL WHERE ID=1", true},
        {"a start date of no account", "", "INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (5, NULL)",
         true},
        {"a file from before the journal", "", "DROP TABLE tblJournalKeys", true},
        {"an index taken away", "", "DROP INDEX idxTransactionsByAccount", true},
        {"a wide index an earlier version made", "",
         "CREATE INDEX idxTransactionsByDate ON tblTransactions(date, income, category, subcategory, amount)", true},
        {"no account", "", "DELETE FROM tblAccounts", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLedger ledger;
        if (*c.fixture) ledger.installFixture(c.fixture);
        if (c.change) {
            ledger.start();
            ledger.addRow("Food", "", "1.00", "0", day(1));
            ledger.exec(c.change);
            ledger.stop();
        }
        const std::string path = ledger.documentsFolder() + "/BrindletDB.sql";
        const std::string bytes = fileBytes(path);
        Database reader;
        ASSERT_EQ(reader.open(path, SQLITE_OPEN_READONLY), SQLITE_OK);
        const UpgradeCheck check = checkUpgrade(reader);
        reader.close();
        EXPECT_EQ(check.unreadable, "");
        EXPECT_EQ(check.needed, c.needed);
        EXPECT_EQ(fileBytes(path), bytes);

        ledger.start(); // the upgrade itself
        ledger.stop();
        EXPECT_EQ(fileBytes(path) != bytes, c.needed);
    }
}

TEST(DatabaseUpgrade, TheCheckOfACurrentFileScansNoTransactionTableAndAFailedReadIsTold) {
    TestLedger ledger;
    ledger.start();
    sqlite3* db = ledger.db()->handle();
    traced.clear();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    EXPECT_FALSE(checkUpgrade(*ledger.db()).needed);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    ASSERT_GT(traced.size(), 10u);
    for (const auto& sql : traced) {
        Statement plan(db, "EXPLAIN QUERY PLAN " + sql);
        while (plan.step() == SQLITE_ROW) {
            std::string step = plan.columnText(3);
            std::transform(step.begin(), step.end(), step.begin(), ::tolower);
            EXPECT_EQ(step.find("scan tbltransactions"), std::string::npos) << sql << ": " << step;
        }
    }

    for (const char* failing :
         {"pragma_table_info", "SELECT ID FROM tblAccounts", "WHERE checknum IS NULL LIMIT 1", "type = 'index'"}) {
        ScopedSqlFault ioError(failing, SQLITE_IOERR);
        const UpgradeCheck check = checkUpgrade(*ledger.db());
        EXPECT_EQ(check.unreadable, "disk I/O error") << failing;
    }
}
