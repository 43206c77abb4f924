#include "support/TestLedger.h"

#include <gtest/gtest.h>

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

// The whole file as text: the schema and every row of every table.
Rows snapshot(TestLedger& ledger) {
    Rows all = ledger.rows("SELECT name, sql FROM sqlite_master ORDER BY name");
    for (const char* table :
         {"tblTransactions", "tblCategories", "tblSubCategories", "tblAccounts", "tblBudgetResetDates", "tblPIN"}) {
        for (auto& row : ledger.rows(std::string("SELECT * FROM ") + table)) {
            row.insert(row.begin(), table);
            all.push_back(row);
        }
    }
    return all;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DatabaseUpgrade, FirstStartCopiesTheSeedAndUpgradesItToSixTablesWithOneMainAccount) {
    TestLedger ledger;
    ledger.start();

    EXPECT_EQ(ledger.rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (Rows{{"tblAccounts"},
                    {"tblBudgetResetDates"},
                    {"tblCategories"},
                    {"tblPIN"},
                    {"tblSubCategories"},
                    {"tblTransactions"}}));
    EXPECT_EQ(columnsOf(ledger, "tblTransactions"),
              (std::vector<std::string>{"ID", "category", "subcategory", "amount", "income", "date", "PAYEE", "MEMO",
                                        "AccountID", "checknum", "reconcile"}));
    for (const char* column : {"AccountID", "BudgetON", "SubsON"}) {
        const auto columns = columnsOf(ledger, "tblCategories");
        EXPECT_NE(std::find(columns.begin(), columns.end(), column), columns.end()) << column;
    }
    EXPECT_EQ(columnsOf(ledger, "tblBudgetResetDates"), (std::vector<std::string>{"RESETDATE", "AccountID"}));
    EXPECT_EQ(ledger.rows("SELECT ID, Name, SetDefault FROM tblAccounts"), (Rows{{"1", "Main", "1"}}));
    // The starter categories belong to the first account and all have their switches set.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories WHERE AccountID IS NOT 1 OR BudgetON IS NULL "
                            "OR SubsON IS NULL"),
              "0");
    EXPECT_NE(ledger.scalar("SELECT count(*) FROM tblCategories WHERE income='0'"), "0");
    EXPECT_EQ(ledger.app().currentAccountName(), "Main");
    EXPECT_EQ(ledger.app().currentAccountID(), "1");
}

TEST(DatabaseUpgrade, SecondStartChangesNoRowAndNoColumn) {
    TestLedger ledger;
    ledger.installFixture("before_accounts.sql");
    ledger.start();
    const Rows afterFirst = snapshot(ledger);
    ledger.restart();
    EXPECT_EQ(snapshot(ledger), afterFirst);
}

TEST(DatabaseUpgrade, AnEmptiedAccountsTableGetsMainAgainWithKeyOne) {
    TestLedger ledger;
    ledger.start();
    ledger.exec("DELETE FROM tblAccounts");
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
