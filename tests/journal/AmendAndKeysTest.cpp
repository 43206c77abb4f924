#include "JournalLedger.h"

using namespace brindlet;
using namespace brindlet::test;
using journal::Replay;

namespace {

class AmendTest : public SampleLedgerTest {
protected:
    // Runs the statements in an action folded into `amended`; answers the key it ends with.
    int64_t amend(int64_t amended, const std::string& sql, const std::string& name) {
        journal::Action action(db());
        ledger.exec(sql);
        const WriteResult committed = action.commitInto(amended, name, now());
        EXPECT_TRUE(committed) << committed.why();
        return action.key();
    }
};

constexpr const char* kAddAccount = "INSERT INTO tblAccounts (name, setdefault) VALUES('New Account','0')";

} // namespace

// "+" stores a new account, the editor's Save names it: one action, undone and redone as one.
TEST_F(AmendTest, AnAdditionAndItsNamingAreOneAction) {
    const auto before = dump();
    const int64_t added = act(kAddAccount, "Add account New Account");
    const int64_t named =
        amend(added, "UPDATE tblAccounts SET name='Travel' WHERE name='New Account'", "Add account Travel");
    EXPECT_EQ(named, added);
    const auto after = dump();
    EXPECT_EQ(journal(), (std::vector<std::string>{"action Add account Travel"}));

    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), before);
    ASSERT_EQ(journal::redo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), after);
}

// "+" and then Cancel: the account is added and deleted again, and the journal holds nothing of it;
// what was undone before can be redone again, as though nothing had happened in between.
TEST_F(AmendTest, AnAdditionTakenBackAtOnceLeavesNoEntry) {
    act("UPDATE tblTransactions SET amount='1.00' WHERE MEMO='one'", "Edit entry");
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    const auto before = dump();
    const auto entries = journal();

    const int64_t added = act(kAddAccount, "Add account New Account");
    EXPECT_FALSE(journal::nextRedo(db()));
    EXPECT_EQ(amend(added, "DELETE FROM tblAccounts WHERE name='New Account'", "Delete account New Account"), 0);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(journal(), entries);
    EXPECT_EQ(journal::nextRedo(db())->name, "Edit entry");
}

// Only the newest action, not undone, takes an amendment; anything else is an action of its own.
TEST_F(AmendTest, AnActionThatIsNoLongerTheNewestIsNotAmended) {
    const int64_t added = act(kAddAccount, "Add account New Account");
    act("UPDATE tblTransactions SET amount='1.00' WHERE MEMO='one'", "Edit entry");
    EXPECT_NE(amend(added, "UPDATE tblAccounts SET name='Travel' WHERE name='New Account'", "Rename account"), added);

    const int64_t second = act(kAddAccount, "Add account New Account");
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_NE(amend(second, "UPDATE tblAccounts SET name='Other' WHERE ID=2", "Rename account Savings"), second);
    EXPECT_EQ(journal(), (std::vector<std::string>{"action Rename account Savings", "undo Add account New Account",
                                                   "action Add account New Account undone", "action Rename account",
                                                   "action Edit entry", "action Add account New Account"}));
}

namespace {

class KeysTest : public SampleLedgerTest {
protected:
    // An entry added in an action, as the program adds one; answers its key.
    int64_t addEntry(const std::string& memo) {
        journal::Action action(db());
        ledger.exec("INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, "
                    "accountid, checknum, reconcile) VALUES('Gifts', '', '5.00', '0', 1767500000, 'Shop', '" +
                    memo + "', '1', '', '1')");
        const InsertResult placed = journal::placeAboveRememberedKeys(db(), "tblTransactions", db().lastInsertRowId());
        EXPECT_TRUE(placed) << placed.result.why();
        EXPECT_TRUE(action.commit("Add entry", now()));
        return placed.key;
    }
    std::string keyOf(const std::string& memo) {
        return ledger.scalar("SELECT ID FROM tblTransactions WHERE MEMO='" + memo + "'");
    }
};

} // namespace

// The newest entry deleted, another added: the new one does not take the deleted one's key, so
// Recently Deleted brings the deleted one back with its own.
TEST_F(KeysTest, ARowAddedAfterTheNewestWasDeletedLeavesItsKeyFree) {
    EXPECT_EQ(keyOf("four"), "4");
    act("DELETE FROM tblTransactions WHERE MEMO='four'", "Delete entry Gifts");
    EXPECT_EQ(addEntry("five"), 5);
    EXPECT_EQ(keyOf("five"), "5");
    EXPECT_EQ(addEntry("six"), 6);

    const auto deleted = journal::recentlyDeleted(db(), now(), 10);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].key, 4);
    EXPECT_FALSE(deleted[0].problem);
    const Replay restored = journal::restore(db(), deleted[0], "Restore entry Gifts", now());
    ASSERT_EQ(restored.outcome, Replay::Outcome::Done);
    EXPECT_EQ(keyOf("four"), "4");
    // Each added row is recorded with the key it ended with: undoing takes each away whole.
    const auto keys = [&] { return ledger.scalar("SELECT group_concat(ID) FROM (SELECT ID FROM tblTransactions ORDER BY ID)"); };
    EXPECT_EQ(keys(), "1,2,3,4,5,6");
    for (const char* left : {"1,2,3,5,6", "1,2,3,5", "1,2,3"}) {
        ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
        EXPECT_EQ(keys(), left);
    }
}

// A key the journal never saw, or a table it does not follow, stays as the engine chose it.
TEST_F(KeysTest, KeysTheJournalDoesNotRememberStay) {
    EXPECT_EQ(addEntry("five"), 5); // no action has begun yet: nothing is remembered
    ledger.exec("DELETE FROM tblTransactions WHERE MEMO='five'"); // another program's delete, unrecorded
    EXPECT_EQ(addEntry("six"), 5);
    EXPECT_EQ(journal::placeAboveRememberedKeys(db(), "tblPIN", 1).key, 1);
}
