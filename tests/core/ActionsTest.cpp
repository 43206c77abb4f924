#include "core/JournalWords.h"
#include "format/Formatters.h"
#include "reports/BudgetHistory.h"
#include "support/SqlFaults.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brindlet;
using namespace brindlet::test;
using journal::Replay;

namespace {

// A started ledger of two accounts, Main (1, current) and Savings (2), each with entries, a spend
// category Food with its subcategory Lunch that carries what is left, and a budget start date that
// begins a period, an earn category Salary, and the window that records what the application
// object tells it.
class ActionsTest : public ::testing::Test {
public:
    ActionsTest() {
        format::setDeviceLocale("en_US");
        ledger.start();
        ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
        ledger.addAccount("Savings");
        ledger.addCategory("Food", "0", "100.00");
        ledger.addSubCategory("Food", "Lunch", "0");
        ledger.addCategory("Salary", "1", "");
        ledger.addCategory("Gifts", "0", "20.00", "2");
        ledger.addRow("Food", "Lunch", "12.50", "0", day(2), "1", "0");
        ledger.addRow("Salary", "", "1500.00", "1", day(3), "1", "1");
        ledger.addRow("Food", "", "7,25", "0", day(4), "1", "0");
        ledger.addRow("Gifts", "", "9.99", "0", day(5), "2", "0");
        ledger.addRow("Gifts", "", "5.00", "0", day(6), "2", "1");
        ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (" + std::to_string(day(1)) +
                    ", 1), (" + std::to_string(day(1)) + ", 2)");
        ledger.exec("INSERT INTO tblBudgetPeriods (RESETDATE, AccountID) SELECT RESETDATE, AccountID FROM "
                    "tblBudgetResetDates");
        ledger.exec("INSERT INTO tblRolloverModes (CategoryID, Mode, Since) SELECT ID, '1', " + std::to_string(day(1)) +
                    " FROM tblCategories WHERE category = 'Food'");
        ledger.restart(&window);
        app().loadSpendCategories();
        app().loadIncomeCategories();
        app().loadSpendSubCategories(*food());
    }

    AppDelegate& app() { return ledger.app(); }
    std::shared_ptr<SpendCategory> food() { return app().spendcategories().front(); }
    std::shared_ptr<Transaction> entry(const std::string& amount) {
        for (const auto& t : app().transactions())
            if (t->amount() == amount) return t;
        return nullptr;
    }
    std::shared_ptr<Account> account(const std::string& name) {
        for (const auto& a : app().accounts())
            if (a->name() == name) return a;
        return nullptr;
    }
    std::vector<std::string> journal() {
        std::vector<std::string> lines;
        for (const auto& row : ledger.rows("SELECT kind, name, undone FROM tblJournal ORDER BY ID"))
            lines.push_back(row[0] + " " + row[1] + (row[2] == "1" ? " undone" : ""));
        return lines;
    }

    TestLedger ledger;
    RecordingWindow window;
};

// One operation a user makes, through the application object as the screens call it, and the
// name its action gets.
struct ActionCase {
    const char* kind;
    std::function<bool(ActionsTest&)> run;
    const char* name;
};

class EveryActionKind : public ActionsTest, public ::testing::WithParamInterface<ActionCase> {};

bool done(const WriteResult& result) { return result.succeeded(); }

const ActionCase kCases[] = {
    {"AddSpending",
     [](ActionsTest& t) {
         return t.app().addTransaction(SpendSubCategory("Food", "Lunch"), "4.20", "Cafe", "", "") != nullptr;
     },
     "Add entry Food −$4.20"},
    {"AddEarning",
     [](ActionsTest& t) {
         return t.app().addTransactionIncome(IncomeSubCategory("Salary", ""), "100.00", "Work", "", "") != nullptr;
     },
     "Add entry Salary $100.00"},
    {"EditEntry",
     [](ActionsTest& t) {
         auto e = t.entry("12.50");
         e->hydrate();
         e->setAmount("13.75");
         e->setPayee("Market");
         return done(t.app().saveTransaction(*e));
     },
     "Edit entry Food −$13.75"},
    {"DeleteEntry", [](ActionsTest& t) { return done(t.app().removeTransaction(t.entry("7,25"))); },
     "Delete entry Food −$7.25 (undo offered)"},
    {"Transfer", [](ActionsTest& t) { return done(t.app().addTransfer("25.00", "rent", 1, 2)); },
     "Transfer $25.00 to Savings"},
    {"ClearOne", [](ActionsTest& t) { return done(t.app().reconcileTransaction(*t.entry("12.50"), true)); },
     "Mark entry Food −$12.50 cleared"},
    {"UnclearOne", [](ActionsTest& t) { return done(t.app().reconcileTransaction(*t.entry("1500.00"), false)); },
     "Mark entry Salary $1,500.00 pending"},
    {"ClearAll", [](ActionsTest& t) { return done(t.app().reconcileAllTransactions()); },
     "Mark all entries of Main cleared (undo offered)"},
    {"AddCategory", [](ActionsTest& t) { return t.app().addSpendCategory() != nullptr; }, "Add category New Category"},
    {"AddCategoryAndNameIt",
     [](ActionsTest& t) {
         auto added = t.app().addSpendCategory();
         added->setCategory("Travel");
         return done(t.app().saveCategoryWithSubCategories(*added, "New Category"));
     },
     "Add category Travel"},
    {"RenameCategory",
     [](ActionsTest& t) {
         t.food()->setCategory("Meals");
         return done(t.app().saveCategoryWithSubCategories(*t.food(), "Food"));
     },
     "Rename category Food to Meals"},
    {"EditCategory",
     [](ActionsTest& t) {
         t.food()->setBudgetAmount("250.00");
         t.food()->setSubsON("0");
         return done(t.app().saveCategoryWithSubCategories(*t.food(), "Food"));
     },
     "Edit category Food"},
    // The spend editor's Save with another rollover: the mode is written in the category's action.
    {"ChangeRolloverMode",
     [](ActionsTest& t) {
         t.food()->setBudgetAmount("120.00");
         return done(t.app().saveCategoryWithSubCategories(*t.food(), "Food", [&] {
             return reports::setRolloverMode(t.app().database(), t.food()->primaryKey(),
                                             reports::RolloverMode::CarryLeftAndOverspent, day(1));
         }));
     },
     "Edit category Food"},
    {"ChooseRolloverModeForTheNextPeriod",
     [](ActionsTest& t) {
         return done(t.app().saveCategoryWithSubCategories(*t.food(), "Food", [&] {
             return reports::setRolloverMode(t.app().database(), t.food()->primaryKey(),
                                             reports::RolloverMode::StartFresh, day(40));
         }));
     },
     "Edit category Food"},
    {"DeleteCategory", [](ActionsTest& t) { return done(t.app().removeSpendCategory(t.food())); },
     "Delete category Food (undo offered)"},
    {"AddEarnCategory", [](ActionsTest& t) { return t.app().addIncomeCategory() != nullptr; },
     "Add category New Category"},
    {"DeleteEarnCategory",
     [](ActionsTest& t) { return done(t.app().removeIncomeCategory(t.app().incomecategories().front())); },
     "Delete category Salary (undo offered)"},
    {"AddSubcategory", [](ActionsTest& t) { return t.app().addSpendSubCategory(*t.food()) != nullptr; },
     "Add subcategory New subcategory to Food"},
    {"AddSubcategoryAndNameIt",
     [](ActionsTest& t) {
         auto added = t.app().addSpendSubCategory(*t.food());
         return done(t.app().renameSubCategory(*added, "Dinner"));
     },
     "Add subcategory Dinner to Food"},
    {"RenameSubcategory",
     [](ActionsTest& t) {
         return done(t.app().renameSubCategory(*t.app().spendsubcategories().front(), "Brunch"));
     },
     "Rename subcategory Lunch to Brunch"},
    {"DeleteSubcategory",
     [](ActionsTest& t) { return done(t.app().removeSpendSubCategory(t.app().spendsubcategories().front())); },
     "Delete subcategory Lunch of Food (undo offered)"},
    {"CopyCategories", [](ActionsTest& t) { return done(t.app().copyCategories(*t.account("Savings"), "0")); },
     "Copy the categories of Savings"},
    {"MoveSubcategories", [](ActionsTest& t) { return done(t.app().updateSubCategoryCategories("Meals", "Food")); },
     "Move the subcategories of Food to Meals"},
    {"AddAccount", [](ActionsTest& t) { return t.app().addAccount() != nullptr; }, "Add account New Account"},
    {"AddAccountAndNameIt",
     [](ActionsTest& t) {
         auto added = t.app().addAccount();
         return done(t.app().renameAccount(*added, "Travel"));
     },
     "Add account Travel"},
    {"RenameAccount", [](ActionsTest& t) { return done(t.app().renameAccount(*t.account("Savings"), "Box")); },
     "Rename account Savings to Box"},
    {"MakeAccountDefault", [](ActionsTest& t) { return done(t.app().setNewDefaultAccount(t.account("Savings"))); },
     "Make Savings the default account"},
    {"DeleteAccount", [](ActionsTest& t) { return done(t.app().removeAccount(t.account("Savings"))); },
     "Delete account Savings and its 2 entries (undo offered)"},
    // The current account: the first one left becomes the default in the same action.
    {"DeleteCurrentAccount", [](ActionsTest& t) { return done(t.app().removeAccount(t.account("Main"))); },
     "Delete account Main and its 3 entries (undo offered)"},
    {"DeleteAllTransactions", [](ActionsTest& t) { return done(t.app().deleteAllTransactions(2)); },
     "Delete all 2 entries of Savings (undo offered)"},
    {"ResetBudget", [](ActionsTest& t) { return done(t.app().resetBudget(day(40))); },
     "Reset the budget of Main to Feb 9, 2026 (undo offered)"},
};

} // namespace

// Each operation is one action in the file, named in the user's words: undone, every table holds
// the rows before (keys, values and their types); redone, the rows after. The window is told to
// show the file anew each time, and the application object's lists hold the file's rows.
TEST_P(EveryActionKind, IsOneActionThatUndoesToTheRowsBeforeAndRedoesToTheRowsAfter) {
    const auto before = ledger.dump();
    ASSERT_TRUE(GetParam().run(*this));
    const auto after = ledger.dump();
    ASSERT_NE(after, before);
    std::string name = GetParam().name;
    // A naming folded into an addition tells the window once more, under the name it ends with.
    ASSERT_FALSE(window.actions.empty());
    EXPECT_EQ(window.actions.back(), name);
    name = name.substr(0, name.find(" (undo offered)"));
    ASSERT_EQ(journal(), std::vector<std::string>{"action " + name});

    const Replay undone = app().undo();
    ASSERT_EQ(undone.outcome, Replay::Outcome::Done) << undone.result.why();
    EXPECT_EQ(undone.action->name, name);
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_EQ(window.reloads, 1);
    EXPECT_EQ(app().transactions().size(), std::stoul(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE "
                                                                    "AccountID=" + app().currentAccountID())));
    EXPECT_EQ(app().accounts().size(), std::stoul(ledger.scalar("SELECT count(*) FROM tblAccounts")));

    const Replay redone = app().redo();
    ASSERT_EQ(redone.outcome, Replay::Outcome::Done) << redone.result.why();
    EXPECT_EQ(ledger.dump(), after);
    EXPECT_EQ(window.reloads, 2);
    EXPECT_EQ(app().spendcategories().size(),
              std::stoul(ledger.scalar("SELECT count(*) FROM tblCategories WHERE income='0' AND AccountID=" +
                                       app().currentAccountID())));
    EXPECT_TRUE(window.alerts.empty());
    EXPECT_EQ(journal(), (std::vector<std::string>{"action " + name, "undo " + name, "redo " + name}));
}

INSTANTIATE_TEST_SUITE_P(Actions, EveryActionKind, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.kind); });

// What the budget history reads after an undo: the rollover mode chosen before, and no period of
// the reset taken back.
TEST_F(ActionsTest, UndoGivesBackTheRolloverModeAndTakesAwayTheResetsPeriod) {
    const int64_t id = food()->primaryKey();
    auto modeOfFood = [&] { return reports::rolloverModeOf(app().database(), id, day(1)); };
    ASSERT_TRUE(app().saveCategoryWithSubCategories(*food(), "Food", [&] {
        return reports::setRolloverMode(app().database(), id, reports::RolloverMode::StartFresh, day(1));
    }));
    EXPECT_EQ(modeOfFood(), reports::RolloverMode::StartFresh);
    ASSERT_EQ(app().undo().outcome, Replay::Outcome::Done);
    EXPECT_EQ(modeOfFood(), reports::RolloverMode::CarryLeft);

    auto periods = [&] { return ledger.rows("SELECT RESETDATE FROM tblBudgetPeriods WHERE AccountID = 1"); };
    const auto before = periods();
    ASSERT_TRUE(app().resetBudget(day(40)));
    EXPECT_EQ(periods().size(), before.size() + 1);
    ASSERT_EQ(app().undo().outcome, Replay::Outcome::Done);
    EXPECT_EQ(periods(), before);
}

namespace {

// An operation, then another program's change to a row it wrote, and what the refusal says.
struct ConflictCase {
    const char* kind;
    std::function<bool(ActionsTest&)> run;
    const char* otherProgram;
    const char* message;
};

const ConflictCase kConflicts[] = {
    {"EditedAgain",
     [](ActionsTest& t) {
         auto e = t.entry("12.50");
         e->setAmount("13.75");
         return done(t.app().saveTransaction(*e));
     },
     "UPDATE tblTransactions SET amount='99.00' WHERE amount='13.75'",
     "“Edit entry Food −$13.75” cannot be undone. The entry Food −$99.00 was changed since. Nothing was changed."},
    {"DeletedSince",
     [](ActionsTest& t) { return done(t.app().reconcileTransaction(*t.entry("12.50"), true)); },
     "DELETE FROM tblTransactions WHERE amount='12.50'",
     "“Mark entry Food −$12.50 cleared” cannot be undone. An entry it needs is no longer there. Nothing was "
     "changed."},
    {"KeyTakenByAnotherProgram", [](ActionsTest& t) { return done(t.app().removeTransaction(t.entry("7,25"))); },
     "INSERT INTO tblTransactions (ID, category, amount, income) VALUES (3, 'Rent', '800.00', '0')",
     "“Delete entry Food −$7.25” cannot be undone. The entry Rent −$800.00 now stands in its place. Nothing was "
     "changed."},
    {"AccountRenamedSince", [](ActionsTest& t) { return done(t.app().renameAccount(*t.account("Savings"), "Box")); },
     "UPDATE tblAccounts SET Name='Jar' WHERE Name='Box'",
     "“Rename account Savings to Box” cannot be undone. The account Jar was changed since. Nothing was changed."},
};

class ConflictsAfterAnotherProgram : public ActionsTest, public ::testing::WithParamInterface<ConflictCase> {};

} // namespace

// The undo is refused with an alert naming the action and what changed; nothing is applied, and
// the action stays the next to undo.
TEST_P(ConflictsAfterAnotherProgram, RefuseTheUndoAndChangeNothing) {
    ASSERT_TRUE(GetParam().run(*this));
    Database other;
    ASSERT_EQ(other.open(ledger.documentsFolder() + "/" + kDatabaseFileName), SQLITE_OK);
    ASSERT_EQ(other.run(GetParam().otherProgram), SQLITE_DONE);
    const auto tables = ledger.dump();
    const auto entries = journal();

    const Replay undone = app().undo();
    EXPECT_EQ(undone.outcome, Replay::Outcome::Refused);
    ASSERT_EQ(window.alerts.size(), 1u);
    EXPECT_EQ(window.alerts[0].title, "Could Not Undo");
    EXPECT_EQ(window.alerts[0].message, GetParam().message);
    EXPECT_EQ(ledger.dump(), tables);
    EXPECT_EQ(journal(), entries);
    EXPECT_EQ(window.reloads, 0);
    EXPECT_EQ(app().nextUndo()->key, undone.action->key);
}

INSTANTIATE_TEST_SUITE_P(Actions, ConflictsAfterAnotherProgram, ::testing::ValuesIn(kConflicts),
                         [](const auto& info) { return std::string(info.param.kind); });

// "+" and Cancel: the category is added and deleted again, and nothing of it stays, in the
// tables or the journal; the window was told of the addition only, and offers no Undo.
TEST_F(ActionsTest, AnAdditionCancelledAtOnceLeavesNoAction) {
    const auto before = ledger.dump();
    const auto added = app().addSpendCategory();
    ASSERT_TRUE(app().removeSpendCategory(added));
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(window.actions, std::vector<std::string>{"Add category New Category"});
    EXPECT_FALSE(app().nextUndo());
}

// Once another action followed, the addition is an action of its own, and so is its edit.
TEST_F(ActionsTest, AnEditAfterAnotherActionIsNotFoldedIntoTheAddition) {
    const auto added = app().addAccount();
    ASSERT_TRUE(app().reconcileAllTransactions());
    ASSERT_TRUE(app().renameAccount(*added, "Travel"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"action Add account New Account",
                                                   "action Mark all entries of Main cleared",
                                                   "action Rename account New Account to Travel"}));
}

TEST_F(ActionsTest, AFailedOperationLeavesNoActionAndNothingToUndo) {
    {
        ScopedSqlFault fault("DELETE FROM tblTransactions", SQLITE_FULL);
        EXPECT_FALSE(app().removeAccount(account("Savings")));
    }
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(window.actions.empty());
    EXPECT_EQ(app().undo().outcome, Replay::Outcome::NothingToDo);
    EXPECT_EQ(window.reloads, 0);
    EXPECT_EQ(app().accounts().size(), 2u);
}

// What the user left unsaved when the program ended is written back as the action of its edit,
// and the next start undoes it like any other.
TEST_F(ActionsTest, AChangeWrittenBackAtShutdownIsAnActionTheNextStartUndoes) {
    const auto before = ledger.dump();
    entry("12.50")->setPayee("Changed");
    ledger.restart(&window);
    EXPECT_EQ(ledger.scalar("SELECT PAYEE FROM tblTransactions WHERE amount='12.50'"), "Changed");
    EXPECT_EQ(journal(), std::vector<std::string>{"action Edit entry Food −$12.50"});
    ASSERT_EQ(app().undo().outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.dump(), before);
}

// Deleted with its entries, the account is listed with them, and comes back whole as an action
// of its own that is offered back at once.
TEST_F(ActionsTest, RecentlyDeletedBringsBackAnAccountWithItsEntries) {
    const auto before = ledger.dump();
    ASSERT_TRUE(app().removeAccount(account("Savings")));
    const auto deleted = app().recentlyDeleted();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].kind, journal::DeletedItem::Kind::Account);
    const DeletedItemWords words = deletedItemWords(deleted[0]);
    EXPECT_EQ(words.title, "Savings");
    EXPECT_EQ(words.detail, "Account and its 2 entries");

    const Replay restored = app().restore(deleted[0]);
    ASSERT_EQ(restored.outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_EQ(window.reloads, 1);
    EXPECT_EQ(window.actions.back(), "Restore account Savings and its 2 entries (undo offered)");
    EXPECT_TRUE(app().recentlyDeleted().empty());
    EXPECT_EQ(app().accounts().size(), 2u);
}

// The newest entries deleted and another added: the new one takes a key above every key the
// journal remembers (5, the highest when the first delete began), so the deleted ones come back
// with their keys and nothing else moves.
TEST_F(ActionsTest, AnEntryDeletedAtTheTopComesBackAfterAnotherWasAdded) {
    ASSERT_TRUE(app().removeTransaction(entry("1500.00")));
    ledger.exec("DELETE FROM tblTransactions WHERE AccountID=2"); // another program's, unrecorded
    ASSERT_TRUE(app().removeTransaction(entry("7,25")));
    const auto added = app().addTransaction(SpendSubCategory("Food", ""), "3.00", "", "", "");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->primaryKey(), 6);
    EXPECT_EQ(ledger.scalar("SELECT ID FROM tblTransactions WHERE amount='3.00'"), "6");

    const auto deleted = app().recentlyDeleted();
    ASSERT_EQ(deleted.size(), 2u);
    for (const auto& item : deleted) {
        EXPECT_FALSE(item.problem) << item.key;
        EXPECT_EQ(app().restore(item).outcome, Replay::Outcome::Done) << item.key;
    }
    EXPECT_EQ(ledger.rows("SELECT ID, amount FROM tblTransactions ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"1", "12.50"}, {"2", "1500.00"}, {"3", "7,25"}, {"6", "3.00"}}));
}

namespace {

// The newest row of a table, deleted and then followed by an addition of the same kind, each as
// the screens make them. `prepare`, run first as another program would, leaves the deleted row the
// newest of its table.
struct TopKeyCase {
    const char* kind;
    const char* table;
    const char* prepare;
    std::function<bool(ActionsTest&)> removeNewest;
    std::function<std::shared_ptr<Record>(ActionsTest&)> add;
};

const TopKeyCase kTopKeys[] = {
    {"Entry", "tblTransactions", "DELETE FROM tblTransactions WHERE AccountID=2",
     [](ActionsTest& t) { return done(t.app().removeTransaction(t.entry("7,25"))); },
     [](ActionsTest& t) {
         return t.app().addTransaction(SpendSubCategory("Food", ""), "3.00", "", "", "");
     }},
    {"Category", "tblCategories", "DELETE FROM tblCategories WHERE category='Gifts'",
     [](ActionsTest& t) { return done(t.app().removeIncomeCategory(t.app().incomecategories().front())); },
     [](ActionsTest& t) { return t.app().addIncomeCategory(); }},
    {"Subcategory", "tblSubCategories", "",
     [](ActionsTest& t) { return done(t.app().removeSpendSubCategory(t.app().spendsubcategories().front())); },
     [](ActionsTest& t) { return t.app().addSpendSubCategory(*t.food()); }},
    {"Account", "tblAccounts", "", [](ActionsTest& t) { return done(t.app().removeAccount(t.account("Savings"))); },
     [](ActionsTest& t) { return t.app().addAccount(); }},
};

class TopKeys : public ActionsTest, public ::testing::WithParamInterface<TopKeyCase> {};

} // namespace

// The engine would give the new row the key the deleted one left free; it takes one above instead,
// in the file and in the list that holds it, so Recently Deleted brings the deleted row back as it
// was, with its key, beside the new one.
TEST_P(TopKeys, ARowAddedAfterTheNewestWasDeletedLeavesItsKeyToItsRestore) {
    const std::string table = GetParam().table;
    if (*GetParam().prepare) {
        ledger.exec(GetParam().prepare);
        ledger.restart(&window);
        app().loadIncomeCategories();
    }
    const std::string newest = ledger.scalar("SELECT max(ID) FROM " + table);
    const auto row = ledger.rows("SELECT * FROM " + table + " WHERE ID=" + newest);
    ASSERT_TRUE(GetParam().removeNewest(*this));
    ASSERT_EQ(ledger.scalar("SELECT count(*) FROM " + table + " WHERE ID=" + newest), "0");

    const auto record = GetParam().add(*this);
    ASSERT_NE(record, nullptr);
    const int64_t added = record->primaryKey(); // as the list holds it
    EXPECT_EQ(added, std::stoll(newest) + 1);
    EXPECT_EQ(ledger.scalar("SELECT max(ID) FROM " + table), std::to_string(added));

    const auto deleted = app().recentlyDeleted();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].key, std::stoll(newest));
    EXPECT_FALSE(deleted[0].problem);
    const Replay restored = app().restore(deleted[0]);
    ASSERT_EQ(restored.outcome, Replay::Outcome::Done) << restored.result.why();
    EXPECT_EQ(ledger.rows("SELECT * FROM " + table + " WHERE ID=" + newest), row);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM " + table + " WHERE ID=" + std::to_string(added)), "1");
}

INSTANTIATE_TEST_SUITE_P(Actions, TopKeys, ::testing::ValuesIn(kTopKeys),
                         [](const auto& info) { return std::string(info.param.kind); });

// A file from before the journal works as it did and gains the journal at the next start.
TEST_F(ActionsTest, AFileWithoutTheJournalGainsItAtTheNextStart) {
    ledger.exec("DROP TABLE tblJournal; DROP TABLE tblJournalKeys");
    ASSERT_TRUE(app().reconcileAllTransactions()); // not journaled: nothing to undo
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE reconcile='0' AND AccountID=1"), "0");
    EXPECT_EQ(app().undo().outcome, Replay::Outcome::NothingToDo);
    ledger.restart(&window);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('tblJournal', 'tblJournalKeys')"),
              "2");
    ASSERT_TRUE(app().resetBudget(day(50)));
    EXPECT_EQ(app().undo().outcome, Replay::Outcome::Done);
}

TEST(JournalProblem, IsSaidOnlyWhenTheLibraryLacksAnOptionAndNamesIt) {
    EXPECT_FALSE(AppDelegate::journalProblem({true, true}));
    const auto noSession = AppDelegate::journalProblem({false, true});
    ASSERT_TRUE(noSession);
    EXPECT_NE(noSession->find("ENABLE_SESSION"), std::string::npos);
    EXPECT_NE(noSession->find("nothing can be undone"), std::string::npos);
    const auto noHook = AppDelegate::journalProblem({true, false});
    ASSERT_TRUE(noHook);
    EXPECT_NE(noHook->find("ENABLE_PREUPDATE_HOOK"), std::string::npos);
}
