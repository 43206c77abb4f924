// What the user and the file see when the engine refuses a read or a write: nothing is lost,
// nothing pretends to have been saved, and the user is told once what could not be saved and why.
#include "records/FigureStatements.h"
#include "support/SqlFaults.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace brindlet;
using namespace brindlet::test;
using Rows = std::vector<std::vector<std::string>>;

namespace {

constexpr const char* kReadOnly = "attempt to write a readonly database";

// Puts a recording window behind the app, so a test can count the alerts and read their titles and
// messages. Most tests follow one pattern: fill the file through the ledger, make a statement fail
// inside a small scope, then compare the alerts, the lists and the file with what they were
// before.
class WriteFailureTest : public LedgerTest {
protected:
    WriteFailureTest() { app().setWindowHost(&window); }
    // `window` is a member of this class and is destroyed before the base class part. Unhooking it
    // first keeps an alert raised during the base's teardown from reaching a dead object.
    ~WriteFailureTest() override { app().setWindowHost(nullptr); }

    // In the order they were raised, so comparing the whole vector checks the number of alerts and
    // their sequence too.
    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (const auto& alert : window.alerts) titles.push_back(alert.title);
        return titles;
    }
    // The March rent, with every field set.
    int64_t addRent() {
        // Day 60 counted from 1 January is 1 March (31 + 28 + 1). The date matters to tests that
        // depend on order: the rent is newer than their other rows.
        const int64_t key = ledger.addRow("Rent", "Flat", "950.00", "0", day(60), "1", "0");
        // With these columns filled, a write-back of placeholders or of dropped fields would show
        // as a difference when whole rows are compared.
        ledger.exec("UPDATE tblTransactions SET PAYEE='Landlord Ltd', MEMO='March rent', checknum='1042' WHERE ID=" +
                    std::to_string(key));
        return key;
    }

    // The rent, a spend and an earn category with a subcategory each and a budget start date: a
    // row for every list. Answers the two categories' keys.
    std::pair<int64_t, int64_t> addARowForEveryList() {
        // The keys returned let a caller build its own category records, which the subcategory
        // loads and additions take as their parent.
        addRent();
        const int64_t food = ledger.addCategory("Food", "0", "100.00");
        ledger.addSubCategory("Food", "Lunch", "0");
        const int64_t pay = ledger.addCategory("Pay", "1", "");
        ledger.addSubCategory("Pay", "Bonus", "1");
        app().resetBudget(day(1));
        return {food, pay};
    }

    RecordingWindow window;
};

// Counts every notice of every list.
class AllNotices {
public:
    explicit AllNotices(AppDelegate& app) : app_(app) {
        // One observer for each of the six lists. Every callback holds this object's address, so
        // the object has to stay where it was built.
        for (const char* key : {"accounts", "transactions", "spendcategories", "spendsubcategories", "incomecategories",
                                "incomesubcategories"})
            tokens_.push_back(app.listObservers().addObserver(key, [this](const ListChange&) { ++count; }));
    }
    ~AllNotices() {
        // A callback left registered would count into a destroyed object at the next change of its
        // list.
        for (int token : tokens_) app_.listObservers().removeObserver(token);
    }
    int count = 0;

private:
    AppDelegate& app_;
    std::vector<int> tokens_;
};

} // namespace

// ---- a record whose read failed

TEST_F(WriteFailureTest, ARecordWhoseReadFailedIsNeverWrittenBackAndShowsTheFileAgain) {
    const int64_t key = addRent();
    const Rows before = ledger.rows("SELECT * FROM tblTransactions");
    // An optional, so that the record can be built inside the fault's scope and still be used
    // after the fault is gone.
    std::optional<Transaction> rent;
    {
        ScopedSqlFault ioError("FROM tblTransactions WHERE ID=?", SQLITE_IOERR, 0, 1);
        rent.emplace(key, db());
    }
    EXPECT_FALSE(rent->isLoaded());
    EXPECT_EQ(rent->category(), "No category"); // placeholders, not data

    rent->setReconcile("1"); // the user taps it in reconcile mode
    // The engine works again here. The save is refused because the record was never read; if it
    // were allowed, "No category" and the other placeholders would overwrite the rent's columns.
    const WriteResult saved = rent->updateTransactionValues();
    EXPECT_FALSE(saved);
    EXPECT_EQ(ledger.rows("SELECT * FROM tblTransactions"), before);
    // The record shows what the file holds again, and nothing of the placeholder change is left to save.
    EXPECT_TRUE(rent->isLoaded());
    // A record left dirty would be picked up by a later write-back, although the user has just
    // been told the change was not saved.
    EXPECT_FALSE(rent->isDirty());
    EXPECT_EQ(rent->category(), "Rent");
    EXPECT_EQ(rent->amount(), "950.00");
    EXPECT_EQ(rent->reconcile(), "0");
    ASSERT_EQ(window.alerts.size(), 1u);
    EXPECT_EQ(window.alerts[0].title, "Could Not Save Entry");
    // The fault ended before the save, so the I/O text can only be that of the failed read: the
    // record has to keep the reason until it is asked to save.
    EXPECT_NE(window.alerts[0].message.find("disk I/O error"), std::string::npos) << window.alerts[0].message;
}

// A list load is one statement: a read that fails half way ends the list, it never lists placeholders.
TEST_F(WriteFailureTest, AHistoryLoadThatFailsHalfWayListsOnlyRowsItRead) {
    addRent();
    ledger.addRow("Food", "", "3.00", "0", day(50), "1", "0");
    {
        // The last argument is the number of matching steps let through first. Step one returns
        // the rent of day 60, step two would return the food row of day 50 and fails instead, so
        // one entry is listed.
        ScopedSqlFault ioError("FROM tblTransactions WHERE AccountID=? AND Reconcile='0'", SQLITE_IOERR, 1);
        app().loadTransactionsPending();
    }
    ASSERT_EQ(app().transactionsPending().size(), 1u);
    EXPECT_TRUE(app().transactionsPending()[0]->isLoaded());
    EXPECT_EQ(app().transactionsPending()[0]->category(), "Rent");
}

TEST_F(WriteFailureTest, AnUnreadRecordChangedBeforeShutdownLeavesItsRowAlone) {
    addRent();
    app().loadTransactions();
    const auto rent = app().transactions()[0];
    // Returns true because nothing was pending. From here on the record must read its row again
    // before its fields mean anything.
    ASSERT_TRUE(rent->dehydrate()); // fields dropped, as at a memory warning
    {
        ScopedSqlFault ioError("FROM tblTransactions WHERE ID=?", SQLITE_IOERR);
        rent->hydrate(); // the detail screen reads it again, and the read fails
    }
    EXPECT_FALSE(rent->isLoaded());
    const Rows before = ledger.rows("SELECT * FROM tblTransactions");
    // The change makes the record dirty while its other fields are placeholders. The restart
    // brings the shutdown's write-back with a working engine, so only the record's own refusal
    // protects the row.
    rent->setMemo("typed over a placeholder");
    ledger.restart();
    EXPECT_EQ(ledger.rows("SELECT * FROM tblTransactions"), before);
}

TEST_F(WriteFailureTest, AFailedReadOfDroppedFieldsWritesNothingAndDropsTheChange) {
    const int64_t key = addRent();
    app().loadTransactions();
    const auto rent = app().transactions()[0];
    ASSERT_TRUE(rent->dehydrate()); // fields dropped, as at a memory warning
    // Unlike the case above, no read has failed yet when the field is set. The save itself has to
    // fetch the dropped columns first, and that is the read the fault hits.
    rent->setMemo("April rent");
    const Rows before = ledger.rows("SELECT * FROM tblTransactions");
    {
        ScopedSqlFault ioError("FROM tblTransactions WHERE ID=?", SQLITE_IOERR);
        EXPECT_FALSE(rent->updateTransactionValues());
    }
    EXPECT_EQ(ledger.rows("SELECT * FROM tblTransactions"), before); // no dropped column written as ""
    // Dropping the change and telling the user belong together: an alert with the change still
    // pending could be contradicted by the next save.
    EXPECT_FALSE(rent->isDirty());
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Could Not Save Entry"}));

    // Nothing of the change the user was told is not saved lands later, at a save or at shutdown.
    EXPECT_TRUE(rent->updateTransactionValues());
    ledger.restart();
    EXPECT_EQ(ledger.rows("SELECT category, amount, PAYEE, MEMO FROM tblTransactions WHERE ID=" + std::to_string(key)),
              (Rows{{"Rent", "950.00", "Landlord Ltd", "March rent"}}));
}

// ---- a read that fails is told as a write that fails is

// Every read that fills a list, a balance or a figure: when the engine fails it, the user gets one
// alert naming what could not be read, with the engine's words, never an empty list or a zero
// balance that looks like the file's.
TEST_F(WriteFailureTest, EveryReadThatFailsIsToldOnceWithTheEnginesWords) {
    const auto [food, pay] = addARowForEveryList();
    // Both parent records are read before any fault is installed, so a failure in the loop belongs
    // to the list being loaded and not to its parent.
    const SpendCategory foodRecord(food, db());
    const IncomeCategory payRecord(pay, db());
    struct Case {
        const char* title;
        // A piece of the statement's text; the fault hits the statements that contain it.
        std::string failingSql;
        std::function<void(AppDelegate&)> read;
    };
    // The fragments have to tell similar statements apart. The history load has ORDER BY straight
    // after AccountID=?, while the load of pending entries has AND Reconcile='0' there, so the
    // first fragment leaves the second load alone. Where a named statement from `figures` is used,
    // a change to that statement reaches the test by itself. The balances by account serve two
    // reads and appear twice.
    const Case cases[] = {
        {"Could Not Read Entries", "FROM tblTransactions WHERE AccountID=? ORDER BY",
         [](AppDelegate& a) { a.loadTransactions(); }},
        {"Could Not Read Entries", "AND Reconcile='0'", [](AppDelegate& a) { a.loadTransactionsPending(); }},
        {"Could Not Read Accounts", "FROM tblAccounts ORDER BY Name", [](AppDelegate& a) { a.loadAccounts(); }},
        {"Could Not Read Categories", figures::kSpendListScopedSql, [](AppDelegate& a) { a.loadSpendCategories(); }},
        {"Could Not Read Categories", figures::kIncomeListScopedSql, [](AppDelegate& a) { a.loadIncomeCategories(); }},
        {"Could Not Read Subcategories", figures::kSpendSubListScopedSql,
         [&](AppDelegate& a) { a.loadSpendSubCategories(foodRecord); }},
        {"Could Not Read Subcategories", figures::kIncomeSubListScopedSql,
         [&](AppDelegate& a) { a.loadIncomeSubCategories(payRecord); }},
        {"Could Not Read Balance", figures::kBalancesSql, [](AppDelegate& a) { a.returnBalance("1"); }},
        {"Could Not Read Balance", figures::kBalancesByAccountSql, [](AppDelegate& a) { a.returnBalancesByAccount(); }},
        {"Could Not Read Balance", figures::kBalancesByAccountSql,
         [](AppDelegate& a) { a.returnBalanceAllAccounts(); }},
        {"Could Not Read Budget", figures::kBudgetTotalsSql, [](AppDelegate& a) { a.getBudgetTotals(); }},
        {"Could Not Read Budget", "FROM tblBudgetResetDates WHERE accountid=?",
         [](AppDelegate& a) { a.getLastBudgetResetDate(); }},
        {"Could Not Read Entries", "FROM tblTransactions WHERE (date >= ? AND date <= ?)",
         [](AppDelegate& a) { a.loadExportTransactions(day(1), day(365), true); }},
        {"Could Not Read Budget Totals", figures::kBudgetListScopedSql,
         [](AppDelegate& a) { a.loadExportBudgetTotals(day(1), day(365)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingSql);
        // Emptied for each case, so the count of one below belongs to this read alone.
        window.alerts.clear();
        {
            ScopedSqlFault ioError(c.failingSql, SQLITE_IOERR);
            c.read(app());
        }
        ASSERT_EQ(window.alerts.size(), 1u) << c.title;
        EXPECT_EQ(window.alerts[0].title, c.title);
        EXPECT_EQ(window.alerts[0].message, "disk I/O error");
        window.alerts.clear();
        // The same read without the fault has to be silent. This shows that the alert came from
        // the fault and that a past failure is not told again.
        c.read(app());
        EXPECT_TRUE(window.alerts.empty()) << c.title << ": a read that works is not told";
    }
}

TEST_F(WriteFailureTest, AFailedHistoryReadIsToldNotShownAsAnEmptyHistory) {
    addRent();
    // Built before the read so that it can catch the failure. The test then checks both ways a
    // failure is told: to the code that watches and to the user's window.
    FailureWatch reads(app());
    {
        ScopedSqlFault ioError("FROM tblTransactions WHERE AccountID=? ORDER BY", SQLITE_IOERR);
        app().loadTransactions();
    }
    EXPECT_TRUE(app().transactions().empty());
    // An ASSERT, because the next lines dereference the result.
    ASSERT_TRUE(reads.first());
    EXPECT_EQ(reads.first()->what, "Could Not Read Entries");
    EXPECT_EQ(reads.first()->why, "disk I/O error");
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Could Not Read Entries"}));
}

// Amounts whose cents add up past 64 bits: every figure that sums them says so, none shows a
// wrapped-around sum.
TEST_F(WriteFailureTest, AmountsTooLargeToAddUpAreToldAsSuch) {
    ledger.addCategory("Food", "0", "100.00");
    // In cents the first two amounts are 5,000,000,000,000,000,000 each. One fits into a signed
    // 64-bit integer, whose largest value is about 9.22e18; their sum of 1e19 does not. The third
    // is far out of range on its own.
    for (const char* amount : {"50000000000000000.00", "50000000000000000.00", "1e300"})
        ledger.addRow("Food", "", amount, "1", day(2));
    struct Case {
        const char* title;
        std::function<double(AppDelegate&)> read; // the figure shown
    };
    const Case cases[] = {
        // The home screen asks for both of one pass: one alert.
        {"Could Not Read Balance", [](AppDelegate& a) { return a.returnBalance("1") + a.returnClearedBalance("1"); }},
        {"Could Not Read Balance", [](AppDelegate& a) { return a.returnBalanceAllAccounts(); }},
        {"Could Not Read Balance",
         [](AppDelegate& a) {
             // An account left out of the result counts as 0.0 here, like one whose balance is
             // zero; the alert is what tells either from a real balance of nothing.
             const auto balances = a.returnBalancesByAccount().byAccount;
             return balances.empty() ? 0.0 : balances.begin()->second.balance;
         }},
    };
    for (const Case& c : cases) {
        window.alerts.clear();
        EXPECT_EQ(c.read(app()), 0.0) << c.title;
        ASSERT_EQ(window.alerts.size(), 1u) << c.title;
        EXPECT_EQ(window.alerts[0].title, c.title);
        EXPECT_EQ(window.alerts[0].message, "The amounts are too large to add up (integer overflow).");
    }

    // Spendings of that size: the category figures and the budget totals are summed by the engine.
    ledger.exec("UPDATE tblTransactions SET income='0'");
    for (const auto& read :
         std::vector<std::function<void()>>{[&] { app().loadSpendCategories(); }, [&] { app().getBudgetTotals(); }}) {
        window.alerts.clear();
        read();
        ASSERT_EQ(window.alerts.size(), 1u);
        EXPECT_EQ(window.alerts[0].message, "The amounts are too large to add up (integer overflow).");
    }
}

// ---- every write reports its failure, and nothing changes

TEST_F(WriteFailureTest, EveryWriteOnAReadOnlyFileFailsWithTheEnginesMessageAndChangesNothing) {
    // A second account, needed as the target of the transfer and as the one to delete, rename or
    // make the default. Accounts are listed by name, so it is accounts()[1], after "Main".
    const int64_t savings = ledger.addAccount("Savings");
    const auto [food, pay] = addARowForEveryList();
    // Gives the PIN cases a stored PIN to replace and to remove.
    app().savePIN("1234");

    struct Case {
        const char* title;
        // Some writes return the new record or null, others a WriteResult. Each case reduces its
        // own to a bool, so that one loop can judge them all.
        std::function<bool(AppDelegate&)> write;
    };
    const SpendCategory foodRecord(food, db());
    const IncomeCategory payRecord(pay, db());
    // Cases that index into a list rely on the loop having loaded all six lists just before. In
    // the move of subcategories the new category name comes first: "Lunch" would go from "Food" to
    // "Meals".
    const Case cases[] = {
        {"Could Not Add Entry",
         [&](AppDelegate& a) {
             return a.addTransaction(SpendSubCategory("Food", "Lunch"), "1.00", "", "", "") != nullptr;
         }},
        {"Could Not Add Entry",
         [&](AppDelegate& a) {
             return a.addTransactionIncome(IncomeSubCategory("Pay", ""), "1.00", "", "", "") != nullptr;
         }},
        {"Could Not Delete Entry", [](AppDelegate& a) { return bool(a.removeTransaction(a.transactions()[0])); }},
        {"Could Not Save Entry",
         [](AppDelegate& a) {
             // Without a changed field there would be nothing to write and so nothing to fail. The
             // account, category and subcategory saves further down set a field first for the same
             // reason.
             a.transactions()[0]->setMemo("changed");
             return bool(a.transactions()[0]->updateTransactionValues());
         }},
        {"Could Not Save Transfer", [&](AppDelegate& a) { return bool(a.addTransfer("5.00", "", 1, savings)); }},
        {"Could Not Delete Entries", [](AppDelegate& a) { return bool(a.deleteAllTransactions(1)); }},
        {"Could Not Clear Entries", [](AppDelegate& a) { return bool(a.reconcileAllTransactions()); }},
        {"Could Not Add Account", [](AppDelegate& a) { return a.addAccount() != nullptr; }},
        {"Could Not Delete Account", [](AppDelegate& a) { return bool(a.removeAccount(a.accounts()[1])); }},
        {"Could Not Change Default Account",
         [](AppDelegate& a) { return bool(a.setNewDefaultAccount(a.accounts()[1])); }},
        {"Could Not Save Account",
         [](AppDelegate& a) {
             a.accounts()[1]->setName("Rainy Day");
             return bool(a.accounts()[1]->dehydrate());
         }},
        {"Could Not Add Category", [](AppDelegate& a) { return a.addSpendCategory() != nullptr; }},
        {"Could Not Delete Category",
         [](AppDelegate& a) { return bool(a.removeSpendCategory(a.spendcategories()[0])); }},
        {"Could Not Save Category",
         [](AppDelegate& a) {
             a.spendcategories()[0]->setBudgetAmount("5.00");
             return bool(a.spendcategories()[0]->dehydrate());
         }},
        {"Could Not Add Subcategory", [&](AppDelegate& a) { return a.addSpendSubCategory(foodRecord) != nullptr; }},
        {"Could Not Delete Subcategory",
         [](AppDelegate& a) { return bool(a.removeSpendSubCategory(a.spendsubcategories()[0])); }},
        {"Could Not Add Category", [](AppDelegate& a) { return a.addIncomeCategory() != nullptr; }},
        {"Could Not Delete Category",
         [](AppDelegate& a) { return bool(a.removeIncomeCategory(a.incomecategories()[0])); }},
        {"Could Not Add Subcategory", [&](AppDelegate& a) { return a.addIncomeSubCategory(payRecord) != nullptr; }},
        {"Could Not Save Subcategory",
         [](AppDelegate& a) {
             a.incomesubcategories()[0]->setSubcategory("Tips");
             return bool(a.incomesubcategories()[0]->dehydrate());
         }},
        {"Could Not Move Subcategories",
         [](AppDelegate& a) { return bool(a.updateSubCategoryCategories("Meals", "Food")); }},
        {"Could Not Reset Budget", [](AppDelegate& a) { return bool(a.resetBudget(day(9))); }},
        {"Could Not Save PIN", [](AppDelegate& a) { return bool(a.savePIN("9876")); }},
        {"Could Not Remove PIN", [](AppDelegate& a) { return bool(a.clearPIN()); }},
    };

    for (const Case& c : cases) {
        // Loaded afresh for every case, so that a record a previous case touched or dropped is
        // replaced by what the file holds.
        app().loadTransactions();
        app().loadAccounts();
        app().loadSpendCategories();
        app().loadSpendSubCategories(foodRecord);
        app().loadIncomeCategories();
        app().loadIncomeSubCategories(payRecord);
        const Rows before = ledger.snapshot();
        // The sum over the six lists stands for all of them: a record added to or taken from one
        // without a saved row changes it.
        const std::size_t lengths = app().transactions().size() + app().accounts().size() +
                                    app().spendcategories().size() + app().spendsubcategories().size() +
                                    app().incomecategories().size() + app().incomesubcategories().size();
        window.alerts.clear();
        // Registered after the loads, so that only notices sent by the write are counted.
        AllNotices notices(app());

        ledger.exec("PRAGMA query_only=1");
        const bool written = c.write(app());
        // Switched off before the first check, so that an ASSERT that ends the test cannot leave
        // the connection refusing writes.
        ledger.exec("PRAGMA query_only=0");

        EXPECT_FALSE(written) << c.title;
        ASSERT_EQ(window.alerts.size(), 1u) << c.title;
        EXPECT_EQ(window.alerts[0].title, c.title);
        EXPECT_EQ(window.alerts[0].message, kReadOnly) << c.title;
        EXPECT_EQ(ledger.snapshot(), before) << c.title;
        // A notice would make a screen update for a change that never reached the file.
        EXPECT_EQ(notices.count, 0) << c.title;
        EXPECT_EQ(app().transactions().size() + app().accounts().size() + app().spendcategories().size() +
                      app().spendsubcategories().size() + app().incomecategories().size() +
                      app().incomesubcategories().size(),
                  lengths)
            << c.title;
    }
}

// The alert says the change was not saved, so it is not: the record reads its row again and shows
// what the file holds, and neither a later write-back nor the shutdown brings the change back.
TEST_F(WriteFailureTest, AFailedWriteBackIsDroppedAndTheRecordShowsTheFile) {
    addRent();
    const int64_t food = ledger.addCategory("Food", "0", "100.00");
    app().loadTransactions();
    app().loadAccounts();
    app().loadSpendCategories();
    // These three are held throughout the test, so the checks at the end look at the very objects
    // whose saves failed.
    const auto rent = app().transactions()[0];
    const auto main = app().accounts()[0];
    const auto category = app().spendcategories()[0];
    // `change` edits a record and tries to save it, `shown` asks the same record what it displays
    // afterwards, and `stored` is the value the file had all along.
    struct Case {
        const char* title;
        std::function<WriteResult()> change;
        std::function<std::string()> shown;
        const char* stored;
    };
    const Case cases[] = {
        {"Could Not Save Entry",
         [&] {
             rent->setMemo("paid late");
             return rent->updateTransactionValues();
         },
         [&] { return rent->memo(); }, "March rent"},
        {"Could Not Save Account",
         [&] {
             main->setName("Everyday");
             return main->dehydrate();
         },
         [&] {
             // The account and the category are saved through dehydrate(), which may drop their
             // fields, so they are hydrated before the value is read.
             main->hydrate();
             return main->name();
         },
         "Main"},
        {"Could Not Save Category",
         [&] {
             category->setBudgetAmount("5.00");
             return category->dehydrate();
         },
         [&] {
             category->hydrate();
             return category->budgetAmount();
         },
         "100.00"},
    };
    for (const Case& c : cases) {
        window.alerts.clear();
        {
            // Only the updates fail. The SELECT with which the record reads its row again goes
            // through, and that is how it can return to the stored value.
            ScopedSqlFault full("UPDATE", SQLITE_FULL);
            EXPECT_FALSE(c.change()) << c.title;
        }
        ASSERT_EQ(window.alerts.size(), 1u) << c.title;
        EXPECT_EQ(window.alerts[0].title, c.title);
        EXPECT_EQ(window.alerts[0].message, "database or disk is full");
        EXPECT_EQ(c.shown(), c.stored) << c.title;
    }
    // Checked after all three cases: a flag still set here would send the refused change to the
    // file at the restart below.
    EXPECT_FALSE(rent->isDirty());
    EXPECT_FALSE(main->isDirty());
    EXPECT_FALSE(category->isDirty());

    app().setWindowHost(nullptr);
    ledger.restart(); // the shutdown write-back finds nothing pending
    EXPECT_EQ(ledger.scalar("SELECT MEMO FROM tblTransactions"), "March rent");
    EXPECT_EQ(ledger.scalar("SELECT Name FROM tblAccounts WHERE ID=1"), "Main");
    EXPECT_EQ(ledger.scalar("SELECT budget FROM tblCategories WHERE ID=" + std::to_string(food)), "100.00");
}

TEST_F(WriteFailureTest, AFailedDeleteKeepsTheRowInTheListAndTheFile) {
    const int64_t savings = ledger.addAccount("Savings");
    // This row belongs to the second account, so the history loaded below has one entry, the rent,
    // while the file holds two rows. The counts after the failed deletes differ for that reason.
    ledger.addRow("Food", "", "3.00", "0", day(2), std::to_string(savings));
    addRent();
    app().loadTransactions();
    app().loadAccounts();
    {
        // Matches every DELETE, so both calls fail inside one scope and must each raise an alert
        // of their own.
        ScopedSqlFault ioError("DELETE", SQLITE_IOERR);
        EXPECT_FALSE(app().removeTransaction(app().transactions()[0]));
        EXPECT_FALSE(app().removeAccount(app().accounts()[1]));
    }
    EXPECT_EQ(app().transactions().size(), 1u);
    EXPECT_EQ(app().accounts().size(), 2u);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "2");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblAccounts"), "2");
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Could Not Delete Entry", "Could Not Delete Account"}));
}

// An account goes with its rows as one unit: a failure on its last statement leaves everything.
TEST_F(WriteFailureTest, AnAccountDeleteThatFailsHalfWayLeavesAllItsRows) {
    const int64_t savings = ledger.addAccount("Savings");
    ledger.addRow("Food", "", "3.00", "0", day(2), std::to_string(savings));
    // With a transaction and a category of its own, the account has rows in other tables that must
    // survive together with it.
    ledger.addCategory("Food", "0", "1.00", std::to_string(savings));
    app().loadAccounts();
    const Rows before = ledger.snapshot();
    // By the time this statement fails, the deletes before it have run. The snapshot can match
    // only if they were rolled back.
    ScopedSqlFault failLast("DELETE FROM tblAccounts WHERE ID=?", SQLITE_IOERR);
    EXPECT_FALSE(app().removeAccount(app().accounts()[1]));
    EXPECT_EQ(ledger.snapshot(), before);
}

// ---- the budget reset is one unit

TEST_F(WriteFailureTest, AResetThatCannotLandKeepsTheOldStartDate) {
    app().resetBudget(day(5));
    // Two places to fail: at the INSERT the new date never gets in, at the COMMIT it is already in
    // the open transaction. In both, only a rollback brings the old date back.
    for (const char* failing : {"INSERT INTO tblBudgetResetDates", "COMMIT"}) {
        window.alerts.clear();
        {
            ScopedSqlFault full(failing, SQLITE_FULL);
            EXPECT_FALSE(app().resetBudget(day(9))) << failing;
        }
        // Day 5 is noon UTC on 5 January 2026, and the column is REAL, hence the ".0" in the text.
        // Exactly one row is expected, so a second date beside the old one fails too.
        EXPECT_EQ(ledger.rows("SELECT RESETDATE, AccountID FROM tblBudgetResetDates"), (Rows{{"1767614400.0", "1"}}))
            << failing;
        EXPECT_EQ(app().getLastBudgetResetDate(), day(5)) << failing;
        EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Could Not Reset Budget"})) << failing;
    }
    // A transaction left open by one of the failures would make this BEGIN fail, so the success
    // also shows that both were ended.
    EXPECT_TRUE(app().resetBudget(day(9)));
    EXPECT_EQ(app().getLastBudgetResetDate(), day(9));
}

TEST_F(WriteFailureTest, ATransferWhoseSecondHalfFailsLeavesNoHalf) {
    const int64_t savings = ledger.addAccount("Savings");
    {
        // A transfer writes two rows. The 1 lets the first INSERT through and fails the second, so
        // without a rollback one row would remain and money would have left or arrived on one side
        // only.
        ScopedSqlFault secondFails("INSERT INTO tblTransactions", SQLITE_FULL, 1);
        EXPECT_FALSE(app().addTransfer("25.00", "", 1, savings));
    }
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Could Not Save Transfer"}));
    // The same transfer again, now without the fault: two rows, so the failed attempt left neither
    // a half nor an open transaction.
    EXPECT_TRUE(app().addTransfer("25.00", "", 1, savings));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "2");
}

TEST_F(WriteFailureTest, SuccessfulWritesRaiseNoAlert) {
    const auto added = app().addTransaction(SpendSubCategory("Food", ""), "2.00", "Shop", "", "");
    ASSERT_NE(added, nullptr);
    // The list holds the very object that was returned, so a change made through `added` is also
    // the one the list shows.
    EXPECT_EQ(app().transactions().back(), added);
    added->setMemo("bread");
    EXPECT_TRUE(added->updateTransactionValues());
    EXPECT_TRUE(app().removeTransaction(added));
    EXPECT_TRUE(app().resetBudget(day(3)));
    // The counterpart of the failure tests: add, edit, delete and budget reset in a row, with the
    // window staying silent.
    EXPECT_TRUE(window.alerts.empty());
}
