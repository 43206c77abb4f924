/*
 * Checks the home screen from first launch to scrolling: the history and its balance, the flip
 * side with the menu, reconcile mode, deletion, row styles and cell reuse. A test usually writes
 * entries into the ledger, calls launch(), acts through taps, swipes or keys, and then compares
 * what the widgets show with what SQL finds in the tables. Checking both sides catches a screen
 * that changes without the database, and the reverse. Rows are addressed by position, newest entry
 * first, so the day given to an entry decides which row a test touches.
 */
#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "support/SqlFaults.h"
#include "toolkit/Button.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ScrollIndicator.h"
#include "toolkit/Transitions.h"
#include "toolkit/View.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

namespace {

// Null when the row is out of view or holds another kind of cell, such as the information row of
// reconcile mode. Cells are reused on scrolling, so a pointer from here should not be kept across
// a scroll.
HistoryCustomCell* historyCell(MasterViewController& home, int row) {
    return dynamic_cast<HistoryCustomCell*>(home.historyTableView->cellForRowAtIndexPath({0, row}));
}

// A finger dragging the list up by half its height.
void swipeUp(toolkit::TableView* table) {
    // Events go to the table's inner surface. Five moves of 30 pixels carry the pointer from y 200
    // to y 50, in small steps like a real drag, and the release lands on the last point reached.
    QWidget* surface = table->widget();
    const QPoint start(160, 200);
    QTest::mousePress(surface, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = start - QPoint(0, step * 30);
        // A move changes no button, hence NoButton, but the left one is listed as held; without
        // that the moves would not describe a drag.
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    }
    QTest::mouseRelease(surface, Qt::LeftButton, {}, start - QPoint(0, 150));
    ScreenTest::settle();
}

} // namespace

// Adds no data and does not launch, so that a test can prepare entries, settings or faults before
// the app first reads them.
class HomeScreenTest : public ScreenTest {};

TEST_F(HomeScreenTest, AFirstStartShowsTheMainAccountWithAnEmptyHistory) {
    launch();
    EXPECT_TRUE(window->window().isVisible());
    // The button shows the account's name followed by the word "Account"; the long name test
    // further down relies on the same suffix.
    EXPECT_EQ(home().accountButton->currentTitle(), "Main Account");
    EXPECT_EQ(navigationTitle(), "$0.00");
    EXPECT_EQ(visibleRowCount(home().historyTableView), 0);
    EXPECT_EQ(home().earnButton->currentTitle(), "Earn");
    EXPECT_EQ(home().spendButton->currentTitle(), "Spend");
    EXPECT_TRUE(home().earnButton->isVisible());
    EXPECT_EQ(navigation().navigationBar()->rightView()->objectName(), "flipButton");
    EXPECT_EQ(navigation().navigationBar()->leftButton()->item(), home().optionsButton);
}

TEST_F(HomeScreenTest, TheHistoryShowsTheNewestFirstWithTheBalanceAsTitle) {
    ledger.addRow("Food", "Lunch", "12.50", "0", day(3));
    ledger.addRow("Salary", "", "1000.00", "1", day(1));
    ledger.addRow("Rent", "", "400.00", "0", day(2), "2"); // another account's
    launch();
    // 1000.00 − 12.50 = 987.50. The 400.00 of account 2 must be missing from the balance as well
    // as from the rows.
    EXPECT_EQ(navigationTitle(), "$987.50");
    ASSERT_EQ(visibleRowCount(home().historyTableView), 2);
    // A subcategory follows in brackets after two spaces; an entry without one shows the bare
    // category, with no empty brackets.
    EXPECT_EQ(historyCell(home(), 0)->nameLabel->text(), "Food  (Lunch)");
    EXPECT_EQ(historyCell(home(), 1)->nameLabel->text(), "Salary");
    EXPECT_EQ(historyCell(home(), 1)->amountLabel->text(), "$1,000.00");
}

// A history that cannot be read is told, not shown as an empty history under the full balance.
TEST_F(HomeScreenTest, AHistoryThatCannotBeReadIsToldInAnAlert) {
    ledger.addRow("Food", "Lunch", "12.50", "0", day(3));
    {
        // The fault is aimed at the history query by a piece of its SQL text, so the wording here
        // has to follow the query in the app. The inner block ends the fault right after the
        // launch.
        ScopedSqlFault ioError("FROM tblTransactions WHERE AccountID=? ORDER BY date DESC", SQLITE_IOERR);
        launch();
    }
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Could Not Read Entries");
    // This is SQLite's own text for SQLITE_IOERR, so the alert passes on the cause and not just
    // the fact that reading failed.
    EXPECT_EQ(alert->message(), "disk I/O error");
    EXPECT_EQ(visibleRowCount(home().historyTableView), 0);
}

TEST_F(HomeScreenTest, FlippingShowsTheMenuDisablesTheOptionsAndOffersDone) {
    // Gives account 1 a budget start date, which the Reset Budget row must show below. The test
    // after this one covers the case without a date.
    ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (" + std::to_string(day(5)) + ", 1)");
    launch();
    tap(navigation().navigationBar()->rightView());
    EXPECT_TRUE(home().menuShows());
    EXPECT_FALSE(home().optionsButton->isEnabled());
    EXPECT_FALSE(navigation().navigationBar()->leftButton()->isEnabled());
    // The flip button is a custom right view, while Done is a bar button in the same place. The
    // flip swaps one for the other, and the last lines check the swap back.
    ASSERT_NE(navigation().navigationBar()->rightButton(), nullptr);
    EXPECT_EQ(navigation().navigationBar()->rightButton()->text(), "Done");

    toolkit::TableView* menu = home().menuTableView;
    // The four rows, and Recently Deleted, Import Data, Scheduled, Reports and Budget History below them.
    ASSERT_EQ(menu->numberOfSections(), 9);
    EXPECT_EQ(menu->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "Manage Accounts");
    auto* reset = dynamic_cast<MenuCustomCell*>(menu->cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->nameLabel->text(), "Reset Budget");
    EXPECT_EQ(reset->titleLabel->text(), "Budget Start Date");
    EXPECT_EQ(reset->explainLabel->text().toStdString(),
              format::dateText(day(5), format::DateStyle::Short, format::DateStyle::Short));
    // Rows out of view have no cell, so the lower sections are scrolled into view before their
    // text is read.
    menu->scrollToRowAtIndexPath({4, 0});
    EXPECT_EQ(menu->cellForRowAtIndexPath({4, 0})->textLabel()->text(), "Recently Deleted");
    menu->scrollToRowAtIndexPath({5, 0});
    EXPECT_EQ(menu->cellForRowAtIndexPath({5, 0})->textLabel()->text(), "Import Data");
    menu->scrollToRowAtIndexPath({6, 0});
    EXPECT_EQ(menu->cellForRowAtIndexPath({6, 0})->textLabel()->text(), "Scheduled");
    // Scrolling to the last section also leaves section 7 in view, so both rows can be read after
    // one scroll.
    menu->scrollToRowAtIndexPath({8, 0});
    EXPECT_EQ(menu->cellForRowAtIndexPath({7, 0})->textLabel()->text(), "Reports");
    EXPECT_EQ(menu->cellForRowAtIndexPath({8, 0})->textLabel()->text(), "Budget History");
    for (int section = 0; section < 9; ++section) {
        menu->scrollToRowAtIndexPath({section, 0});
        EXPECT_EQ(menu->cellForRowAtIndexPath({section, 0})->shownAccessoryType(),
                  toolkit::AccessoryType::DisclosureIndicator);
    }

    tap(navigation().navigationBar()->rightButton());
    EXPECT_FALSE(home().menuShows());
    EXPECT_TRUE(home().optionsButton->isEnabled());
    EXPECT_EQ(navigation().navigationBar()->rightView()->objectName(), "flipButton");
}

// A missing date must leave the caption in place and the date text empty, rather than show some
// default day.
TEST_F(HomeScreenTest, WithoutAStartDateTheResetRowShowsNoDate) {
    launch();
    home().flipAction();
    auto* reset = dynamic_cast<MenuCustomCell*>(home().menuTableView->cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->titleLabel->text(), "Budget Start Date");
    EXPECT_EQ(reset->explainLabel->text(), "");
}

TEST_F(HomeScreenTest, TheFlipPlaysForThreeQuartersOfASecond) {
    launch();
    // Here the flip runs at its real speed, since the test measures time. The last line sets the
    // scale to 0 again, because it is a setting outside the fixture that would otherwise outlast
    // this test.
    toolkit::setAnimationScale(1);
    QElapsedTimer clock;
    clock.start();
    home().flipAction();
    EXPECT_NE(toolkit::runningFlip(home().containerView), nullptr);
    EXPECT_TRUE(home().menuShows()); // the change itself is made at once
    QTest::qWait(500);
    // Half a second in, a flip of 750 ms must still be running; one that was cut short would be
    // gone by now.
    EXPECT_NE(toolkit::runningFlip(home().containerView), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(toolkit::runningFlip(home().containerView) == nullptr, 3000);
    settle();
    // The limit is 700 and not 750 ms, which leaves some room for timer inaccuracy while still
    // ruling out a clearly shorter flip.
    EXPECT_GE(clock.elapsed(), 700);
    toolkit::setAnimationScale(0);
}

TEST_F(HomeScreenTest, TheOptionsSheetOffersReconcileAndTransfer) {
    launch();
    tap(navigation().navigationBar()->leftButton());
    toolkit::ActionSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Transaction Options");
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"Reconcile Mode", "Transfer", "Cancel"}));
    // Button 2 is Cancel, which must close the sheet and leave the mode off. The sheet is then
    // opened again and fetched anew, as the first one is gone.
    tap(sheet->button(2));
    EXPECT_EQ(openSheet(), nullptr);
    EXPECT_FALSE(home().reconcileMode());

    tap(navigation().navigationBar()->leftButton());
    tap(openSheet()->button(0));
    EXPECT_TRUE(home().reconcileMode());
    EXPECT_TRUE(home().toolbar->isVisible());
}

TEST_F(HomeScreenTest, ReconcileModeWithNothingUnclearedShowsOneInformationRow) {
    // The last argument marks the entry as cleared, so reconcile mode has nothing to list and puts
    // a message in row 0.
    ledger.addRow("Food", "", "5.00", "0", day(1), "1", "1");
    launch();
    home().toggleReconcile();
    ASSERT_EQ(visibleRowCount(home().historyTableView), 1);
    auto* info = dynamic_cast<InfoCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nameLabel->text(),
              "All Transactions are Cleared.  (Toggle 'Auto Clear', in the device settings if needed)");

    // The message sits where an entry would, so a tap must not clear anything and a swipe must not
    // offer to delete it.
    tapRow(home().historyTableView, {0, 0});
    swipeLeft(home().historyTableView, {0, 0});
    EXPECT_FALSE(home().historyTableView->rowShowingDeleteConfirmation().has_value());
    // Joins the count and the cleared flag into one text: "11" means one entry, still cleared. A
    // lost entry or a changed flag would give something else.
    EXPECT_EQ(ledger.scalar("SELECT count(*) || reconcile FROM tblTransactions"), "11");
    EXPECT_EQ(visibleRowCount(home().historyTableView), 1);
}

TEST_F(HomeScreenTest, TappingAnUnclearedRowClearsItAndDropsItFromTheListAtOnce) {
    ledger.addRow("Food", "", "5.00", "0", day(1), "1", "0");
    ledger.addRow("Rent", "", "7.00", "0", day(2), "1", "0");
    ledger.addRow("Pay", "", "100.00", "1", day(3), "1", "1");
    launch();
    home().toggleReconcile();
    // Only the cleared Pay counts at first. Clearing Rent takes off its 7.00, giving 93.00, while
    // Food's 5.00 stays out because it is still pending.
    EXPECT_EQ(home().clearedTotalItem->title(), "Cleared: $100.00");
    ASSERT_EQ(visibleRowCount(home().historyTableView), 2);

    tapRow(home().historyTableView, {0, 0}); // Rent, the newest
    EXPECT_EQ(ledger.scalar("SELECT reconcile FROM tblTransactions WHERE category='Rent'"), "1");
    EXPECT_EQ(home().clearedTotalItem->title(), "Cleared: $93.00");
    // The app's own pending list must shrink together with the table, or row positions would no
    // longer match the entries behind them.
    EXPECT_EQ(app().transactionsPending().size(), 1u);
    ASSERT_EQ(visibleRowCount(home().historyTableView), 1);
    EXPECT_EQ(historyCell(home(), 0)->nameLabel->text(), "Food");
}

TEST_F(HomeScreenTest, TappingTheClearedTotalLeavesReconcileMode) {
    ledger.addRow("Food", "", "5.00", "0", day(1), "1", "0");
    ledger.addRow("Pay", "", "9.00", "1", day(2), "1", "1");
    launch();
    // Measured before the toolbar appears. The table gives up exactly the toolbar's height in
    // reconcile mode and must get it back on leaving.
    const int fullHeight = home().historyTableView->height();
    home().toggleReconcile();
    EXPECT_EQ(home().historyTableView->height(), fullHeight - home().toolbar->height());
    ASSERT_FALSE(home().toolbar->buttons().empty());
    // The first toolbar button is the cleared total, and tapping it is a way out of the mode.
    tap(home().toolbar->buttons().front());
    EXPECT_FALSE(home().reconcileMode());
    EXPECT_FALSE(home().toolbar->isVisible());
    EXPECT_EQ(home().historyTableView->height(), fullHeight);
    EXPECT_EQ(visibleRowCount(home().historyTableView), 2);
}

TEST_F(HomeScreenTest, ClearAllConfirmedClearsEverythingAndCancelKeepsReconcileMode) {
    ledger.addRow("Food", "", "5.00", "0", day(1), "1", "0");
    ledger.addRow("Rent", "", "7.00", "0", day(2), "1", "0");
    ledger.addRow("Toys", "", "2.00", "0", day(2), "2", "0");
    launch();
    home().toggleReconcile();
    // The last toolbar button asks to clear everything. The pointer is used for both taps, which
    // relies on Cancel leaving the toolbar in place.
    toolkit::BarItemButton* clearAll = home().toolbar->buttons().back();

    tap(clearAll);
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Mark All as Cleared");
    EXPECT_EQ(alert->message(), "Are you sure?");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Cancel", "OK"}));
    tap(alert->button(0));
    EXPECT_TRUE(home().reconcileMode());
    // Three pending entries counts both accounts: Cancel changed none of them. After OK one is
    // left, the Toys entry of account 2.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE reconcile='0'"), "3");

    tap(clearAll);
    tap(openAlert()->button(1));
    EXPECT_FALSE(home().reconcileMode());
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE reconcile='0'"), "1"); // the other account's
    EXPECT_EQ(visibleRowCount(home().historyTableView), 2);
}

TEST_F(HomeScreenTest, SwipeDeleteRemovesTheRowAndUpdatesTheBalance) {
    ledger.addRow("Food", "", "5.00", "0", day(1));
    ledger.addRow("Pay", "", "100.00", "1", day(2));
    launch();
    EXPECT_EQ(navigationTitle(), "$95.00");
    // Row 1 is Food, the older entry. Removing a spending of 5.00 raises the balance from 95.00 to
    // 100.00.
    swipeLeft(home().historyTableView, {0, 1});
    ASSERT_EQ(home().historyTableView->rowShowingDeleteConfirmation(), (IndexPath{0, 1}));
    toolkit::Button* remove = home().historyTableView->cellForRowAtIndexPath({0, 1})->deleteConfirmationButton();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->currentTitle(), "Delete");
    tap(remove);
    EXPECT_EQ(navigationTitle(), "$100.00");
    EXPECT_EQ(visibleRowCount(home().historyTableView), 1);
    // Joining the category names shows in one query that Food is gone and that Pay is the one
    // entry left.
    EXPECT_EQ(ledger.scalar("SELECT group_concat(category) FROM tblTransactions"), "Pay");
}

TEST_F(HomeScreenTest, ATapElsewhereWithdrawsTheDeleteButton) {
    ledger.addRow("Food", "", "5.00", "0", day(1));
    ledger.addRow("Pay", "", "100.00", "1", day(2));
    launch();
    swipeLeft(home().historyTableView, {0, 0});
    ASSERT_TRUE(home().historyTableView->rowShowingDeleteConfirmation().has_value());
    // The tap lands on a different row from the swiped one. It withdraws the question, and the
    // count of 2 shows that nothing was deleted on the way.
    tapRow(home().historyTableView, {0, 1});
    EXPECT_FALSE(home().historyTableView->rowShowingDeleteConfirmation().has_value());
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "2");
}

TEST_F(HomeScreenTest, TheKeyboardCanDeleteARowToo) {
    ledger.addRow("Food", "", "5.00", "0", day(1));
    launch();
    toolkit::TableView* history = home().historyTableView;
    history->setFocus();
    // Down picks the first row, Delete asks as a swipe does, and Return confirms. The history
    // needs the focus first, and the keys have to come in this order.
    QTest::keyClick(history, Qt::Key_Down);
    QTest::keyClick(history, Qt::Key_Delete);
    ASSERT_EQ(history->rowShowingDeleteConfirmation(), (IndexPath{0, 0}));
    QTest::keyClick(history, Qt::Key_Return);
    settle();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
    EXPECT_EQ(navigationTitle(), "$0.00");
}

TEST_F(HomeScreenTest, SwipingInReconcileModeDeletesNothing) {
    ledger.addRow("Food", "", "5.00", "0", day(1), "1", "0");
    launch();
    home().toggleReconcile();
    swipeLeft(home().historyTableView, {0, 0});
    EXPECT_FALSE(home().historyTableView->rowShowingDeleteConfirmation().has_value());
    // Calls the deletion directly, past the gesture. Even if a Delete button could be reached in
    // this mode, the commit itself must refuse.
    home().commitEditingStyle(*home().historyTableView, toolkit::EditingStyle::Delete, {0, 0});
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "1");
}

TEST_F(HomeScreenTest, CompactRowsShowCategoryDateAndAmountInTheirColours) {
    // Written before the launch so that the rows are built in the compact style, 46 high against
    // 66 for detailed ones.
    ledger.writeSetting(kshowDetail, "false");
    // The amount is stored with a decimal comma and must be shown as "$12.50". The payee and
    // cheque number set next must not show up, since compact rows have no labels for them.
    const int32_t lunch = ledger.addRow("Food", "Lunch", "12,50", "0", day(3), "1", "0");
    ledger.exec("UPDATE tblTransactions SET PAYEE='Deli', checknum='104' WHERE ID=" + std::to_string(lunch));
    ledger.addRow("Salary", "", "100.00", "1", day(2), "1", "1");
    launch();
    EXPECT_EQ(home().historyTableView->rectForRowAtIndexPath({0, 0}).height(), 46);

    HistoryCustomCell* spend = historyCell(home(), 0);
    ASSERT_NE(spend, nullptr);
    EXPECT_FALSE(spend->isDetailed());
    EXPECT_EQ(spend->payeeLabel, nullptr);
    EXPECT_EQ(spend->nameLabel->text(), "Food  (Lunch)");
    EXPECT_EQ(spend->nameLabel->textColor(), toolkit::rgba(0, 0, 1)); // uncleared
    EXPECT_EQ(spend->amountLabel->text(), "$12.50");
    EXPECT_EQ(spend->amountLabel->textColor(), toolkit::rgba(0.7, 0, 0));
    // A spending has no tint at all, so its background is fully transparent; the earning below
    // gets a pale green one.
    EXPECT_EQ(spend->backgroundLabel->backgroundColor().alpha(), 0);
    EXPECT_FALSE(spend->backgroundLabelRight->isVisible());
    EXPECT_EQ(spend->dateLabel->text().toStdString(),
              format::dateText(day(3), format::DateStyle::Long, format::DateStyle::Short));
    EXPECT_EQ(spend->shownAccessoryType(), toolkit::AccessoryType::None);

    HistoryCustomCell* earn = historyCell(home(), 1);
    // In a compact row the name's colour tells the state: blue while pending, black once cleared.
    // The amount's colour depends on the direction instead, red for spending and green for
    // earning.
    EXPECT_EQ(earn->nameLabel->textColor(), QColor(Qt::black));
    EXPECT_EQ(earn->amountLabel->textColor(), toolkit::rgba(0, 0.45, 0));
    EXPECT_EQ(earn->backgroundLabel->backgroundColor(), toolkit::rgba(0, 0.45, 0, 0.2));
}

// Writes no setting, so this also shows that detailed rows are the default.
TEST_F(HomeScreenTest, DetailedRowsAddPayeeChequeNumberAndMemo) {
    const int32_t lunch = ledger.addRow("Food", "", "4.00", "0", day(3), "1", "1");
    ledger.exec("UPDATE tblTransactions SET PAYEE='Deli', checknum='104', MEMO='with Ann' WHERE ID=" +
                std::to_string(lunch));
    ledger.addRow("Salary", "", "100.00", "1", day(2), "1", "0");
    launch();
    EXPECT_EQ(home().historyTableView->rectForRowAtIndexPath({0, 0}).height(), 66);

    HistoryCustomCell* spend = historyCell(home(), 0);
    ASSERT_TRUE(spend->isDetailed());
    EXPECT_EQ(spend->nameLabel->text(), "Food");
    // The payee takes the leading black here, so the name of a cleared entry turns grey. Pending
    // entries show blue in both labels, the payee in a darker shade, as the second row checks.
    EXPECT_EQ(spend->nameLabel->textColor(), toolkit::grey(0.333));
    EXPECT_EQ(spend->payeeLabel->text(), "Deli");
    EXPECT_EQ(spend->payeeLabel->textColor(), QColor(Qt::black));
    EXPECT_EQ(spend->checkLabel->text(), "#104");
    EXPECT_EQ(spend->memoLabel->text(), "with Ann");
    EXPECT_TRUE(spend->backgroundLabelRight->isVisible());
    EXPECT_EQ(spend->backgroundLabelRight->backgroundColor(), toolkit::rgba(0, 0, 0, 0.05));
    // The date is in the short style here, where compact rows use the long one.
    EXPECT_EQ(spend->dateLabel->text().toStdString(),
              format::dateText(day(3), format::DateStyle::Short, format::DateStyle::Short));

    HistoryCustomCell* earn = historyCell(home(), 1);
    // Without a cheque number the label stays empty, with no lone "#" in it.
    EXPECT_EQ(earn->checkLabel->text(), "");
    EXPECT_EQ(earn->nameLabel->textColor(), toolkit::rgba(0, 0, 1));
    EXPECT_EQ(earn->payeeLabel->textColor(), toolkit::rgba(0, 0, 0.7));
    EXPECT_EQ(earn->backgroundLabelRight->backgroundColor(), toolkit::rgba(0, 0.45, 0, 0.1));
}

TEST_F(HomeScreenTest, ARecycledRowNeverKeepsThePreviousTint) {
    // Earnings first (newest), then spendings: scrolling reuses earning rows for spendings.
    for (int i = 0; i < 30; ++i) ledger.addRow("Spend" + std::to_string(i), "", "1.00", "0", day(1) + i, "1", "1");
    // The two groups differ in direction and in cleared state, so a reused cell that kept anything
    // would show it in its tint, amount colour or name colour. Earnings start a day later and
    // therefore fill rows 0 to 29, spendings rows 30 to 59.
    for (int i = 0; i < 30; ++i) ledger.addRow("Earn" + std::to_string(i), "", "2.00", "1", day(2) + i, "1", "0");
    launch();
    toolkit::TableView* history = home().historyTableView;
    std::set<toolkit::TableViewCell*> seen;
    // Remembers the cells by address before the scroll, to recognise them when they come back with
    // other entries.
    for (const IndexPath& path : history->indexPathsForVisibleRows()) seen.insert(history->cellForRowAtIndexPath(path));
    history->scrollToRowAtIndexPath({0, 59});
    settle();
    int reused = 0;
    for (const IndexPath& path : history->indexPathsForVisibleRows()) {
        auto* cell = dynamic_cast<HistoryCustomCell*>(history->cellForRowAtIndexPath(path));
        ASSERT_NE(cell, nullptr);
        reused += seen.count(cell) ? 1 : 0;
        EXPECT_EQ(cell->dataDictionary()->income(), "0");
        EXPECT_EQ(cell->backgroundLabel->backgroundColor().alpha(), 0) << path.row;
        EXPECT_EQ(cell->amountLabel->textColor(), toolkit::rgba(0.7, 0, 0)) << path.row;
        EXPECT_EQ(cell->nameLabel->textColor(), toolkit::grey(0.333)) << path.row;
    }
    // Guards the test itself: if no cell had been reused, the colour checks above would pass
    // without proving anything.
    EXPECT_GT(reused, 0);
    EXPECT_LE(seen.size(), 8u); // only the rows in view were ever made
}

TEST_F(HomeScreenTest, ARequestToOpenAUrlIsShownInAnAlert) {
    launch();
    EXPECT_TRUE(app().applicationHandleOpenURL("brindlet://import?file=x"));
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->title(), "handleOpenURL:");
    EXPECT_EQ(alert->message(), "The application received a request to open this URL: brindlet://import?file=x. "
                                "Be careful when servicing handleOpenURL requests!");
    EXPECT_EQ(alert->buttonTitles(), QStringList{"OK"});
    tap(alert->button(0));
    EXPECT_EQ(openAlert(), nullptr);
    // Home is still on top after OK, so the import named in the URL did not open a screen.
    EXPECT_EQ(navigation().topViewController(), &home()); // nothing else was done with it
}

TEST_F(HomeScreenTest, ALongAccountNameShrinksAndEndsInAnEllipsis) {
    ledger.exec("UPDATE tblAccounts SET Name='Platinum Rewards Credit Card Joint Household'");
    launch();
    toolkit::Button* button = home().accountButton;
    // The full title is kept as it was set; shrinking and cutting apply just to the text that is
    // drawn, which shownTitle() returns.
    EXPECT_EQ(button->currentTitle(), "Platinum Rewards Credit Card Joint Household Account");
    EXPECT_EQ(button->shownTitleFontSize(), 12); // as small as it goes
    const QString shown = button->shownTitle();
    EXPECT_TRUE(shown.startsWith("Platinum Rewards")) << shown.toStdString(); // nothing cut at the start
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
}

TEST_F(HomeScreenTest, HistoryRowsSpanTheWidthWithAnIndicatorOnlyWhileScrolling) {
    // Thirty rows are more than the view holds, so there is something to scroll and a reason for
    // the indicator to appear.
    for (int i = 0; i < 30; ++i) ledger.addRow("Food" + std::to_string(i), "", "1.00", "0", day(1) + i);
    launch();
    toolkit::TableView* history = home().historyTableView;
    EXPECT_EQ(history->viewport()->width(), history->width()); // no stripe beside the rows
    EXPECT_EQ(history->cellForRowAtIndexPath({0, 0})->width(), history->width());
    EXPECT_FALSE(history->scrollIndicator()->isVisible());
    swipeUp(history);
    EXPECT_TRUE(history->scrollIndicator()->isVisible());
    // The indicator goes away some time after the drag ends, so the test waits for it instead of
    // checking at once.
    EXPECT_TRUE(waitUntil([&] { return !history->scrollIndicator()->isVisible(); }));
}

// Once a finger has dragged the history, the keyboard's page keys go on scrolling it, with no ring.
TEST_F(HomeScreenTest, AfterADragThePageKeysScrollTheHistory) {
    for (int i = 0; i < 30; ++i) ledger.addRow("Food" + std::to_string(i), "", "1.00", "0", day(1) + i);
    launch();
    toolkit::TableView* history = home().historyTableView;
    swipeUp(history);
    // The keys below count on the drag having given the history the focus, so a failure here stops
    // the test before they are sent.
    ASSERT_EQ(focusedControl(), history);
    auto inView = [&](int row) { return history->cellForRowAtIndexPath({0, row}) != nullptr; };
    pressKey(Qt::Key_End);
    EXPECT_TRUE(inView(29));
    // Checking both ends shows a real jump: with 30 rows, row 0 and row 29 are never in view
    // together.
    EXPECT_FALSE(inView(0));
    pressKey(Qt::Key_Home);
    EXPECT_TRUE(inView(0));
    EXPECT_FALSE(inView(29));
    pressKey(Qt::Key_PageDown);
    EXPECT_FALSE(inView(0));
    // An Up and a Page Up after one Page Down must reach the top again, so row 0 is back in view.
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_PageUp);
    EXPECT_TRUE(inView(0));
    // The ring stays hidden even after several key presses, since it was a drag and not the
    // keyboard that brought the focus here.
    EXPECT_FALSE(history->focusRing()->isVisible());
    EXPECT_EQ(navigation().topViewController(), &home()); // no key tapped a row
}
