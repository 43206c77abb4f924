/*
 * Checks the Account record against a small ledger by changing it through its methods and reading
 * the rows back with plain SQL. A name set on the record is written by dehydrate(), while deletion
 * and the change of default act on the ledger at once. Two tests plant a trigger that makes one
 * statement fail, to see that no half-done change remains.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;
using Rows = std::vector<std::vector<std::string>>;

class AccountTest : public LedgerTest {};

TEST_F(AccountTest, ANewAccountIsNamedNewAccountAndIsNotTheDefault) {
    const int64_t key = Account::insertNewAccountIntoDatabase(db()).key;
    Account account(key, db());
    EXPECT_EQ(account.name(), "New Account");
    EXPECT_EQ(account.setdefault(), "0");
    EXPECT_DOUBLE_EQ(app().returnBalance(std::to_string(key)), 0.0);

    // No row has key 404; the constructor then falls back to fixed texts instead of failing.
    Account missing(404, db());
    EXPECT_EQ(missing.name(), "Unknown Account");
    EXPECT_EQ(missing.setdefault(), "0");
}

TEST_F(AccountTest, RenamingWritesTheNameButLeavesEarlierTransferPayees) {
    const int64_t savings = ledger.addAccount("Savings");
    // Moves 5.00 from account 1 to Savings; the spending side gets the text "To Savings" as its
    // payee. That text is not linked to the account, so the rename below does not reach it.
    Transaction::insertNewTransferIntoDatabase(db(), "5.00", "", "", "", 1, savings);
    Account account(savings, db());
    account.setName("Holiday Fund");
    account.dehydrate();
    EXPECT_EQ(app().getAccountName(std::to_string(savings)), "Holiday Fund");
    EXPECT_EQ(ledger.scalar("SELECT PAYEE FROM tblTransactions WHERE income='0'"), "To Savings");

    // A second rename of the same record keeps its default flag.
    account.setName("Trip");
    account.dehydrate();
    EXPECT_EQ(ledger.rows("SELECT Name, SetDefault FROM tblAccounts WHERE ID=" + std::to_string(savings)),
              (Rows{{"Trip", "0"}}));
}

TEST_F(AccountTest, DeletingAnAccountRemovesItsDataButNoSubcategory) {
    const int64_t savings = ledger.addAccount("Savings");
    const std::string id = std::to_string(savings);
    ledger.addRow("Food", "Lunch", "1.00", "0", day(1), id);
    ledger.addRow("Food", "Lunch", "2.00", "0", day(1), "1");
    ledger.addCategory("Food", "0", "10.00", id);
    ledger.addCategory("Food", "0", "10.00", "1");
    // Added without an account, and account 1 still has an entry under Food and Lunch, so deleting
    // Savings must leave it.
    ledger.addSubCategory("Food", "Lunch", "0");
    ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (5, " + id + "), (6, 1)");

    Account(savings, db()).deleteFromDatabase();

    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblAccounts WHERE ID=" + id), "0");
    EXPECT_EQ(ledger.rows("SELECT AccountID FROM tblTransactions"), (Rows{{"1"}}));
    EXPECT_EQ(ledger.rows("SELECT AccountID FROM tblCategories"), (Rows{{"1"}}));
    EXPECT_EQ(ledger.rows("SELECT AccountID FROM tblBudgetResetDates"), (Rows{{"1"}}));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblSubCategories"), "1");
}

TEST_F(AccountTest, ADeletionThatFailsPartWayRemovesNothing) {
    const int64_t savings = ledger.addAccount("Savings");
    const std::string id = std::to_string(savings);
    ledger.addRow("Food", "", "1.00", "0", day(1), id);
    ledger.addCategory("Food", "0", "10.00", id);
    // RAISE(ABORT) undoes only the statement that failed. Deletes that had succeeded before it
    // would stand unless the whole deletion is one transaction that gets rolled back.
    ledger.exec("CREATE TRIGGER keep_categories BEFORE DELETE ON tblCategories BEGIN SELECT RAISE(ABORT, 'no'); END");

    Account(savings, db()).deleteFromDatabase();

    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblAccounts WHERE ID=" + id), "1");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE AccountID=" + id), "1");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories WHERE AccountID=" + id), "1");
}

TEST_F(AccountTest, MakingAnAccountDefaultLeavesExactlyOneDefault) {
    const int64_t savings = ledger.addAccount("Savings");
    ledger.addAccount("Cash", "1"); // a second flag from an older file
    Account account(savings, db());
    account.setNewDefaultAccount();
    EXPECT_EQ(ledger.rows("SELECT ID FROM tblAccounts WHERE SetDefault='1'"), (Rows{{std::to_string(savings)}}));
    EXPECT_EQ(account.setdefault(), "0"); // the record shows it after the next load
}

TEST_F(AccountTest, AFailedDefaultChangeKeepsTheOldDefault) {
    const int64_t savings = ledger.addAccount("Savings");
    // Fires only when a flag is set to '1', so clearing the old flag still succeeds. If that step
    // were kept by itself, the ledger would have no default; the expected row shows account 1 with
    // its flag.
    ledger.exec("CREATE TRIGGER refuse_default BEFORE UPDATE OF SetDefault ON tblAccounts WHEN NEW.SetDefault='1' "
                "BEGIN SELECT RAISE(ABORT, 'no'); END");
    Account(savings, db()).setNewDefaultAccount();
    EXPECT_EQ(ledger.rows("SELECT ID FROM tblAccounts WHERE SetDefault='1'"), (Rows{{"1"}}));
}
