/*
 * Checks the application object's in-memory lists against the tables behind them: the order and
 * limits of a load, what an add or remove announces, and which rows the bulk changes touch. A test
 * seeds rows through `ledger`, loads a list through `app()`, acts on it, then compares the list,
 * the recorded notices and a direct SQL query. Rows seeded by SQL reach a list only through its
 * load call, so seeding comes first. An account named Main with key 1 exists before a test adds
 * its own, and several indexes and counts rest on it.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// Every notice of a list, as "will insert 2", "did remove 0" and so on.
class NoticeLog {
public:
    // Recording starts at construction, so a log built after a load holds nothing of that load.
    // The callback captures `this`, so the log must stay where it was built and must not be
    // copied: a copy would give up the same token a second time.
    NoticeLog(AppDelegate& app, const std::string& key) : app_(app) {
        token_ = app.listObservers().addObserver(key, [this](const ListChange& change) {
            std::string entry = change.phase == ListChange::Phase::WillChange ? "will " : "did ";
            entry += change.kind == ListChange::Kind::Insertion ? "insert " : "remove ";
            entries.push_back(entry + std::to_string(change.index));
        });
    }
    // Without this the list would go on calling into a destroyed log. The application object must
    // outlive the log, which holds for a local in a test body.
    ~NoticeLog() { app_.listObservers().removeObserver(token_); }
    std::vector<std::string> entries;

private:
    AppDelegate& app_;
    int token_;
};

using Notices = std::vector<std::string>;

} // namespace

class ListsTest : public LedgerTest {};

// Account 1 gets 501 rows dated 1 to 501 and one dated 9000, 502 in all. The newest 500 are 9000
// and then 501 down to 3, so dates 1 and 2 are left out.
TEST_F(ListsTest, TheHistoryHoldsTheFiveHundredNewestAndPendingOnlyUnclearedRows) {
    ledger.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 501) "
                "INSERT INTO tblTransactions (category, subcategory, amount, income, date, AccountID, reconcile) "
                "SELECT 'Food', '', '1.00', '0', i, '1', CASE WHEN i % 2 = 0 THEN '0' ELSE '1' END FROM n");
    // The row dated 9001 would be at the front if the history took in account 2. The row with a
    // NULL reconcile does belong in the history, but does not count as pending.
    ledger.exec("INSERT INTO tblTransactions (category, amount, income, date, AccountID, reconcile) "
                "VALUES ('Food', '1.00', '0', 9000, '1', NULL), ('Food', '1.00', '0', 9001, '2', '0')");
    app().loadTransactions();
    ASSERT_EQ(app().transactions().size(), 500u);
    EXPECT_EQ(app().transactions().front()->createdate(), 9000.0);
    EXPECT_EQ(app().transactions().back()->createdate(), 3.0); // the two oldest fall off

    // The even dates 2 to 500 make 250 pending rows. Date 2 is among them although the history
    // dropped it; picking from the loaded history would give 249.
    app().loadTransactionsPending();
    ASSERT_EQ(app().transactionsPending().size(), 250u);
    for (const auto& pending : app().transactionsPending()) EXPECT_EQ(pending->reconcile(), "0");
}

// With two categories loaded, the new one lands at index 2, and both phases carry that same index.
// The log on "accounts" shows that observers hear only the list they registered for.
TEST_F(ListsTest, AddAnnouncesAnInsertionAtTheEndAndRemoveARemovalAtTheIndex) {
    ledger.addCategory("Food", "0", "1.00");
    ledger.addCategory("Rent", "0", "1.00");
    app().loadSpendCategories();
    NoticeLog log(app(), "spendcategories");
    NoticeLog otherList(app(), "accounts");

    app().addSpendCategory();
    ASSERT_EQ(app().spendcategories().size(), 3u);
    EXPECT_EQ(app().spendcategories()[2]->category(), "New Category");
    EXPECT_EQ(log.entries, (Notices{"will insert 2", "did insert 2"}));

    // Copies the pointer, so the record stays alive once its slot in the list is gone.
    const auto food = app().spendcategories()[0];
    app().removeSpendCategory(food);
    EXPECT_EQ(log.entries, (Notices{"will insert 2", "did insert 2", "will remove 0", "did remove 0"}));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories WHERE category='Food'"), "0");
    EXPECT_TRUE(otherList.entries.empty());

    // Until this load the list is Rent, New Category, because an add appends without sorting.
    app().loadSpendCategories();
    EXPECT_EQ(app().spendcategories()[0]->category(), "New Category"); // by name after a load
}

// A record is found by identity, not by its row's key: the pending list's object for the same row
// leaves the history, the table and the observers untouched.
TEST_F(ListsTest, RemovingARecordThatIsNotInTheListDoesNothing) {
    ledger.addRow("Food", "", "1.00", "0", day(1), "1", "0");
    app().loadTransactions();
    app().loadTransactionsPending();
    NoticeLog log(app(), "transactions");
    const auto pendingCopy = app().transactionsPending()[0]; // same row, another record
    app().removeTransaction(pendingCopy);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(app().transactions().size(), 1u);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "1");

    app().removeTransaction(app().transactions()[0]);
    EXPECT_EQ(log.entries, (Notices{"will remove 0", "did remove 0"}));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
}

// Each list gets one add and one remove while its log runs, and the tables are counted afterwards
// to show that no added row is left behind. Main already fills index 0 of the accounts, so the new
// account is announced at 1; the category lists start empty and announce 0.
TEST_F(ListsTest, EveryAddAndRemoveKeepsItsListAndTheTableInStep) {
    NoticeLog accounts(app(), "accounts");
    app().loadAccounts();
    app().addAccount();
    EXPECT_EQ(app().accounts().back()->name(), "New Account");
    app().removeAccount(app().accounts().back());
    EXPECT_EQ(accounts.entries, (Notices{"will insert 1", "did insert 1", "will remove 1", "did remove 1"}));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblAccounts"), "1");

    NoticeLog subs(app(), "spendsubcategories");
    const int64_t food = ledger.addCategory("Food", "0", "1.00");
    const SpendCategory parent(food, db());
    app().loadSpendSubCategories(parent);
    app().addSpendSubCategory(parent);
    EXPECT_EQ(app().spendsubcategories()[0]->subcategory(), "New subcategory");
    app().removeSpendSubCategory(app().spendsubcategories()[0]);
    EXPECT_EQ(subs.entries, (Notices{"will insert 0", "did insert 0", "will remove 0", "did remove 0"}));

    NoticeLog incomes(app(), "incomecategories");
    NoticeLog incomeSubs(app(), "incomesubcategories");
    app().addIncomeCategory();
    const auto pay = app().incomecategories()[0];
    app().addIncomeSubCategory(*pay);
    // The subcategory goes before its parent, so its notices come from its own removal.
    app().removeIncomeSubCategory(app().incomesubcategories()[0]);
    app().removeIncomeCategory(pay);
    EXPECT_EQ(incomes.entries, (Notices{"will insert 0", "did insert 0", "will remove 0", "did remove 0"}));
    EXPECT_EQ(incomeSubs.entries, (Notices{"will insert 0", "did insert 0", "will remove 0", "did remove 0"}));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories WHERE income='1'"), "0");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblSubCategories"), "0");

    // Spending and income go to the same list. It was never loaded here, so it starts empty and
    // the two entries take indexes 0 and 1.
    NoticeLog history(app(), "transactions");
    app().addTransaction(SpendSubCategory("Food", ""), "2.00", "Shop", "", "");
    app().addTransactionIncome(IncomeSubCategory("Pay", ""), "9.00", "Boss", "", "");
    EXPECT_EQ(history.entries, (Notices{"will insert 0", "did insert 0", "will insert 1", "did insert 1"}));
    EXPECT_EQ(app().transactions()[1]->payee(), "Boss");
}

// Dropping the table makes the insert fail while the parent category can still be read. Even the
// "will" notice must be absent, so the row has to be written before anything is announced;
// otherwise an observer would wait for a "did" that never comes.
TEST_F(ListsTest, AFailedInsertAppendsNothingAndAnnouncesNothing) {
    ledger.exec("DROP TABLE tblSubCategories");
    const int64_t food = ledger.addCategory("Food", "0", "1.00");
    NoticeLog log(app(), "spendsubcategories");
    EXPECT_EQ(app().addSpendSubCategory(SpendCategory(food, db())), nullptr);
    EXPECT_TRUE(app().spendsubcategories().empty());
    EXPECT_TRUE(log.entries.empty());
}

// Mode "1" shows the current account's categories only: one Food, and no income because Pay
// belongs to Savings. Mode "2" takes in both accounts and keeps equal names apart, hence Food
// twice. Each change of mode is followed by a load, which is what applies it to the lists.
TEST_F(ListsTest, CategoryListsFollowTheScope) {
    const int64_t other = ledger.addAccount("Savings");
    ledger.addCategory("Food", "0", "1.00", "1");
    ledger.addCategory("Food", "0", "1.00", std::to_string(other));
    ledger.addCategory("Bar", "0", "1.00", std::to_string(other));
    ledger.addCategory("Pay", "1", "", std::to_string(other));

    app().setCatScopeMode("1");
    app().loadSpendCategories();
    app().loadIncomeCategories();
    EXPECT_EQ(app().spendcategories().size(), 1u);
    EXPECT_TRUE(app().incomecategories().empty());

    app().setCatScopeMode("2");
    app().loadSpendCategories();
    app().loadIncomeCategories();
    ASSERT_EQ(app().spendcategories().size(), 3u);
    EXPECT_EQ(app().spendcategories()[0]->category(), "Bar");
    EXPECT_EQ(app().spendcategories()[1]->category(), "Food");
    EXPECT_EQ(app().spendcategories()[2]->category(), "Food");
    EXPECT_EQ(app().incomecategories().size(), 1u);
}

// The accounts were created in the order Main, savings, Cash, so the expected order cannot come
// from their keys.
TEST_F(ListsTest, AccountsComeInBinaryNameOrder) {
    ledger.addAccount("savings");
    ledger.addAccount("Cash");
    app().loadAccounts();
    std::vector<std::string> names;
    for (const auto& account : app().accounts()) names.push_back(account->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Cash", "Main", "savings"}));
}

TEST_F(ListsTest, ClearAllTouchesOnlyTheCurrentAccountAndDeleteAllOnlyTheGivenOne) {
    ledger.addRow("Food", "", "1.00", "0", day(1), "1", "0");
    ledger.exec("INSERT INTO tblTransactions (category, amount, income, date, AccountID, reconcile) "
                "VALUES ('Food', '1.00', '0', 5, '1', NULL)");
    ledger.addRow("Food", "", "1.00", "0", day(1), "2", "0");
    // Account 1 is current. Its NULL row must become '1' along with the '0' row, while account 2
    // keeps its '0'.
    app().reconcileAllTransactions();
    EXPECT_EQ(ledger.rows("SELECT AccountID, reconcile FROM tblTransactions ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"1", "1"}, {"1", "1"}, {"2", "0"}}));

    ledger.addCategory("Food", "0", "1.00", "2");
    ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (5, 2)");
    // The account given is not the current one. Only its transactions go; its category and its
    // budget reset date stay.
    app().deleteAllTransactions(2);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE AccountID=2"), "0");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE AccountID=1"), "2");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories WHERE AccountID=2"), "1");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblBudgetResetDates WHERE AccountID=2"), "1");
}

TEST_F(ListsTest, RenamingAParentMovesEverySubcategoryOfThatNameButNoTransaction) {
    ledger.addSubCategory("Food", "Lunch", "0");
    ledger.addSubCategory("Food", "Tips", "1");
    ledger.addSubCategory("Fuel", "Diesel", "0");
    ledger.addRow("Food", "Lunch", "1.00", "0", day(1));
    // The new name comes first, the old one second. Spending and income subcategories under Food
    // both move, Fuel does not, and the transaction keeps the old name.
    app().updateSubCategoryCategories("Meals", "Food");
    EXPECT_EQ(ledger.rows("SELECT category FROM tblSubCategories ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"Meals"}, {"Meals"}, {"Fuel"}}));
    EXPECT_EQ(ledger.scalar("SELECT category FROM tblTransactions"), "Food");
}

TEST_F(ListsTest, TheNewDefaultMustBeAnAccountOfTheList) {
    const int64_t savings = ledger.addAccount("Savings");
    app().loadAccounts();
    // Has the key of a listed account but is a separate object, so the call must leave the default
    // at account 1.
    const auto stranger = std::make_shared<Account>(savings, db());
    app().setNewDefaultAccount(stranger);
    EXPECT_EQ(ledger.scalar("SELECT ID FROM tblAccounts WHERE SetDefault='1'"), "1");

    // Picks the list's own record for the same key, which is the one the call accepts.
    for (const auto& account : app().accounts())
        if (account->primaryKey() == savings) app().setNewDefaultAccount(account);
    EXPECT_EQ(ledger.scalar("SELECT ID FROM tblAccounts WHERE SetDefault='1'"), std::to_string(savings));
    app().getCurrentAccount();
    EXPECT_EQ(app().currentAccountName(), "Savings");
}
