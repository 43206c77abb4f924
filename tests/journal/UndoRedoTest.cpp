/*
 * Runs SQL changes as journaled actions on a sample ledger and checks that undo and redo move the
 * tables between exact snapshots, or refuse and leave them alone. A typical test takes dump(),
 * makes a change with act(), replays it through the journal namespace and compares a new dump()
 * with the saved one. Two tables of cases feed the parameterised suites: plain round trips, and
 * rows another program changed in between. Undo and redo pick their action from the journal's
 * state, so an extra act() or undo() in the middle changes what the next call replays.
 */
#include "JournalLedger.h"

using namespace brindlet;
using namespace brindlet::test;
using journal::Conflict;
using journal::Replay;

namespace {

// Every kind of change a user makes, as the program's statements make it.
struct ActionCase {
    // Serves both as the name stored with the action and as the suffix of the generated test, so
    // it must be unique and hold only letters, digits or underscores.
    const char* name;
    const char* sql;
};

// The values mix texts such as '13,75' with numbers such as 1767268800.25, so a replay that
// changed a value's type or lost a fraction would show in the dump. Some cases need several
// statements: MakeAccountDefault clears the flag on all accounts and then sets it on account 2,
// and one undo must take back both. A case has to change at least one sample row, or the test
// stops before its first undo.
const ActionCase kActionCases[] = {
    {"AddEntry",
     "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
     "reconcile) VALUES('Groceries', '', '12.50', '0', 1767268800.25, 'Shop', 'new', '1', '', '0')"},
    {"EditEntry",
     "UPDATE tblTransactions SET category='Dining Out', subcategory='', amount='13,75', date=1767300000.5, "
     "payee='Market', memo='edited', checknum='101', reconcile='1' WHERE MEMO='two'"},
    {"DeleteEntry", "DELETE FROM tblTransactions WHERE MEMO='two'"},
    {"Transfer",
     "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
     "reconcile) VALUES('Account', 'Transfer', '25.00', '0', 1767268900, 'To Savings', '', '1', '', '1');"
     "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
     "reconcile) VALUES('Account', 'Transfer', '25.00', '1', 1767268900, 'From Main', '', '2', '', '1')"},
    {"ClearOne", "UPDATE tblTransactions SET reconcile='1' WHERE MEMO='two'"},
    {"ClearAll",
     "UPDATE tblTransactions SET reconcile='1' WHERE (reconcile='0' OR reconcile IS NULL) AND accountid='1'"},
    {"AddCategory", "INSERT INTO tblCategories (category,income,budget,AccountID,BudgetOn,SubsON) "
                    "VALUES('New Category','0','0.00','1','1','1')"},
    {"RenameCategoryWithItsSubcategories",
     "UPDATE tblSubcategories SET Category='Car' WHERE Category='Auto';"
     "UPDATE tblCategories SET category='Car', budget='0.00', budgetON='1', subsON='1' WHERE category='Auto'"},
    {"EditCategory", "UPDATE tblCategories SET category='Auto', budget='250,00', budgetON='0', subsON='0' "
                     "WHERE category='Auto'"},
    {"DeleteCategory", "DELETE FROM tblCategories WHERE category='Travel'"},
    {"AddSubcategory",
     "INSERT INTO tblSubCategories (category,subcategory,income) VALUES('Auto','New subcategory','0')"},
    {"RenameSubcategory", "UPDATE tblSubCategories SET subcategory='Gas' WHERE subcategory='Fuel'"},
    {"DeleteSubcategory", "DELETE FROM tblSubCategories WHERE subcategory='Parking'"},
    {"AddAccount", "INSERT INTO tblAccounts (name, setdefault) VALUES('New Account','0')"},
    {"RenameAccount", "UPDATE tblAccounts SET name='Savings Box', setdefault='0' WHERE ID=2"},
    {"MakeAccountDefault", "UPDATE tblAccounts SET SetDefault='0'; UPDATE tblAccounts SET SetDefault='1' WHERE ID=2"},
    {"DeleteAccountWithItsEntries",
     "DELETE FROM tblTransactions WHERE AccountID='2'; DELETE FROM tblBudgetResetDates WHERE AccountID='2';"
     "DELETE FROM tblCategories WHERE AccountID='2'; DELETE FROM tblAccounts WHERE ID='2'"},
    {"DeleteAllTransactions", "DELETE FROM tblTransactions WHERE accountid='1'"},
    {"ResetBudget", "DELETE FROM tblBudgetResetDates WHERE accountid='1';"
                    "INSERT INTO tblBudgetResetDates (resetdate, accountid) VALUES(1767355200.75,'1')"},
};

// The tests lean on the sample rows: four transactions with the memos one to four, where 'one' has
// the amount -12.50 and the payee Shop, and an account 2 named Savings. Changing those rows breaks
// expectations here.
class UndoRedoTest : public SampleLedgerTest {};

class EveryActionKind : public UndoRedoTest, public ::testing::WithParamInterface<ActionCase> {};

} // namespace

// Do, undo, redo and undo again: each undo gives back the very rows before (keys, values and their
// types), each redo the very rows after, and every step is an entry of the journal.
TEST_P(EveryActionKind, UndoGivesBackTheRowsBeforeAndRedoTheRowsAfter) {
    const auto before = dump();
    const int64_t action = act(GetParam().sql, GetParam().name);
    ASSERT_GT(action, 0);
    const auto after = dump();
    // A statement that matched no row would let the comparisons below pass without testing
    // anything, so the case must really alter the tables.
    ASSERT_NE(before, after);

    const Replay undone = journal::undo(db(), now());
    ASSERT_EQ(undone.outcome, Replay::Outcome::Done) << undone.result.why();
    EXPECT_EQ(undone.action->key, action);
    EXPECT_EQ(dump(), before);

    const Replay redone = journal::redo(db(), now());
    ASSERT_EQ(redone.outcome, Replay::Outcome::Done) << redone.result.why();
    EXPECT_EQ(redone.action->key, action);
    EXPECT_EQ(dump(), after);

    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), before);
    const std::string name = GetParam().name;
    // Newest entry first: three replays on top of the action they belong to, which is listed as
    // undone because the last replay was an undo. The call journal() and the namespace journal can
    // share a name, since functions are ignored when the name in front of :: is looked up.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"undo " + name, "redo " + name, "undo " + name, "action " + name + " undone"}));
}

INSTANTIATE_TEST_SUITE_P(Journal, EveryActionKind, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The amount of 'one' goes from -12.50 to 1.00 to 2.00, back the same way by two undos and up
// again by two redos. Each stop is compared with a full dump, so a change to another row would
// show as well.
TEST_F(UndoRedoTest, UndoTakesBackTheNewestActionFirstAndRedoReplaysInTurn) {
    const auto start = dump();
    act("UPDATE tblTransactions SET amount='1.00' WHERE MEMO='one'", "first");
    const auto afterFirst = dump();
    act("UPDATE tblTransactions SET amount='2.00' WHERE MEMO='one'", "second");
    const auto afterSecond = dump();

    EXPECT_EQ(journal::undo(db(), now()).action->name, "second");
    EXPECT_EQ(dump(), afterFirst);
    EXPECT_EQ(journal::undo(db(), now()).action->name, "first");
    EXPECT_EQ(dump(), start);
    EXPECT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::NothingToDo);

    EXPECT_EQ(journal::redo(db(), now()).action->name, "first");
    EXPECT_EQ(dump(), afterFirst);
    EXPECT_EQ(journal::redo(db(), now()).action->name, "second");
    EXPECT_EQ(dump(), afterSecond);
    EXPECT_EQ(journal::redo(db(), now()).outcome, Replay::Outcome::NothingToDo);
}

// Here 'second' is already undone when 'third' is recorded. That drops 'second' from undo and redo
// alike, although 'third' touches a different row.
TEST_F(UndoRedoTest, ANewActionEndsTheRedoChain) {
    act("UPDATE tblTransactions SET amount='1.00' WHERE MEMO='one'", "first");
    act("UPDATE tblTransactions SET amount='2.00' WHERE MEMO='one'", "second");
    journal::undo(db(), now());
    EXPECT_EQ(journal::nextRedo(db())->name, "second");

    act("UPDATE tblTransactions SET payee='Other' WHERE MEMO='three'", "third");
    EXPECT_FALSE(journal::nextRedo(db()));
    EXPECT_EQ(journal::redo(db(), now()).outcome, Replay::Outcome::NothingToDo);

    // Undoing on, the dropped "second" stays out: the undo stack is third, first.
    EXPECT_EQ(journal::undo(db(), now()).action->name, "third");
    EXPECT_EQ(journal::undo(db(), now()).action->name, "first");
    EXPECT_EQ(ledger.scalar("SELECT amount FROM tblTransactions WHERE MEMO='one'"), "-12.50");
    // Redo replays what was undone last first, and never the dropped one.
    EXPECT_EQ(journal::redo(db(), now()).action->name, "first");
    EXPECT_EQ(journal::redo(db(), now()).action->name, "third");
    EXPECT_EQ(journal::redo(db(), now()).outcome, Replay::Outcome::NothingToDo);
    // The amount stops at 1.00, the value set by 'first'; 2.00 would mean that the dropped action
    // was replayed.
    EXPECT_EQ(ledger.scalar("SELECT amount FROM tblTransactions WHERE MEMO='one'"), "1.00");
}

// One restart comes before the undo and another before the redo, so each replay has to find its
// action in what was stored, not in state left by the call before.
TEST_F(UndoRedoTest, UndoAndRedoWorkAfterARestart) {
    const auto before = dump();
    act("DELETE FROM tblTransactions WHERE MEMO='one'", "Delete entry Groceries");
    const auto after = dump();
    ledger.restart();
    ASSERT_EQ(journal::nextUndo(db())->name, "Delete entry Groceries");
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), before);
    ledger.restart();
    ASSERT_EQ(journal::redo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), after);
}

namespace {

// A row changed by another program after the action, and the conflict the undo meets there.
struct ConflictCase {
    const char* name;
    // Runs in the same act() call as a payee change on row 'three', so the undo has a second row
    // that it could restore without conflict.
    const char* action;
    const char* otherProgram;
    Conflict::Kind kind;
    const char* table;
    const char* keyOf; // a query for the conflicting row's key, run before the other program writes
};

// In SameFieldEditedAgain the action leaves 5.00 and the other program 6.00, so the undo does not
// find the value it recorded: Changed. In EditedRowDeleted there is no row left to restore:
// Missing. In AddedRowEdited the undo would delete a row that no longer looks as it was added:
// Changed again. In DeletedKeyTakenAgain the undo would insert ID 3 while another row holds it:
// KeyTaken. That case asks SELECT 3 because the action has already deleted the row by then.
const ConflictCase kConflictCases[] = {
    {"SameFieldEditedAgain", "UPDATE tblTransactions SET amount='5.00' WHERE MEMO='one'",
     "UPDATE tblTransactions SET amount='6.00' WHERE MEMO='one'", Conflict::Kind::Changed, "tblTransactions",
     "SELECT ID FROM tblTransactions WHERE MEMO='one'"},
    {"EditedRowDeleted", "UPDATE tblTransactions SET amount='5.00' WHERE MEMO='one'",
     "DELETE FROM tblTransactions WHERE MEMO='one'", Conflict::Kind::Missing, "tblTransactions",
     "SELECT ID FROM tblTransactions WHERE MEMO='one'"},
    {"AddedRowEdited", "INSERT INTO tblAccounts (name, setdefault) VALUES('New Account','0')",
     "UPDATE tblAccounts SET Name='Renamed' WHERE Name='New Account'", Conflict::Kind::Changed, "tblAccounts",
     "SELECT max(ID) FROM tblAccounts"},
    {"DeletedKeyTakenAgain", "DELETE FROM tblSubCategories WHERE ID=3",
     "INSERT INTO tblSubCategories (ID, category, subcategory, income) VALUES (3, 'Other', 'Row', '0')",
     Conflict::Kind::KeyTaken, "tblSubCategories", "SELECT 3"},
};

class UndoConflicts : public UndoRedoTest, public ::testing::WithParamInterface<ConflictCase> {};

} // namespace

// The undo is refused, naming the action and the first row in the way, and nothing is applied:
// the tables and the journal stay as the other program left them.
TEST_P(UndoConflicts, AnUndoOverAChangedRowIsRefusedAndChangesNothing) {
    const ConflictCase& c = GetParam();
    // Two rows in one action, so a refusal after the first would show as half an undo.
    act(std::string("UPDATE tblTransactions SET payee='Both' WHERE MEMO='three';") + c.action, "the action");
    // The key is read after the action and before the other program's write: max(ID) must see the
    // account just added, and in EditedRowDeleted the row is gone one line later.
    const std::string key = ledger.scalar(c.keyOf);
    fromAnotherProgram(c.otherProgram);
    // Taken after the other program's write, because a refused undo must keep that write; a
    // snapshot from before it could not match.
    const auto tables = dump();
    const auto entries = journal();

    const Replay undone = journal::undo(db(), now());
    ASSERT_EQ(undone.outcome, Replay::Outcome::Refused);
    EXPECT_EQ(undone.action->name, "the action");
    ASSERT_TRUE(undone.conflict);
    EXPECT_EQ(undone.conflict->kind, c.kind);
    EXPECT_EQ(undone.conflict->table, c.table);
    EXPECT_EQ(std::to_string(undone.conflict->key), key);
    EXPECT_EQ(dump(), tables);
    EXPECT_EQ(journal(), entries);
    EXPECT_EQ(journal::nextUndo(db())->name, "the action");
}

INSTANTIATE_TEST_SUITE_P(Journal, UndoConflicts, ::testing::ValuesIn(kConflictCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoRedoTest, ARedoOverAKeyTakenSinceIsRefusedAndChangesNothing) {
    act("INSERT INTO tblAccounts (name, setdefault) VALUES('New Account','0')", "Add account");
    const std::string key = ledger.scalar("SELECT max(ID) FROM tblAccounts");
    journal::undo(db(), now());
    // The undo freed the highest ID, so SQLite gives the same one to this new account; the key
    // check below depends on that reuse.
    fromAnotherProgram("INSERT INTO tblAccounts (name, setdefault) VALUES('Theirs','0')");
    const auto tables = dump();
    const Replay redone = journal::redo(db(), now());
    ASSERT_EQ(redone.outcome, Replay::Outcome::Refused);
    EXPECT_EQ(redone.conflict->kind, Conflict::Kind::KeyTaken);
    EXPECT_EQ(std::to_string(redone.conflict->key), key);
    EXPECT_EQ(dump(), tables);
    EXPECT_EQ(journal::nextRedo(db())->name, "Add account");
}

// Later upgrades add columns (the engine fills them with their default): an action recorded
// before still undoes and redoes.
TEST_F(UndoRedoTest, AnActionRecordedBeforeAColumnWasAddedStillUndoesAndRedoes) {
    const int64_t action = act("DELETE FROM tblTransactions WHERE MEMO='one'; UPDATE tblAccounts SET Name='Box' "
                               "WHERE ID=2",
                               "Delete entry");
    ASSERT_GT(action, 0);
    ledger.exec("ALTER TABLE tblTransactions ADD Reconciled TEXT; ALTER TABLE tblAccounts ADD Colour TEXT");
    // Read after the ALTER statements, since the rows that the redo leaves can only match a dump
    // that already has the new columns.
    const auto after = dump();
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.rows("SELECT PAYEE, Reconciled FROM tblTransactions WHERE MEMO='one'"),
              (std::vector<std::vector<std::string>>{{"Shop", "NULL"}}));
    EXPECT_EQ(ledger.scalar("SELECT Name FROM tblAccounts WHERE ID=2"), "Savings");
    ASSERT_EQ(journal::redo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), after);
}

// The engine would skip the changes of a table that lost a column the action recorded, and call
// the undo done: it is refused before anything is applied.
TEST_F(UndoRedoTest, AnUndoIsRefusedWhenATableLostAColumnItRecorded) {
    // The edit of tblTransactions could be undone by itself; only the tblAccounts part can't, as
    // its deleted row recorded a SetDefault value. Finding tblTransactions unchanged shows that
    // the refusal covers the whole action.
    act("UPDATE tblTransactions SET amount='1.00' WHERE MEMO='one'; DELETE FROM tblAccounts WHERE ID=2", "Two tables");
    fromAnotherProgram("ALTER TABLE tblAccounts DROP COLUMN SetDefault");
    const auto tables = dumpTable(db(), "tblTransactions");
    const Replay undone = journal::undo(db(), now());
    ASSERT_EQ(undone.outcome, Replay::Outcome::Refused);
    EXPECT_EQ(undone.conflict->kind, Conflict::Kind::TableChanged);
    EXPECT_EQ(undone.conflict->table, "tblAccounts");
    EXPECT_EQ(dumpTable(db(), "tblTransactions"), tables);
    EXPECT_EQ(journalRows(), "1");
}

// An edit's record holds only the columns it changed: another program's change to other columns of
// the row is kept by the undo.
TEST_F(UndoRedoTest, AnUndoKeepsAnotherProgramsChangeToOtherColumns) {
    // In SameFieldEditedAgain both writes hit amount and the undo is refused. Here they hit
    // different columns, so amount goes back from 5.00 to -12.50 while the payee stays Theirs.
    act("UPDATE tblTransactions SET amount='5.00' WHERE MEMO='one'", "Edit amount");
    fromAnotherProgram("UPDATE tblTransactions SET payee='Theirs' WHERE MEMO='one'");
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.rows("SELECT amount, PAYEE FROM tblTransactions WHERE MEMO='one'"),
              (std::vector<std::vector<std::string>>{{"-12.50", "Theirs"}}));
}

TEST_F(UndoRedoTest, AnActionThatChangedNothingStoresNothing) {
    // WHERE 0 matches no row. Key 0 means that nothing was stored, which is why other tests
    // require a key above 0.
    EXPECT_EQ(act("UPDATE tblTransactions SET amount=amount WHERE 0"), 0);
    // A write taken back inside the action leaves nothing to record either.
    {
        journal::Action action(db());
        {
            // Leaves its block without a commit, so its destructor rolls the delete back while the
            // action is still open.
            SqlTransaction inner(db());
            ledger.exec("DELETE FROM tblTransactions");
        }
        ASSERT_TRUE(action.commit("nothing", now()));
        EXPECT_EQ(action.key(), 0);
    }
    EXPECT_EQ(journalRows(), "0");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "4");
}

TEST_F(UndoRedoTest, AnActionNotCommittedLeavesNeitherItsRowsNorItsRecord) {
    const auto before = dump();
    {
        journal::Action action(db());
        ledger.exec("DELETE FROM tblTransactions; INSERT INTO tblAccounts (Name, SetDefault) VALUES ('X', '0')");
    }
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(journalRows(), "0");
}

// A unit of a record's own, begun inside the action, becomes part of it: its commit keeps its rows
// for the action, and its rollback takes back only its own.
TEST_F(UndoRedoTest, UnitsInsideAnActionNestAsSavepoints) {
    const auto before = dump();
    // Lives to the end of the test, so the undo below runs after the commit but before the
    // destructor; the commit must have closed the unit by then.
    journal::Action action(db());
    {
        SqlTransaction kept(db());
        ASSERT_TRUE(kept.isActive()) << kept.began().why();
        ledger.exec("DELETE FROM tblTransactions WHERE MEMO='one'");
        ASSERT_TRUE(kept.commit());
    }
    {
        SqlTransaction dropped(db());
        ledger.exec("DELETE FROM tblTransactions WHERE MEMO='two'");
    }
    ASSERT_TRUE(action.commit("Delete entry", now()));
    EXPECT_EQ(ledger.scalar("SELECT group_concat(MEMO) FROM tblTransactions"), "two,three,four");
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), before);
}

// The PIN is never journaled: an undo gives back the entry, not the PIN as it was.
TEST_F(UndoRedoTest, ThePinIsNotPartOfAnAction) {
    // The deleted entry gives the action something to record; with the PIN change alone there
    // would be nothing to undo.
    act("DELETE FROM tblPIN; INSERT INTO tblPIN (PIN) VALUES ('new pin'); DELETE FROM tblTransactions WHERE "
        "MEMO='one'",
        "Delete entry");
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.scalar("SELECT PIN FROM tblPIN"), "new pin");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE MEMO='one'"), "1");
}

TEST_F(UndoRedoTest, HistoryListsTheNewestEntriesFirstWithTheirKindsUpToTheLimit) {
    // The first act() moves the clock on by 60 and stamps its entry with the result, so this has
    // to be computed before it.
    const double first = clock + 60;
    act("UPDATE tblTransactions SET amount='1.00' WHERE MEMO='one'", "Edit entry Groceries");
    act("DELETE FROM tblTransactions WHERE MEMO='two'", "Delete entry Auto");
    journal::undo(db(), now());
    journal::redo(db(), now());

    // The limit of 10 is above the four entries made, so the whole list comes back: redo, undo,
    // the delete, the edit.
    const auto all = journal::history(db(), 10);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].kind, journal::Kind::Redo);
    EXPECT_EQ(all[0].name, "Delete entry Auto");
    EXPECT_EQ(all[0].target, all[2].key);
    EXPECT_EQ(all[1].kind, journal::Kind::Undo);
    EXPECT_EQ(all[2].kind, journal::Kind::Action);
    // The delete was undone and then redone, so it counts as not undone.
    EXPECT_FALSE(all[2].undone);
    EXPECT_EQ(all[3].name, "Edit entry Groceries");
    EXPECT_DOUBLE_EQ(all[3].time, first);
    EXPECT_GT(all[0].time, all[1].time);
    EXPECT_EQ(journal::history(db(), 2).size(), 2u);
}
