/*
 * Deletes rows through recorded actions, reads them back as items from the journal, and restores
 * them one item at a time. A test usually dumps the tables before the delete and compares after
 * the restore, so keys, values and their types all have to return. An item carries the problem
 * found when it was listed, so the tests fetch a new list once the tables have changed. Restores
 * are themselves actions: they add an entry, and they can be undone.
 */
#include "JournalLedger.h"

#include <algorithm>

using namespace brindlet;
using namespace brindlet::test;
using journal::Conflict;
using journal::DeletedItem;
using journal::Replay;

namespace {

class RecentlyDeletedTest : public SampleLedgerTest {
protected:
    // Reads the clock without moving it on, so listing does not age the entries, while restore
    // takes a new time for the entry it stores.
    std::vector<DeletedItem> deleted() { return journal::recentlyDeleted(db(), clock, 100); }
    Replay restore(const DeletedItem& item) { return journal::restore(db(), item, "Restore", now()); }
    // The typed row of a table with that key, as the dump shows it.
    std::string row(const std::string& table, int64_t key) {
        // The closing bar is part of the prefix so that key 1 does not also match key 10. It needs
        // a column after the key, which the tables asked for here have.
        for (const std::string& line : dumpTable(db(), table))
            if (line.rfind(table + " | integer:" + std::to_string(key) + " |", 0) == 0) return line;
        return "no row";
    }
    std::vector<std::string> kinds(const std::vector<DeletedItem>& items) {
        std::vector<std::string> named;
        // The space is there even without a subcategory, which is why expected texts such as
        // "Delete entry Gifts: Gifts " end in one.
        for (const auto& item : items) named.push_back(item.action.name + ": " + item.name + " " + item.subcategory);
        return named;
    }
};

} // namespace

TEST_F(RecentlyDeletedTest, ADeletedEntryIsListedAndComesBackWithItsKeyAfterLaterActions) {
    const std::string entry = row("tblTransactions", 2);
    act("DELETE FROM tblTransactions WHERE ID=2", "Delete entry Auto");
    // Neither later action touches entry 2. An undo would have to take both back first, whereas a
    // restore reaches past them to the older delete.
    act("UPDATE tblTransactions SET amount='1.00' WHERE ID=1", "Edit entry Groceries");
    act("INSERT INTO tblCategories (category,income,budget,AccountID,BudgetOn,SubsON) "
        "VALUES('New Category','0','0.00','1','1','1')",
        "Add category");

    const auto items = deleted();
    ASSERT_EQ(items.size(), 1u);
    const DeletedItem& item = items[0];
    EXPECT_EQ(item.kind, DeletedItem::Kind::Entry);
    EXPECT_EQ(item.key, 2);
    EXPECT_EQ(item.action.name, "Delete entry Auto");
    EXPECT_EQ(item.name, "Auto");
    EXPECT_EQ(item.subcategory, "Fuel");
    // The amount is the stored text, comma included, not a parsed number.
    EXPECT_EQ(item.amount, "40,10");
    EXPECT_EQ(item.payee, "Station");
    EXPECT_EQ(item.income, "0");
    EXPECT_DOUBLE_EQ(item.date, 1767355200.5);
    EXPECT_EQ(item.accountID, 1);
    EXPECT_FALSE(item.problem);

    const Replay restored = restore(item);
    ASSERT_EQ(restored.outcome, Replay::Outcome::Done) << restored.result.why();
    EXPECT_EQ(row("tblTransactions", 2), entry);
    // The key a restore reports is that of the entry it stored, which is now the newest in the
    // history.
    EXPECT_EQ(journal::history(db(), 1).front().key, restored.recorded);
    EXPECT_EQ(journal().front(), "action Restore");
    EXPECT_TRUE(deleted().empty());

    // The restore is an action: undone, the entry is gone again and offered again.
    ASSERT_EQ(journal::undo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(row("tblTransactions", 2), "no row");
    ASSERT_EQ(deleted().size(), 1u);
}

TEST_F(RecentlyDeletedTest, ARestoreIsRefusedWhileAnotherRowHoldsTheKey) {
    act("DELETE FROM tblTransactions WHERE ID=4", "Delete entry Gifts");
    // The engine gives a new row the highest key plus one, so the next entry takes the freed key.
    act("INSERT INTO tblTransactions (category, amount, income, date, AccountID) VALUES ('Gifts', '1.00', '0', 0, 2)",
        "Add entry");
    ASSERT_EQ(ledger.scalar("SELECT max(ID) FROM tblTransactions"), "4");

    const auto items = deleted();
    ASSERT_EQ(items.size(), 1u);
    // An ASSERT, because the lines below dereference the problem.
    ASSERT_TRUE(items[0].problem);
    EXPECT_EQ(items[0].problem->kind, Conflict::Kind::KeyTaken);
    EXPECT_EQ(items[0].problem->table, "tblTransactions");
    EXPECT_EQ(items[0].problem->key, 4);

    // Taken just before the attempt, so the comparisons below show that a refused restore changes
    // no row and stores no entry.
    const auto tables = dump();
    const auto entries = journal();
    const Replay restored = restore(items[0]);
    ASSERT_EQ(restored.outcome, Replay::Outcome::Refused);
    EXPECT_EQ(restored.conflict->kind, Conflict::Kind::KeyTaken);
    EXPECT_EQ(dump(), tables);
    EXPECT_EQ(journal(), entries);
}

TEST_F(RecentlyDeletedTest, AnEntryWaitsForItsAccountWhichComesBackWithItsOwnEntries) {
    const auto start = dump();
    // Entry 4 goes in an action of its own, before its account. The account's delete then finds no
    // entries left, so its item counts 0 and the entry stays a separate item.
    act("DELETE FROM tblTransactions WHERE ID=4", "Delete entry Gifts");
    act("DELETE FROM tblTransactions WHERE AccountID='2'; DELETE FROM tblBudgetResetDates WHERE AccountID='2';"
        "DELETE FROM tblCategories WHERE AccountID='2'; DELETE FROM tblAccounts WHERE ID='2'",
        "Delete account Savings");

    auto items = deleted();
    ASSERT_EQ(kinds(items),
              (std::vector<std::string>{"Delete account Savings: Savings ", "Delete entry Gifts: Gifts "}));
    EXPECT_EQ(items[0].kind, DeletedItem::Kind::Account);
    EXPECT_EQ(items[0].entries, 0);
    ASSERT_TRUE(items[1].problem);
    EXPECT_EQ(items[1].problem->kind, Conflict::Kind::AccountGone);
    // The key is that of the missing account, 2, not that of the entry, 4.
    EXPECT_EQ(items[1].problem->key, 2);

    const auto tables = dump();
    const Replay refused = restore(items[1]);
    ASSERT_EQ(refused.outcome, Replay::Outcome::Refused);
    EXPECT_EQ(refused.conflict->kind, Conflict::Kind::AccountGone);
    EXPECT_EQ(dump(), tables);

    ASSERT_EQ(restore(items[0]).outcome, Replay::Outcome::Done);
    // Listed again because the old item still carries the problem found while the account was
    // gone.
    items = deleted();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].problem);
    ASSERT_EQ(restore(items[0]).outcome, Replay::Outcome::Done);
    // Both rows came back under their old keys, in the reverse of the order they were deleted in,
    // and the tables match the start exactly.
    EXPECT_EQ(dump(), start);
    EXPECT_TRUE(deleted().empty());
}

TEST_F(RecentlyDeletedTest, AnAccountComesBackWithItsEntriesCategoriesAndStartDate) {
    // A second entry for Savings beside "four", so the count of 2 below differs from a mere yes or
    // no. It is written with no action open and so adds nothing to the journal.
    ledger.exec("INSERT INTO tblTransactions (category, amount, income, date, AccountID) VALUES ('Gifts', '2.00', '0', "
                "1767441600, 2)");
    const auto before = dump();
    act("DELETE FROM tblTransactions WHERE AccountID='2'; DELETE FROM tblBudgetResetDates WHERE AccountID='2';"
        "DELETE FROM tblCategories WHERE AccountID='2'; DELETE FROM tblAccounts WHERE ID='2'",
        "Delete account Savings and its 2 entries");
    const auto items = deleted();
    // The delete reaches into four tables, yet a single item stands for it: the entries, category
    // and start date belong to the account's item and are not offered separately.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, DeletedItem::Kind::Account);
    EXPECT_EQ(items[0].name, "Savings");
    EXPECT_EQ(items[0].key, 2);
    EXPECT_EQ(items[0].entries, 2);

    ASSERT_EQ(restore(items[0]).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), before);
}

// A start date's key means nothing to any other row: when it was taken since, the date comes back
// under a new one, and the account still comes back.
TEST_F(RecentlyDeletedTest, AnAccountsStartDateTakesANewKeyWhenItsOwnWasTaken) {
    // Added while Savings still exists, so the two accounts have different keys.
    const int64_t third = ledger.addAccount("Cash");
    act("DELETE FROM tblTransactions WHERE AccountID='2'; DELETE FROM tblBudgetResetDates WHERE AccountID='2';"
        "DELETE FROM tblCategories WHERE AccountID='2'; DELETE FROM tblAccounts WHERE ID='2'",
        "Delete account Savings");
    // The first reset of an account without a start date takes the highest key plus one.
    act("DELETE FROM tblBudgetResetDates WHERE accountid='" + std::to_string(third) +
            "';"
            "INSERT INTO tblBudgetResetDates (resetdate, accountid) VALUES(1767355200,'" +
            std::to_string(third) + "')",
        "Reset budget");
    // Deleting Savings freed start date key 2 and left 1 as the highest, so the new date received
    // 2. Without this the restore below would meet no taken key.
    ASSERT_EQ(ledger.scalar("SELECT AccountID FROM tblBudgetResetDates WHERE ID=2"), std::to_string(third));

    const auto items = deleted();
    ASSERT_EQ(items.size(), 1u) << "a reset budget lists nothing";
    ASSERT_EQ(restore(items[0]).outcome, Replay::Outcome::Done);
    // The start date of Savings returns as 3, the highest key plus one, with its own time and
    // account. The date that took key 2 is left as it was.
    EXPECT_EQ(ledger.rows("SELECT ID, RESETDATE, AccountID FROM tblBudgetResetDates ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"1", "1767225600.0", "1"},
                                                     {"2", "1767355200.0", std::to_string(third)},
                                                     {"3", "1767225600.5", "2"}}));
}

TEST_F(RecentlyDeletedTest, ACategoryComesBackWithTheSubcategoriesDeletedWithIt) {
    const auto before = dump();
    // Both deletes share one action, which is what ties the subcategories to the category's item;
    // the Dental delete below is alone in its action and gets an item of its own.
    act("DELETE FROM tblSubCategories WHERE category='Auto'; DELETE FROM tblCategories WHERE category='Auto'",
        "Delete category Auto");
    act("DELETE FROM tblSubCategories WHERE subcategory='Dental'", "Delete subcategory Dental");

    const auto items = deleted();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DeletedItem::Kind::Subcategory);
    // For a subcategory the name holds the category it belongs to, and its own name is in the
    // subcategory field.
    EXPECT_EQ(items[0].name, "Health");
    EXPECT_EQ(items[0].subcategory, "Dental");
    EXPECT_EQ(items[1].kind, DeletedItem::Kind::Category);
    EXPECT_EQ(items[1].name, "Auto");
    EXPECT_EQ(items[1].subcategories, 4);
    EXPECT_EQ(items[1].accountID, 1);

    // The older delete is restored first, which shows that restores need not follow the order of
    // the list.
    ASSERT_EQ(restore(items[1]).outcome, Replay::Outcome::Done);
    ASSERT_EQ(restore(items[0]).outcome, Replay::Outcome::Done);
    EXPECT_EQ(dump(), before);
}

TEST_F(RecentlyDeletedTest, OnlyWhatIsStillGoneFromTheLastThirtyDaysIsListedNewestFirst) {
    act("DELETE FROM tblTransactions WHERE ID=1", "Delete entry Groceries");
    // A day beyond the limit of 30, so the first delete is too old to list. Its row is still gone
    // and its entry is still in the journal; age alone keeps it out.
    clock += 31 * 86400.0;
    act("DELETE FROM tblTransactions WHERE ID=2", "Delete entry Auto");
    act("DELETE FROM tblTransactions WHERE ID=3", "Delete entry Salary");
    act("DELETE FROM tblTransactions WHERE ID=4", "Delete entry Gifts");
    journal::undo(db(), now()); // Gifts is back

    EXPECT_EQ(kinds(deleted()),
              (std::vector<std::string>{"Delete entry Salary: Salary ", "Delete entry Auto: Auto Fuel"}));
    // Two items qualify here, so a single one shows the limit at work.
    EXPECT_EQ(journal::recentlyDeleted(db(), clock, 1).size(), 1u);
}

// A row deleted, restored and deleted again is one item, of the newest delete.
TEST_F(RecentlyDeletedTest, ARowDeletedAgainAfterItsRestoreIsListedOnce) {
    act("DELETE FROM tblTransactions WHERE ID=2", "Delete entry Auto");
    ASSERT_EQ(restore(deleted().at(0)).outcome, Replay::Outcome::Done);
    // The edit makes the two deletes tell different stories: the first recorded the payee Station,
    // the second Garage. The payee below therefore shows which delete the item was read from.
    act("UPDATE tblTransactions SET payee='Garage' WHERE ID=2", "Edit entry Auto");
    act("DELETE FROM tblTransactions WHERE ID=2", "Delete entry Auto again");

    const auto items = deleted();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].action.name, "Delete entry Auto again");
    EXPECT_EQ(items[0].payee, "Garage");
}

// Delete All Transactions lists each entry, newest key first, as far as the limit goes.
TEST_F(RecentlyDeletedTest, TheEntriesOfDeleteAllAreListedOneByOneUpToTheLimit) {
    // Account 1 holds entries 1 to 3; entry 4 is in Savings and stays. With a limit of 2 the list
    // has keys 3 and 2, Salary and Auto, and leaves out key 1.
    act("DELETE FROM tblTransactions WHERE accountid='1'", "Delete all entries of Main");
    EXPECT_EQ(
        kinds(journal::recentlyDeleted(db(), clock, 2)),
        (std::vector<std::string>{"Delete all entries of Main: Salary ", "Delete all entries of Main: Auto Fuel"}));
    const auto all = deleted();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].amount, "-12.50");
    // The middle item alone comes back: "one" and "three" stay deleted although the same action
    // removed them, so a restore can take one row out of a larger delete.
    ASSERT_EQ(restore(all[1]).outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.scalar("SELECT group_concat(MEMO) FROM tblTransactions"), "two,four");
}
