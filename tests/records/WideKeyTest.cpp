// Keys beyond 32 bits name their own rows everywhere: in records, lists, binds and deletes.
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;
using Rows = std::vector<std::vector<std::string>>;

namespace {

constexpr int64_t kWide = (int64_t{1} << 32) + 7; // 4294967303: row 7 when cut to 32 bits

// Each test places a row with key 7 beside the wide one. Code that cut the key to 32 bits would
// hit that neighbour instead of failing outright, and the checks on the neighbour reveal it.
class WideKeyTest : public LedgerTest {
protected:
    void addAt(int64_t key, const std::string& category) {
        // The date is the key's remainder by 1000, 7 for the small key and 303 for the wide one,
        // so the two entries differ in date. MEMO is left out and stays NULL.
        ledger.exec("INSERT INTO tblTransactions (ID, category, subcategory, amount, income, date, AccountID, "
                    "reconcile) VALUES (" +
                    std::to_string(key) + ", '" + category + "', '', '1.00', '0', " + std::to_string(key % 1000) +
                    ", 1, '0')");
    }
};

} // namespace

TEST_F(WideKeyTest, ATransactionBeyondThirtyTwoBitsIsReadChangedAndDeletedByItsOwnKey) {
    addAt(7, "Seven");
    addAt(kWide, "Wide");
    app().loadTransactions();
    ASSERT_EQ(app().transactions().size(), 2u);
    // The test does not rely on the order of the list; it picks the wide entry by its key.
    const auto wide =
        app().transactions()[0]->primaryKey() == kWide ? app().transactions()[0] : app().transactions()[1];
    EXPECT_EQ(wide->primaryKey(), kWide);
    EXPECT_EQ(wide->category(), "Wide");

    wide->setMemo("only me");
    ASSERT_TRUE(wide->updateTransactionValues());
    // Row 7 must still have no memo. The row helper shows an SQL NULL as the text "NULL".
    EXPECT_EQ(ledger.rows("SELECT ID, MEMO FROM tblTransactions ORDER BY ID"),
              (Rows{{"7", "NULL"}, {"4294967303", "only me"}}));

    ASSERT_TRUE(app().removeTransaction(wide));
    EXPECT_EQ(ledger.rows("SELECT ID, category FROM tblTransactions"), (Rows{{"7", "Seven"}}));
}

TEST_F(WideKeyTest, AnAccountBeyondThirtyTwoBitsTakesTransfersDefaultAndDeletion) {
    // Account 7 is the decoy: with a cut key the transfer would name "Seven" as the other side.
    ledger.exec("INSERT INTO tblAccounts (ID, Name, SetDefault) VALUES (7, 'Seven', '0'), (" + std::to_string(kWide) +
                ", 'Wide', '0')");
    ASSERT_TRUE(app().addTransfer("5.00", "", 1, kWide));
    EXPECT_EQ(ledger.rows("SELECT AccountID, PAYEE FROM tblTransactions ORDER BY ID"),
              (Rows{{"1", "To Wide"}, {"4294967303", "From Main"}}));
    EXPECT_DOUBLE_EQ(app().returnBalance(std::to_string(kWide)), 5.0);

    app().loadAccounts();
    std::shared_ptr<Account> wide;
    for (const auto& account : app().accounts())
        if (account->primaryKey() == kWide) wide = account;
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->name(), "Wide");
    // The new default is stored first. getCurrentAccount() then makes it the current account,
    // whose key is held as text and must keep all ten digits.
    ASSERT_TRUE(app().setNewDefaultAccount(wide));
    app().getCurrentAccount();
    EXPECT_EQ(app().currentAccountID(), "4294967303");
    app().loadTransactions();
    // Only the receiving half of the transfer belongs to the wide account, so exactly one entry is
    // listed.
    ASSERT_EQ(app().transactions().size(), 1u);
    EXPECT_EQ(app().transactions()[0]->payee(), "From Main");

    // Removing an account takes its entries with it. Account 7 and the paying half in account 1
    // must both stay.
    ASSERT_TRUE(app().removeAccount(wide));
    EXPECT_EQ(ledger.rows("SELECT ID FROM tblAccounts ORDER BY ID"), (Rows{{"1"}, {"7"}}));
    EXPECT_EQ(ledger.rows("SELECT AccountID FROM tblTransactions"), (Rows{{"1"}}));
}

TEST_F(WideKeyTest, CategoriesAndSubcategoriesBeyondThirtyTwoBitsKeepTheirKeys) {
    // The wide category is inserted first but expected second in the list, after "Seven".
    ledger.exec("INSERT INTO tblCategories (ID, category, income, budget, AccountID, BudgetON, SubsON) VALUES (" +
                std::to_string(kWide) + ", 'Wide', '0', '10.00', 1, '1', '1'), (7, 'Seven', '0', '1.00', 1, '1', '1')");
    ledger.exec("INSERT INTO tblSubCategories (ID, category, subcategory, income) VALUES (" + std::to_string(kWide) +
                ", 'Wide', 'Lunch', '0')");
    app().loadSpendCategories();
    ASSERT_EQ(app().spendcategories().size(), 2u);
    const auto wide = app().spendcategories()[1];
    EXPECT_EQ(wide->category(), "Wide");
    EXPECT_EQ(wide->primaryKey(), kWide);
    // The subcategories are found through the category passed in, and the subcategory's own wide
    // key has to survive the reading too.
    app().loadSpendSubCategories(*wide);
    ASSERT_EQ(app().spendsubcategories().size(), 1u);
    EXPECT_EQ(app().spendsubcategories()[0]->primaryKey(), kWide);
    // The category with key 7 must outlive this removal.
    ASSERT_TRUE(app().removeSpendCategory(wide));
    EXPECT_EQ(ledger.rows("SELECT ID FROM tblCategories"), (Rows{{"7"}}));
}
