#include "screens/ScreenTest.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "screens/home/LoginViewController.h"
#include "toolkit/Button.h"
#include "toolkit/FocusRing.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

// While an alert or a sheet shows, it has the keyboard and the pointer to itself.
class QuestionsTest : public ScreenTest {
protected:
    std::string pending() { return ledger.scalar("SELECT count(*) FROM tblTransactions WHERE reconcile='0'"); }
    // Reconcile mode with the keyboard on the history's first row, so a stray Return would clear it.
    void reconcileWithTheKeyboardOnARow() {
        for (int i = 0; i < 3; ++i) ledger.addRow("Food", "", "5.00", "0", day(1 + i), "1", "0");
        launch();
        home().toggleReconcile();
        settle();
        home().historyTableView->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(home().historyTableView->focusRing()->isVisible());
    }
    void openClearAll() {
        tap(home().toolbar->buttons().back());
        ASSERT_NE(openAlert(), nullptr);
    }
    void wheelOver(QWidget* widget) {
        const QPointF at = QRectF(widget->rect()).center();
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -480), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        settle();
    }
};

TEST_F(QuestionsTest, ReturnAndEscapeOnClearAllAnswerCancelAndClearNothing) {
    reconcileWithTheKeyboardOnARow();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        openClearAll();
        toolkit::AlertView* alert = openAlert();
        EXPECT_TRUE(alert->isDestructive());
        EXPECT_EQ(alert->defaultButtonIndex(), 0); // Cancel, for a question that clears data
        EXPECT_EQ(alert->keyboardButtonIndex(), 0);
        pressKey(key);
        EXPECT_EQ(openAlert(), nullptr) << key;
        EXPECT_EQ(pending(), "3") << key;
        EXPECT_TRUE(home().reconcileMode()) << key;
        EXPECT_EQ(app().transactionsPending().size(), 3u) << key;
    }
    // The keyboard goes back to the row it was on.
    EXPECT_EQ(focusedControl(), home().historyTableView);

    // Moved to OK with an arrow, Return clears them all.
    openClearAll();
    pressKey(Qt::Key_Right);
    EXPECT_EQ(openAlert()->keyboardButtonIndex(), 1);
    EXPECT_TRUE(openAlert()->button(1)->hasFocus());
    pressKey(Qt::Key_Return);
    EXPECT_EQ(pending(), "0");
    EXPECT_FALSE(home().reconcileMode());
}

TEST_F(QuestionsTest, ArrowsAndTabMoveBetweenTheButtonsAndWrapAround) {
    reconcileWithTheKeyboardOnARow();
    openClearAll();
    toolkit::AlertView* alert = openAlert();
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Tab, 1},  {Qt::Key_Tab, 0}, {Qt::Key_Left, 1},
                                             {Qt::Key_Down, 0}, {Qt::Key_Up, 1},  {Qt::Key_Backtab, 0}};
    for (const auto& [key, index] : steps) {
        pressKey(key);
        EXPECT_EQ(alert->keyboardButtonIndex(), index) << key;
    }
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(pending(), "3");
}

TEST_F(QuestionsTest, NoClickOrWheelReachesTheScreenBeneath) {
    for (int i = 0; i < 30; ++i) ledger.addRow("Food" + std::to_string(i), "", "5.00", "0", day(1) + i, "1", "0");
    launch();
    home().clearAll(); // the question, outside reconcile mode: answering it does nothing
    ASSERT_NE(openAlert(), nullptr);
    toolkit::TableView* history = home().historyTableView;
    QTest::mouseClick(history->widget(), Qt::LeftButton, {}, history->rectForRowAtIndexPath({0, 0}).center());
    settle();
    EXPECT_EQ(navigation().topViewController(), &home()); // no detail opened
    QTest::mouseClick(home().spendButton, Qt::LeftButton);
    wheelOver(history->viewport());
    EXPECT_EQ(history->verticalScrollBar()->value(), 0);
    EXPECT_NE(openAlert(), nullptr);
    pressKey(Qt::Key_Escape);
    wheelOver(history->viewport());
    EXPECT_GT(history->verticalScrollBar()->value(), 0); // and once it is gone, they do
}

TEST_F(QuestionsTest, TheInvalidAmountAlertTakesTheKeysFromTheFieldBehindIt) {
    ledger.addRow("Food", "", "4.00", "0", day(3));
    launch();
    tapRow(home().historyTableView, {0, 0});
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    tap(navigation().navigationBar()->rightButton()); // Edit
    tapRow(detail->tableView, {2, 0});
    auto* editor = dynamic_cast<EditingViewController*>(navigation().topViewController());
    ASSERT_NE(editor, nullptr);
    editor->textField->clear();
    type("abc");
    pressKey(Qt::Key_Return); // saves, and the amount is refused
    ASSERT_EQ(toolkit::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(openAlert()->message(), "Invalid Amount");
    type("xyz");
    EXPECT_EQ(editor->textField->text(), "abc");
    pressKey(Qt::Key_Return); // closes the alert, and saves nothing again
    EXPECT_TRUE(toolkit::AlertView::visibleAlerts().empty());
    EXPECT_EQ(navigation().topViewController(), editor);
    EXPECT_EQ(focusedControl(), editor->textField); // typing goes on where it was

    pressKey(Qt::Key_Return);
    ASSERT_NE(openAlert(), nullptr);
    pressKey(Qt::Key_Escape); // the alert's OK, not the editor's Cancel
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(navigation().topViewController(), editor);
    EXPECT_EQ(ledger.scalar("SELECT amount FROM tblTransactions"), "4.00");
}

TEST_F(QuestionsTest, DigitsTypedBehindTheUrlAlertNeverReachThePinField) {
    app().savePIN("2468");
    launch();
    LoginViewController* pin = window->loginViewController();
    ASSERT_NE(pin, nullptr);
    app().applicationHandleOpenURL("brindlet://import");
    ASSERT_NE(openAlert(), nullptr);
    type("2468");
    QTest::keyClicks(pin->textPassword1, "2468"); // even sent straight to the field
    EXPECT_EQ(pin->textPassword1->text(), "");
    QTest::mouseClick(pin->textPassword1, Qt::LeftButton);
    EXPECT_EQ(navigation().visibleViewController(), pin);
    pressKey(Qt::Key_Return); // its one button
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(navigation().visibleViewController(), pin);
    type("2468");
    EXPECT_EQ(pin->textPassword1->text(), "2468");
    EXPECT_TRUE(waitUntil([&] { return navigation().visibleViewController() == &home(); }));
}

TEST_F(QuestionsTest, TheOptionsSheetAnswersCancelToEscapeAndReturnAndTheChosenActionOtherwise) {
    launch();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        tap(navigation().navigationBar()->leftButton());
        toolkit::ActionSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->cancelButtonIndex(), 2);
        EXPECT_EQ(sheet->defaultButtonIndex(), 2);
        pressKey(key);
        EXPECT_EQ(openSheet(), nullptr) << key;
        EXPECT_FALSE(home().reconcileMode()) << key;
        EXPECT_EQ(navigation().topViewController(), &home()) << key;
    }
    tap(navigation().navigationBar()->leftButton());
    pressKey(Qt::Key_Down); // from Cancel round to "Reconcile Mode"
    EXPECT_EQ(openSheet()->keyboardButtonIndex(), 0);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(home().reconcileMode());
}

TEST_F(QuestionsTest, TheDefaultButtonIsDrawnAsSuch) {
    launch();
    // The lightness of a button's left edge, half way down: white on the default button.
    auto edge = [](toolkit::Button* button) {
        const QImage face = button->grab().toImage();
        return face.pixelColor(0, face.height() / 2).lightness();
    };
    auto* plain = new toolkit::AlertView("Title", "Message", "Cancel", {"OK"});
    plain->show();
    settle();
    EXPECT_EQ(plain->defaultButtonIndex(), 1);
    EXPECT_LT(edge(plain->button(0)), 80); // not the default, not focused: a dark edge
    pressKey(Qt::Key_Left);                // the keyboard leaves OK
    EXPECT_GT(edge(plain->button(1)), 240);
    pressKey(Qt::Key_Escape);

    // Clear All asks before it clears: its default is Cancel.
    home().toggleReconcile();
    home().clearAll();
    pressKey(Qt::Key_Right);
    EXPECT_GT(edge(openAlert()->button(0)), 240);
    pressKey(Qt::Key_Escape);

    // A sheet's default is its cancel button.
    tap(navigation().navigationBar()->leftButton());
    pressKey(Qt::Key_Down);
    EXPECT_GT(edge(openSheet()->button(2)), 240);
    EXPECT_LT(edge(openSheet()->button(1)), 160);
    pressKey(Qt::Key_Escape);
}
