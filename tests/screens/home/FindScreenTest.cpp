/*
 * Drives the find row of the home screen through typed words, filters, opened matches and
 * reconcile mode. The fixture fills a ledger with five entries in two accounts and launches the
 * app, so a test begins at a home screen that already has data. Tests type into the find field or
 * pick choices on the filters screen, then read the "Found" label, whose count and signed total
 * show which entries matched. Filter choices are made on a pushed screen, and the tests pop back
 * to home before they read the result.
 */
#include "screens/ScreenTest.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"

#include <QTest>

#include <algorithm>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// The expected totals come from these rows. The first account holds 1000.00 − 120.00 − 12.50 −
// 80.00 = 787.50, and the 30.00 entry of account 2 counts once the search covers all accounts.
// Changing an amount, date or account here shifts the figures in several tests.
class FindScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ledger.addAccount("Savings");
        ledger.addCategory("Home", "0", "100.00");
        plumber = ledger.addRow("Home", "Repairs", "120.00", "0", day(60));
        ledger.addRow("Groceries", "", "12.50", "0", day(61));
        // This row differs from the others in three ways that tests lean on: its amount has a
        // decimal comma and must still count as 80.00, it is the one pending entry, and it is the
        // one dated after day 100.
        ledger.addRow("Home", "Repairs", "80,00", "0", day(200), "1", "0");
        ledger.addRow("Salary", "", "1000.00", "1", day(62));
        savings = ledger.addRow("Home", "Repairs", "30.00", "0", day(63), "2");
        // The payee follows the category, so "plumb" finds Home entries, while the shared memo
        // lets "march" match the whole ledger. The cheque number goes to a single row, which makes
        // "1042" a search with exactly one hit.
        ledger.exec("UPDATE tblTransactions SET PAYEE = CASE category WHEN 'Home' THEN 'Plumber Jones' ELSE 'Shop' END, "
                    "MEMO = 'march', checknum = CASE ID WHEN " + std::to_string(plumber) + " THEN '1042' ELSE '' END");
        launch();
    }
    // Clears the field before typing, so words replace the previous search instead of adding to
    // it. With an empty string no key is sent and the clearing alone ends the search.
    void typeFind(const QString& words) {
        home().findField->setFocus();
        home().findField->clear();
        QTest::keyClicks(home().findField, words);
        settle();
    }
    // Gives an empty string when the row has no history cell, so a missing row fails the caller's
    // comparison instead of crashing it.
    QString payeeOfRow(int row) {
        auto* cell = dynamic_cast<HistoryCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, row}));
        return cell ? cell->payeeLabel->text() : QString();
    }
    // Null unless the filters screen is on top, which tests use to check that it opened or came
    // back.
    toolkit::TableView* filtersTable() {
        auto* filters = dynamic_cast<FindFiltersViewController*>(navigation().topViewController());
        return filters ? filters->filtersTableView : nullptr;
    }
    // Opens the choice list of one filter and taps a choice. The filters screen must be on top
    // before the call, and a following call relies on the choice having returned there. The ASSERT
    // leaves this helper alone, not the test that called it.
    void choose(int section, int choice) {
        tapRow(filtersTable(), {section, 0});
        auto* choices = dynamic_cast<ChoiceListViewController*>(navigation().topViewController());
        ASSERT_NE(choices, nullptr);
        tapRow(choices->choicesTableView, {0, choice});
    }
    // The ID of the 120.00 entry, kept so that its cheque number can be set here and removed again
    // in a later test.
    int64_t plumber = 0, savings = 0;
};

} // namespace

TEST_F(FindScreenTest, TypedWordsShowEveryMatchWithCountAndTotal) {
    EXPECT_TRUE(home().findRow->isVisible());
    EXPECT_FALSE(home().foundLabel->isVisible());
    EXPECT_EQ(home().findField->placeholderText(), "Find");
    typeFind("plumb");
    EXPECT_TRUE(home().finding());
    EXPECT_TRUE(home().foundLabel->isVisible());
    // 120.00 + 80.00 are the two Home entries of the first account; the 30.00 in account 2 has the
    // same payee but stays out.
    EXPECT_EQ(home().foundLabel->text(), "Found: 2  Total: -$200.00"); // this account's only
    ASSERT_EQ(visibleRowCount(home().historyTableView), 2);
    EXPECT_EQ(payeeOfRow(0), "Plumber Jones");

    typeFind("1042"); // a cheque number
    EXPECT_EQ(home().foundLabel->text(), "Found: 1  Total: -$120.00");
    typeFind("12.50"); // an amount
    EXPECT_EQ(home().foundLabel->text(), "Found: 1  Total: -$12.50");
    typeFind("zebra");
    EXPECT_EQ(home().foundLabel->text(), "Found: 0  Total: $0.00");
    EXPECT_EQ(visibleRowCount(home().historyTableView), 0);

    typeFind("");
    EXPECT_FALSE(home().finding());
    EXPECT_FALSE(home().foundLabel->isVisible());
    EXPECT_EQ(visibleRowCount(home().historyTableView), 4);
}

TEST_F(FindScreenTest, FiltersNarrowAndWidenTheMatches) {
    typeFind("march");
    EXPECT_EQ(home().foundLabel->text(), "Found: 4  Total: $787.50");
    tap(home().filtersButton);
    ASSERT_NE(filtersTable(), nullptr);
    EXPECT_EQ(navigationTitle(), "Find Filters");

    // Widening to all accounts before narrowing to pending leaves one entry, the 80.00. The button
    // then counts two filters, since the account choice differs from its default as well.
    choose(3, 1); // All Accounts
    choose(2, 2); // Pending
    auto* status = dynamic_cast<FindFilterCell*>(filtersTable()->cellForRowAtIndexPath({2, 0}));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->valueLabel->text(), "Pending");
    navigation().popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(home().filtersButton->currentTitle(), "Filters (2)");
    EXPECT_EQ(home().foundLabel->text(), "Found: 1  Total: -$80.00");

    tap(home().filtersButton);
    // The account filter from the first visit is still set, so the Home search below also takes in
    // account 2: 120.00 + 80.00 + 30.00 = 230.00.
    choose(2, 0); // any status again
    const auto names = reports::categoryNames(ledger.db());
    const auto home_ = std::find(names.begin(), names.end(), "Home");
    ASSERT_NE(home_, names.end());
    // Choice 0 is "Any", so a category sits one place below its index in the names: the first name
    // is choice 1.
    choose(1, 1 + static_cast<int>(home_ - names.begin())); // after "Any"
    navigation().popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(home().findFilters()->category, "Home");
    EXPECT_EQ(home().foundLabel->text(), "Found: 3  Total: -$230.00");

    tap(home().filtersButton);
    tapRow(filtersTable(), {4, 0}); // Clear Filters
    navigation().popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(home().filtersButton->currentTitle(), "Filters");
    // Clearing the filters leaves the typed "march" in place, so the search goes on with the first
    // account's four entries.
    EXPECT_EQ(home().foundLabel->text(), "Found: 4  Total: $787.50");
}

TEST_F(FindScreenTest, ADateRangeFromTheFieldEditor) {
    tap(home().filtersButton);
    tapRow(filtersTable(), {0, 0});
    auto* editor = dynamic_cast<EditingViewController*>(navigation().topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->datePicker->isVisible());
    // Day 100 lies between the entries of days 60 to 63 and the one of day 200, so a start date
    // there leaves just the 80.00.
    editor->datePicker->setDate(day(100));
    tap(navigation().navigationBar()->rightButton()); // Save
    ASSERT_NE(filtersTable(), nullptr);
    navigation().popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(home().finding()); // a filter alone finds
    EXPECT_EQ(home().foundLabel->text(), "Found: 1  Total: -$80.00");
}

TEST_F(FindScreenTest, AMatchOpensItsDetailAndAnEditShowsOnReturn) {
    typeFind("1042");
    tapRow(home().historyTableView, {0, 0});
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    ASSERT_NE(detail, nullptr);
    // Changes the row behind the screen's back while the detail is open. The old match list would
    // still hold it, so a count of 0 proves the search ran again.
    ledger.exec("UPDATE tblTransactions SET checknum = '' WHERE ID = " + std::to_string(plumber));
    navigation().popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(home().foundLabel->text(), "Found: 0  Total: $0.00"); // found again as home reappears
}

TEST_F(FindScreenTest, ReconcileModeRestsTheFindRow) {
    typeFind("plumb");
    home().toggleReconcile();
    EXPECT_FALSE(home().findRow->isEnabled());
    EXPECT_FALSE(home().foundLabel->isVisible());
    EXPECT_FALSE(home().finding());
    EXPECT_EQ(visibleRowCount(home().historyTableView), 1); // the pending entry
    // Leaving the mode brings the search back without retyping: the field kept "plumb", and its
    // two matches replace the pending list.
    home().toggleReconcile();
    EXPECT_TRUE(home().findRow->isEnabled());
    EXPECT_TRUE(home().finding());
    EXPECT_EQ(visibleRowCount(home().historyTableView), 2);
}

TEST_F(FindScreenTest, MatchesAreNotCappedAndRowsAreMadeOnlyInView) {
    // The recursive query counts from 1 to 1200 and inserts a 1.00 spending for each number.
    // Adding i to the date gives the rows distinct dates.
    ledger.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                "INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, AccountID, "
                "checknum, reconcile) SELECT 'Groceries', '', '1.00', '0', 1767268800 + i, 'Corner Market', '', '1', "
                "'', '1' FROM n");
    // SetUp has launched already; this second launch starts the app over a ledger that holds the
    // new rows.
    launch();
    typeFind("corner");
    EXPECT_EQ(home().foundLabel->text(), "Found: 1200  Total: -$1,200.00");
    EXPECT_EQ(home().historyTableView->numberOfRowsInSection(0), 1200);
    // The table reports 1200 rows but has cells for fewer than 20, so the last row gets its cell
    // only after scrolling to it.
    EXPECT_LT(visibleRowCount(home().historyTableView), 20);
    home().historyTableView->scrollToRowAtIndexPath({0, 1199});
    settle();
    EXPECT_NE(home().historyTableView->cellForRowAtIndexPath({0, 1199}), nullptr);
}

TEST_F(FindScreenTest, SwipingAMatchOffersNoDelete) {
    typeFind("plumb");
    // In the plain history the same swipe brings up a Delete button; among matches the table must
    // hold no row awaiting confirmation.
    swipeLeft(home().historyTableView, {0, 0});
    EXPECT_FALSE(home().historyTableView->rowShowingDeleteConfirmation());
}
