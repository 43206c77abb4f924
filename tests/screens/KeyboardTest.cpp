/*
 * Drives the screens by keyboard alone where it can, and checks where the focus is, whether it
 * shows, and what Return, Space and Escape do there. Tests fill the ledger or save a PIN first,
 * then launch, then press keys; results are read from the navigation stack, the widgets and the
 * database. tabTo() moves the focus as a user would, and showsFocus() judges by what is drawn.
 */
#include "screens/ScreenTest.h"
#include "screens/home/AccountSwitchViewController.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "screens/home/LoginViewController.h"
#include "toolkit/FocusRing.h"

#include <QScrollBar>
#include <QTest>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

class KeyboardTest : public ScreenTest {
protected:
    // Tab until the control has the keyboard, as a user would; false when it never does.
    bool tabTo(QWidget* control) {
        // The focus is checked before the first press, so a control that already has it needs no
        // Tab. Twelve presses are the limit, which ends the loop for a control out of reach.
        for (int i = 0; i < 12 && focusedControl() != control; ++i) pressKey(Qt::Key_Tab);
        return focusedControl() == control;
    }
    // Whether the control shows that it has the keyboard: a table its ring, others a ring of
    // the focus colour in their own drawing.
    static bool showsFocus(QWidget* control) {
        if (auto* table = dynamic_cast<toolkit::TableView*>(control)) return table->focusRing()->isVisible();
        const QImage face = control->grab().toImage();
        const QColor ring = toolkit::focusRingColor();
        int count = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QColor c = face.pixelColor(x, y);
                // A channel may differ by up to 39, so edge pixels blended with the background
                // still count as ring colour.
                if (std::abs(c.red() - ring.red()) < 40 && std::abs(c.green() - ring.green()) < 40 &&
                    std::abs(c.blue() - ring.blue()) < 40)
                    ++count;
            }
        // At least 21 matching pixels are needed, so a few stray ones of a similar colour do not
        // pass for a ring.
        return count > 20;
    }
};

// "Pay" is a day newer and stands in row 0, so one press of Down takes the ring to "Food" in row
// 1, and Return must open that entry.
TEST_F(KeyboardTest, ReturnOnTheHomeScreenOpensNothingUntilARowShowsTheKeyboard) {
    ledger.addRow("Food", "", "5.00", "0", day(1));
    ledger.addRow("Pay", "", "9.00", "1", day(2));
    launch();
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(navigation().topViewController(), &home());

    ASSERT_TRUE(tabTo(home().historyTableView));
    EXPECT_EQ(home().historyTableView->focusedRow(), (IndexPath{0, 0}));
    EXPECT_TRUE(showsFocus(home().historyTableView));
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->transaction()->category(), "Food"); // the row the ring was on
    pressKey(Qt::Key_Escape);                             // Back
    EXPECT_EQ(navigation().topViewController(), &home());
}

TEST_F(KeyboardTest, EveryControlTheKeyboardReachesShowsIt) {
    ledger.addRow("Food", "", "5.00", "0", day(1));
    launch();
    int reached = 0;
    for (int i = 0; i < 8; ++i) {
        pressKey(Qt::Key_Tab);
        QWidget* control = focusedControl();
        // A null control ends the test here, because showsFocus() would use the pointer.
        ASSERT_NE(control, nullptr) << i;
        EXPECT_TRUE(showsFocus(control)) << control->objectName().toStdString();
        ++reached;
    }
    EXPECT_EQ(reached, 8);
}

TEST_F(KeyboardTest, SpaceTapsTheFocusedRowAndReconcilingNeedsARowInView) {
    // The added i makes each row newer than the one before, so Food19 is on top. The last argument
    // leaves them unreconciled, and twenty rows are enough to scroll.
    for (int i = 0; i < 20; ++i) ledger.addRow("Food" + std::to_string(i), "", "1.00", "0", day(1) + i, "1", "0");
    launch();
    home().toggleReconcile();
    settle();
    toolkit::TableView* history = home().historyTableView;
    ASSERT_TRUE(tabTo(history));
    pressKey(Qt::Key_Space); // clears the newest, the row under the ring
    EXPECT_EQ(ledger.scalar("SELECT reconcile FROM tblTransactions WHERE category='Food19'"), "1");
    // One of twenty is cleared, so 19 are pending.
    EXPECT_EQ(app().transactionsPending().size(), 19u);

    // The ring's row scrolled out of view: Return only brings it back.
    history->verticalScrollBar()->setValue(history->verticalScrollBar()->maximum());
    settle();
    // The count stays at 1 after this press and rises to 2 only with the next, so a row the user
    // cannot see is never cleared.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE reconcile='1'"), "1");
    EXPECT_TRUE(history->focusRing()->isVisible());
    EXPECT_EQ(history->verticalScrollBar()->value(), 0);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE reconcile='1'"), "2");
}

TEST_F(KeyboardTest, EscapeIsTheScreensCancelWhereItHasOneElseBack) {
    ledger.addRow("Food", "", "4.00", "0", day(3));
    launch();
    tapRow(home().historyTableView, {0, 0});
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    ASSERT_NE(detail, nullptr);
    // Edit mode has neither a back item nor a cancel of its own, so Escape must leave the screen
    // where it is.
    tap(navigation().navigationBar()->rightButton()); // Edit: no back item now
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(navigation().topViewController(), detail);

    tapRow(detail->tableView, {4, 0});
    auto* editor = dynamic_cast<EditingViewController*>(navigation().topViewController());
    ASSERT_NE(editor, nullptr);
    type("Somebody");
    pressKey(Qt::Key_Escape); // the editor's Cancel
    EXPECT_EQ(navigation().topViewController(), detail);
    EXPECT_EQ(detail->tableView->cellForRowAtIndexPath({4, 0})->textLabel()->text(), "");
    // Leaving edit mode brings the back item back, and Escape works again.
    tap(navigation().navigationBar()->rightButton()); // Done
    pressKey(Qt::Key_Escape);                         // Back
    EXPECT_EQ(navigation().topViewController(), &home());
    // The cancelled "Somebody" must not reach the database through Done either.
    EXPECT_EQ(ledger.scalar("SELECT PAYEE FROM tblTransactions"), "");

    tap(home().accountButton);
    ASSERT_NE(dynamic_cast<AccountSwitchViewController*>(navigation().topViewController()), nullptr);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(navigation().topViewController(), &home());
    pressKey(Qt::Key_Escape); // at the root it does nothing
    EXPECT_EQ(navigation().topViewController(), &home());
}

TEST_F(KeyboardTest, ReturnAndEscapeOnTheLockedPinScreenDoNothing) {
    // The PIN is saved before the launch, so the app starts locked.
    app().savePIN("2468");
    launch();
    LoginViewController* pin = window->loginViewController();
    ASSERT_NE(pin, nullptr);
    // The field is empty, so a key that tried to submit it could raise an alert or move the focus;
    // neither may happen.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        pressKey(key);
        EXPECT_EQ(navigation().visibleViewController(), pin) << key;
        EXPECT_EQ(openAlert(), nullptr);
        EXPECT_EQ(focusedControl(), pin->textPassword1);
    }
    // The stack still holds one controller, so no key pushed a screen behind the PIN screen.
    EXPECT_EQ(navigation().viewControllers().size(), 1u);
}
