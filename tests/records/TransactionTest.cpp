/*
 * Checks the entries of the ledger from both sides: the static functions of Transaction that
 * insert, sum and look up rows, and the record object that reads a row, tracks changes and writes
 * them back. Inserts take the entry date and the clearing flag from the application's state, so
 * tests that depend on these set them before inserting. Results are mostly compared with raw SQL
 * on tblTransactions, so that the record code does not vouch for itself. Several tests change or
 * break the table behind the code to show what it does then.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;
using Rows = std::vector<std::vector<std::string>>;

class TransactionTest : public LedgerTest {};

TEST_F(TransactionTest, ASpendEntryCarriesTheCurrentAccountTheEntryDateAndTheTypedValues) {
    app().setTempCreateDate(day(20));
    // The amount is typed with a comma and must be stored exactly so; the insert does not
    // normalise it to a point.
    const int64_t key = Transaction::insertNewTransactionIntoDatabase(db(), SpendSubCategory("Food", "Lunch"), "12,50",
                                                                      "Cafe", "with Ann", "104")
                            .key;
    ASSERT_GT(key, 0);
    // The date 1768910400 is day(20), noon UTC on 20 January 2026. Account 1 and the cleared flag
    // are not passed to the insert; they come from the application's state.
    EXPECT_EQ(ledger.rows("SELECT category, subcategory, amount, income, date, PAYEE, MEMO, AccountID, checknum, "
                          "reconcile FROM tblTransactions WHERE ID=" +
                          std::to_string(key)),
              (Rows{{"Food", "Lunch", "12,50", "0", "1768910400.0", "Cafe", "with Ann", "1", "104", "1"}}));

    Transaction read(key, db());
    EXPECT_EQ(read.category(), "Food");
    EXPECT_EQ(read.amount(), "12,50");
    EXPECT_EQ(read.createdate(), day(20));
    EXPECT_FALSE(read.isDirty());
    // Reading the row in the constructor does not count as hydrating. The flag is seen set further
    // below, after an explicit hydrate().
    EXPECT_FALSE(read.isHydrated());
}

TEST_F(TransactionTest, AutomaticClearingDecidesTheFlagOfSpendAndEarnEntries) {
    // Both settings run in the same ledger, so each pass looks up its own rows by the keys the
    // inserts answered instead of reading the whole table.
    for (const bool autoClear : {true, false}) {
        app().setAutoClear(autoClear);
        const int64_t spend =
            Transaction::insertNewTransactionIntoDatabase(db(), SpendSubCategory("Food", ""), "1.00", "", "", "").key;
        const int64_t earn =
            Transaction::insertNewTransactionIncomeIntoDatabase(db(), IncomeSubCategory("Pay", ""), "2.00", "", "", "")
                .key;
        const std::string flag = autoClear ? "1" : "0";
        EXPECT_EQ(Transaction(spend, db()).reconcile(), flag);
        EXPECT_EQ(Transaction(spend, db()).income(), "0");
        EXPECT_EQ(Transaction(earn, db()).reconcile(), flag);
        EXPECT_EQ(Transaction(earn, db()).income(), "1");
    }
}

TEST_F(TransactionTest, ATransferMovesMoneyBetweenAccountsAndNamesTheOtherSide) {
    const int64_t savings = ledger.addAccount("Savings");
    // This earning gives account 1 a balance of 100.00, so the 25.00 that leaves it can be seen in
    // the balances.
    ledger.addRow("Pay", "", "100.00", "1", day(1));
    app().setAutoClear(false); // transfers are cleared whatever the setting
    app().setTempCreateDate(day(5));
    const double allBefore = app().returnBalanceAllAccounts();

    // The payee argument has no effect on a transfer: both rows get a payee built from the name of
    // the account on the other side.
    Transaction::insertNewTransferIntoDatabase(db(), "25.00", "ignored", "rainy day", "", 1, savings);

    // A transfer is two rows with the same amount and date. The income flag gives the direction:
    // "0" takes the money out of account 1, "1" brings it into the savings account.
    EXPECT_EQ(ledger.rows("SELECT category, subcategory, amount, income, PAYEE, MEMO, AccountID, reconcile, date "
                          "FROM tblTransactions WHERE category='Account' ORDER BY ID"),
              (Rows{{"Account", "Transfer", "25.00", "0", "To Savings", "rainy day", "1", "1", "1767614400.0"},
                    {"Account", "Transfer", "25.00", "1", "From Main", "rainy day", std::to_string(savings), "1",
                     "1767614400.0"}}));
    // 100.00 less 25.00 leaves 75.00 here and 25.00 there. The total over all accounts stays at
    // 100.00, because the two halves cancel out.
    EXPECT_DOUBLE_EQ(app().returnBalance("1"), 75.0);
    EXPECT_DOUBLE_EQ(app().returnBalance(std::to_string(savings)), 25.0);
    EXPECT_DOUBLE_EQ(app().returnBalanceAllAccounts(), allBefore);
}

TEST_F(TransactionTest, ATransferToAnUnknownAccountNamesNobody) {
    // Account 99 does not exist. The transfer is still written with both halves, and the missing
    // name leaves just "To " as the payee of the first.
    Transaction::insertNewTransferIntoDatabase(db(), "5.00", "", "", "", 1, 99);
    EXPECT_EQ(ledger.rows("SELECT PAYEE, AccountID FROM tblTransactions ORDER BY ID"),
              (Rows{{"To ", "1"}, {"From Main", "99"}}));
}

TEST_F(TransactionTest, AFailedSecondHalfLeavesNoHalfTransfer) {
    const int64_t savings = ledger.addAccount("Savings");
    // The trigger refuses only rows with income '1', which is the receiving half. The paying half
    // is inserted before it and has already succeeded when the refusal comes.
    ledger.exec("CREATE TRIGGER refuse_earnings BEFORE INSERT ON tblTransactions WHEN NEW.income='1' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Transaction::insertNewTransferIntoDatabase(db(), "25.00", "", "", "", 1, savings);
    // No row at all may remain: the paying half has to be rolled back together with the refused
    // one, or 25.00 would vanish from account 1.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
    EXPECT_DOUBLE_EQ(app().returnBalance("1"), 0.0);
}

TEST_F(TransactionTest, SettersMarkDirtyOnlyOnARealChangeAndWriteBackOnlyWhenDirty) {
    const int64_t key = ledger.addRow("Food", "", "3.00", "0", day(3));
    Transaction record(key, db());
    // Setting the value a field already holds must not mark the record, or opening and closing an
    // editor would cause a write.
    record.setAmount("3.00");
    record.setCategory("Food");
    EXPECT_FALSE(record.isDirty());

    // A clean record writes nothing, even when the row changed underneath.
    ledger.exec("UPDATE tblTransactions SET amount='9.99'");
    // Had this written, the record's old 3.00 would have replaced the 9.99 stored by the statement
    // above.
    record.updateTransactionValues();
    EXPECT_EQ(ledger.scalar("SELECT amount FROM tblTransactions"), "9.99");

    record.setAmount("4.00");
    record.setReconcile("0");
    EXPECT_TRUE(record.isDirty());
    record.updateTransactionValues();
    EXPECT_FALSE(record.isDirty());
    EXPECT_EQ(record.amount(), "4.00"); // the fields stay
    EXPECT_EQ(ledger.rows("SELECT amount, reconcile, category FROM tblTransactions"), (Rows{{"4.00", "0", "Food"}}));
}

TEST_F(TransactionTest, DehydrateWritesBackDropsTheFieldsAndHydrateReadsThemAgain) {
    const int64_t key = ledger.addRow("Food", "Lunch", "3.00", "0", day(3));
    Transaction record(key, db());
    record.setPayee("Deli");
    // The changed payee has to reach the row before the fields are dropped, since memory holds its
    // only copy.
    record.dehydrate();
    EXPECT_EQ(ledger.scalar("SELECT PAYEE FROM tblTransactions"), "Deli");
    // After dropping, text fields read as empty and the date as no value, while income keeps its
    // value.
    EXPECT_FALSE(record.createdate().has_value());
    EXPECT_EQ(record.category(), "");
    EXPECT_EQ(record.income(), "0"); // kept

    record.hydrate();
    EXPECT_TRUE(record.isHydrated());
    EXPECT_EQ(record.category(), "Food");
    EXPECT_EQ(record.payee(), "Deli");
    EXPECT_EQ(record.createdate(), day(3));
}

TEST_F(TransactionTest, AChangeToADehydratedRecordKeepsTheOtherColumns) {
    const int64_t key = ledger.addRow("Food", "Lunch", "3.00", "0", day(3));
    Transaction record(key, db());
    record.dehydrate();
    // The category, amount and date are empty in memory at this point. Writing them out as they
    // stand would blank the row, so the update has to leave the stored values in place.
    record.setMemo("later note");
    record.updateTransactionValues();
    EXPECT_EQ(ledger.rows("SELECT category, subcategory, amount, date, MEMO, reconcile FROM tblTransactions"),
              (Rows{{"Food", "Lunch", "3.00", "1767441600.0", "later note", "1"}}));
}

TEST_F(TransactionTest, MissingRowsGiveTheirDefaults) {
    // A record built for a key without a row and a record hydrated after its row was deleted fall
    // back to different texts: "No category" here, "Unknown" below.
    Transaction missing(404, db());
    EXPECT_EQ(missing.category(), "No category");
    EXPECT_EQ(missing.subcategory(), "No subcategory");
    EXPECT_EQ(missing.amount(), "0.00");
    EXPECT_FALSE(missing.createdate().has_value());
    EXPECT_EQ(missing.reconcile(), "0");

    const int64_t key = ledger.addRow("Food", "Lunch", "3.00", "0", day(3));
    Transaction deleted(key, db());
    deleted.deleteFromDatabase();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
    deleted.dehydrate();
    // The time is taken before hydrating because a missing row gets the current moment as its
    // date, which can then only be equal or later.
    const double before = currentDateValue();
    deleted.hydrate();
    EXPECT_EQ(deleted.category(), "Unknown");
    EXPECT_EQ(deleted.subcategory(), "");
    EXPECT_EQ(deleted.amount(), "0.00");
    ASSERT_TRUE(deleted.createdate().has_value());
    EXPECT_GE(*deleted.createdate(), before);
}

TEST_F(TransactionTest, AFailedInsertAnswersMinusOne) {
    // Without the table SQLite cannot even prepare the insert. The second table further down lets
    // it prepare but refuses the row by its CHECK, so both points of failure must answer -1.
    ledger.exec("DROP TABLE tblTransactions");
    EXPECT_EQ(Transaction::insertNewTransactionIntoDatabase(db(), SpendSubCategory("Food", ""), "1.00", "", "", "").key,
              -1);
    ledger.exec("CREATE TABLE tblTransactions(ID INTEGER PRIMARY KEY, category TEXT NOT NULL CHECK(category<>'Food'),"
                " subcategory TEXT, amount TEXT, income TEXT, date REAL, PAYEE TEXT, MEMO TEXT, AccountID INT, "
                "checknum TEXT, reconcile TEXT)");
    EXPECT_EQ(Transaction::insertNewTransactionIntoDatabase(db(), SpendSubCategory("Food", ""), "1.00", "", "", "").key,
              -1);
}

TEST_F(TransactionTest, BalancesSumEarningsLessSpendingsAndTheClearedBalanceOnlyClearedRows) {
    // The last two arguments are the account and the cleared flag. Account 1 has 100.00 - 10.00 -
    // 5.00 = 85.00. Its cleared balance leaves out the pending 5.00 and is 90.00, and account 2's
    // 7.00 brings the total to 92.00.
    ledger.addRow("Food", "", "10.00", "0", day(1), "1", "1");
    ledger.addRow("Food", "", "5.00", "0", day(2), "1", "0");
    ledger.addRow("Pay", "", "100.00", "1", day(3), "1", "1");
    ledger.addRow("Pay", "", "7.00", "1", day(3), "2", "1");
    EXPECT_DOUBLE_EQ(Transaction::getBalance(db(), "1"), 85.0);
    EXPECT_DOUBLE_EQ(Transaction::getClearedBalance(db(), "1"), 90.0);
    EXPECT_DOUBLE_EQ(Transaction::getBalanceAllAccounts(db()), 92.0);
    // Account 3 has no entries, and its balance must come out as a plain zero.
    EXPECT_DOUBLE_EQ(Transaction::getBalance(db(), "3"), 0.0);
    EXPECT_DOUBLE_EQ(Transaction::getClearedBalance(db(), "3"), 0.0);
}

TEST_F(TransactionTest, LastValuesComeFromTheLatestEntryOfThePairInAnyAccount) {
    const SpendSubCategory lunch("Food", "Lunch");
    EXPECT_EQ(Transaction::getLastAmount(db(), lunch), "0.00");
    EXPECT_EQ(Transaction::getLastPayee(db(), lunch), "");

    // Each row but the first two tests one exclusion. Dinner at 400 is later but another pair, and
    // the refund at 500 is an earning. That leaves the lunch at 300, in account 2, as the latest
    // spending.
    ledger.exec("INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, AccountID) VALUES "
                "('Food', 'Lunch', '4.00', '0', 100, 'Old Deli', '1'),"
                "('Food', 'Lunch', '6.50', '0', 300, 'New Deli', '2'),"
                "('Food', 'Dinner', '30.00', '0', 400, 'Bistro', '1'),"
                "('Food', 'Lunch', '99.00', '1', 500, 'Refund', '1')");
    EXPECT_EQ(Transaction::getLastAmount(db(), lunch), "6.50");
    EXPECT_EQ(Transaction::getLastPayee(db(), lunch), "New Deli");
    EXPECT_EQ(Transaction::getLastIncomeAmount(db(), IncomeSubCategory("Food", "Lunch")), "99.00");
    EXPECT_EQ(Transaction::getLastIncomePayee(db(), IncomeSubCategory("Food", "Lunch")), "Refund");
    EXPECT_EQ(Transaction::getLastIncomeAmount(db(), IncomeSubCategory("Pay", "")), "0.00");
}
