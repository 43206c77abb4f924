#include "screens/ScreenTest.h"
#include "screens/home/AccountSwitchViewController.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/MasterViewController.h"
#include "screens/home/StatementViewController.h"
#include "toolkit/Button.h"
#include "toolkit/UndoBar.h"

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

namespace {

// Main with a cleared Pay of 100.00 and two pending entries, Rent 30.00 and Food 5.00 (the newest).
class StatementScreenTest : public ScreenTest {
protected:
    StatementScreenTest() {
        ledger.addRow("Pay", "", "100.00", "1", day(2), "1", "1");
        ledger.addRow("Rent", "", "30.00", "0", day(3), "1", "0");
        ledger.addRow("Food", "", "5.00", "0", day(4), "1", "0");
    }

    // Options and Reconcile Mode unless the mode is on, then "Statement…" on the toolbar: the
    // statement screen.
    StatementViewController* openStatement() {
        if (!home().reconcileMode()) {
            tap(navigation().navigationBar()->leftButton());
            tap(openSheet()->button(0));
        }
        EXPECT_TRUE(home().reconcileMode());
        tap(toolbarButton("Statement…"));
        auto* screen = dynamic_cast<StatementViewController*>(navigation().topViewController());
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The statement's date and ending balance typed in, then "Begin".
    void beginStatement(int dayOfYear, const QString& balance) {
        StatementViewController* screen = openStatement();
        ASSERT_NE(screen, nullptr);
        screen->datePicker->setDate(day(dayOfYear));
        type(balance);
        tap(navigation().navigationBar()->rightButton());
        ASSERT_EQ(navigation().topViewController(), &home());
    }
    toolkit::BarItemButton* toolbarButton(const QString& title) {
        for (toolkit::BarItemButton* button : home().toolbar->buttons())
            if (button->isVisible() && button->item()->title() == title) return button;
        ADD_FAILURE() << "no toolbar button " << title.toStdString();
        return nullptr;
    }
    HistoryCustomCell* row(int index) {
        return dynamic_cast<HistoryCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, index}));
    }
    QStringList bar() {
        return {home().clearedFigure->text(), home().statementFigure->text(), home().differenceFigure->text()};
    }
};

} // namespace

// The start shown is the last statement's end; the bar follows each tap to the cent; Finish at a
// zero difference reconciles, the rows show the lock, and Ctrl+Z takes the whole finish back.
TEST_F(StatementScreenTest, TicksMeetTheStatementAndFinishLocksTheEntriesUntilUndo) {
    launch();
    StatementViewController* screen = openStatement();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->startLabel->text(), "$0.00: no earlier statement");
    tap(navigation().navigationBar()->leftButton()); // Cancel
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_FALSE(home().statementBar->isVisible());

    beginStatement(31, "65.00");
    EXPECT_TRUE(home().statementBar->isVisible());
    EXPECT_EQ(bar(), (QStringList{"$100.00", "$65.00", "-$35.00"}));
    EXPECT_EQ(home().toolbar->buttons().back()->item()->title(), "Finish with Adjustment");

    tapRow(home().historyTableView, {0, 0}); // Food
    EXPECT_EQ(bar(), (QStringList{"$95.00", "$65.00", "-$30.00"}));
    tapRow(home().historyTableView, {0, 0}); // Rent
    EXPECT_EQ(bar(), (QStringList{"$65.00", "$65.00", "$0.00"}));
    tap(toolbarButton("Finish"));

    EXPECT_FALSE(home().reconcileMode());
    EXPECT_FALSE(home().statementBar->isVisible());
    ASSERT_EQ(home().historyTableView->numberOfRowsInSection(0), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(row(i)->isReconciled()) << i;
    EXPECT_TRUE(row(0)->lockMark->isVisible());
    EXPECT_TRUE(row(0)->accessibilityTexts().contains("reconciled"));
    ASSERT_NE(toolkit::UndoBar::current(), nullptr);
    EXPECT_EQ(toolkit::UndoBar::current()->message(), "Finish statement of Jan 31, 2026");

    // The next statement starts at this one's end.
    screen = openStatement();
    EXPECT_EQ(screen->startLabel->text(), "$65.00, the ending balance of the statement of Jan 31, 2026");
    tap(navigation().navigationBar()->leftButton());
    tap(home().toolbar->buttons().front()); // leaves reconcile mode

    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE statementID IS NOT NULL"), "0");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblStatements"), "0");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(row(i)->isReconciled()) << i;
    EXPECT_FALSE(row(0)->lockMark->isVisible());
}

// A difference left: the finish asks, then adds one cleared entry for it, locked with the rest.
TEST_F(StatementScreenTest, FinishWithAnAdjustmentAsksThenAddsTheDifferenceAsOneEntry) {
    launch();
    beginStatement(31, "101.25");
    EXPECT_EQ(bar(), (QStringList{"$100.00", "$101.25", "$1.25"}));
    tap(toolbarButton("Finish with Adjustment"));
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Finish with an Adjustment");
    EXPECT_TRUE(alert->message().contains("$1.25")) << alert->message().toStdString();
    tap(alert->button(0)); // Cancel: nothing written, the statement still under way
    EXPECT_TRUE(home().statementUnderWay());
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblStatements"), "0");

    tap(toolbarButton("Finish with Adjustment"));
    tap(openAlert()->button(1));
    EXPECT_FALSE(home().reconcileMode());
    EXPECT_EQ(ledger.rows("SELECT category, subcategory, amount, income, payee, reconcile, statementID FROM "
                          "tblTransactions WHERE subcategory='Adjustment'"),
              (std::vector<std::vector<std::string>>{
                  {"Account", "Adjustment", "1.25", "1", "Statement Jan 31, 2026", "1", "1"}}));
    EXPECT_EQ(navigationTitle(), "$66.25"); // 100.00 − 30.00 − 5.00 + 1.25
    bool adjustmentShown = false;
    for (int i = 0; i < home().historyTableView->numberOfRowsInSection(0); ++i)
        if (row(i)->nameLabel->text() == "Account  (Adjustment)") adjustmentShown = row(i)->isReconciled();
    EXPECT_TRUE(adjustmentShown);
    // The pending entries stay pending and unlocked.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE reconcile='0' AND statementID IS NULL"), "2");
}

// Edit on a reconciled entry asks first, naming the statement; Cancel keeps it as it is.
TEST_F(StatementScreenTest, EditingAReconciledEntryAsksFirstNamingTheStatement) {
    ledger.exec("INSERT INTO tblStatements (AccountID, date, balance) VALUES (1, " + std::to_string(day(31)) +
                ", 10000); UPDATE tblTransactions SET statementID = 1 WHERE category = 'Pay'");
    launch();
    tapRow(home().historyTableView, {0, 2}); // Pay, the oldest
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    ASSERT_NE(detail, nullptr);
    tap(navigation().navigationBar()->rightButton()); // Edit
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Reconciled Entry");
    EXPECT_TRUE(alert->message().contains("the statement of Jan 31, 2026")) << alert->message().toStdString();
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Cancel", "Edit"}));
    EXPECT_EQ(alert->defaultButtonIndex(), 0); // Return keeps the entry as it is
    tap(alert->button(0));
    EXPECT_FALSE(detail->isEditing());

    tap(navigation().navigationBar()->rightButton());
    tap(openAlert()->button(1));
    EXPECT_TRUE(detail->isEditing());
    tap(navigation().navigationBar()->rightButton()); // Done
    EXPECT_FALSE(detail->isEditing());

    // An entry no statement holds opens for editing at once.
    tap(navigation().navigationBar()->leftButton()); // back home
    tapRow(home().historyTableView, {0, 0});         // Food
    tap(navigation().navigationBar()->rightButton());
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_TRUE(detail->isEditing());
}

// A swipe and Delete on a reconciled entry asks the same; only "Delete" deletes.
TEST_F(StatementScreenTest, DeletingAReconciledEntryAsksFirst) {
    ledger.exec("INSERT INTO tblStatements (AccountID, date, balance) VALUES (1, " + std::to_string(day(31)) +
                ", 10000); UPDATE tblTransactions SET statementID = 1 WHERE category = 'Pay'");
    launch();
    const auto swipeAndDelete = [&](int index) {
        swipeLeft(home().historyTableView, {0, index});
        tap(home().historyTableView->cellForRowAtIndexPath({0, index})->deleteConfirmationButton());
    };
    swipeAndDelete(2);
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->message().contains("the statement of Jan 31, 2026"));
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Cancel", "Delete"}));
    tap(alert->button(0));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "3");
    EXPECT_EQ(home().historyTableView->numberOfRowsInSection(0), 3);

    swipeAndDelete(2);
    tap(openAlert()->button(1));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE category='Pay'"), "0");
    EXPECT_EQ(home().historyTableView->numberOfRowsInSection(0), 2);

    swipeAndDelete(0); // Food: no statement, no question
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "1");
}

// A balance that is no amount is refused where it was typed.
TEST_F(StatementScreenTest, AnEndingBalanceThatIsNoAmountIsRefused) {
    launch();
    ASSERT_NE(openStatement(), nullptr);
    type("12x");
    tap(navigation().navigationBar()->rightButton());
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "Invalid Amount");
    tap(alert->button(0));
    EXPECT_NE(dynamic_cast<StatementViewController*>(navigation().topViewController()), nullptr);
    EXPECT_FALSE(home().statementUnderWay());
}

// The statement in hand is of one account: choosing another ends it, and nothing is finished.
TEST_F(StatementScreenTest, ChoosingAnotherAccountEndsTheStatementUnderWay) {
    ledger.addAccount("Savings");
    launch();
    beginStatement(31, "100.00");
    ASSERT_TRUE(home().statementUnderWay());
    tap(home().accountButton);
    tapRow(dynamic_cast<AccountSwitchViewController*>(navigation().topViewController())->accounttableView,
           {0, 1}); // Savings
    ASSERT_EQ(navigation().topViewController(), &home());
    EXPECT_FALSE(home().statementUnderWay());
    EXPECT_FALSE(home().statementBar->isVisible());
    EXPECT_TRUE(home().reconcileMode());
    EXPECT_NE(toolbarButton("Statement…"), nullptr);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblStatements"), "0");
}
