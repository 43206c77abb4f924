/*
 * Drives a message bar with an optional action button over a window whose text field holds the
 * keyboard, and checks how key events map to undo and redo. The fixture types 12.5 into the field
 * first, so a test can tell whether the bar took the focus. Tests show a bar, let pending events
 * run through settle(), then look it up with UndoBar::current(), which outlives a single test and
 * is therefore cleared when the fixture ends.
 */
#include "toolkit/Button.h"
#include "toolkit/TextField.h"
#include "toolkit/UndoBar.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace brindlet::toolkit;

namespace {

// A window whose one screen is a text field being typed in.
class UndoBarTest : public ::testing::Test {
protected:
    UndoBarTest() {
        auto* root = new View(QRect(0, 0, kScreenWidth, kApplicationHeight), nullptr);
        field = new TextField(QRect(20, 40, 280, 31), root);
        window.setRootView(root);
        window.show();
        QApplication::setActiveWindow(&window);
        field->becomeFirstResponder();
        QTest::keyClicks(field, "12.5");
        settle();
    }
    // Runs before the members are destroyed, so a bar still up goes while its window exists.
    ~UndoBarTest() override { UndoBar::dismissCurrent(); }

    static void settle() {
        // Outside a running event loop processEvents() leaves objects passed to deleteLater()
        // alive, so their deletion is requested explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void press(Qt::Key key) {
        QTest::keyClick(&window, key);
        settle();
    }
    QWidget* focused() const { return window.phone()->focusWidget(); }

    Window window;
    TextField* field = nullptr;
};

} // namespace

TEST_F(UndoBarTest, ShowsAtTheBottomWithoutTakingTheKeyboard) {
    int undone = 0;
    UndoBar* bar = UndoBar::show("Delete entry Rent", "Undo", [&] { ++undone; });
    settle();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->message(), "Delete entry Rent");
    EXPECT_EQ(bar->parentWidget(), window.applicationArea());
    // QRect::bottom() is the last row inside, top + height - 1, hence the added one.
    EXPECT_EQ(bar->geometry().bottom() + 1, kApplicationHeight - UndoBar::kBottomMargin);
    EXPECT_EQ(focused(), field);
    QTest::keyClicks(field, "0");
    EXPECT_EQ(field->text(), "12.50");
    EXPECT_EQ(undone, 0);
}

// Tab reaches the button, Space taps it: the action runs once and the bar goes.
TEST_F(UndoBarTest, TabReachesItsButtonAndSpaceTapsIt) {
    int undone = 0;
    UndoBar::show("Delete entry Rent", "Undo", [&] { ++undone; });
    settle();
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), UndoBar::current()->button());
    press(Qt::Key_Space);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(UndoBar::current(), nullptr);
}

TEST_F(UndoBarTest, GoesWhenItsTimeIsUpButNotWhileItsButtonHasTheKeyboard) {
    UndoBar::show("Delete entry Rent", "Undo", [] {}, 40);
    QTest::qWait(120);
    settle();
    EXPECT_EQ(UndoBar::current(), nullptr);

    UndoBar::show("Delete entry Rent", "Undo", [] {}, 40);
    press(Qt::Key_Tab);
    // Three times the bar's 40 ms: it outlasts its time while the button has the focus, and goes
    // once the field has it back.
    QTest::qWait(120);
    settle();
    ASSERT_NE(UndoBar::current(), nullptr);
    field->becomeFirstResponder();
    QTest::qWait(120);
    settle();
    EXPECT_EQ(UndoBar::current(), nullptr);
}

TEST_F(UndoBarTest, ANewBarTakesThePlaceOfTheOneShowingAndAMessageMayStandAlone) {
    UndoBar* first = UndoBar::show("Delete entry Rent", "Undo", [] {});
    // A QPointer turns null when its object is deleted, which separates the two stages: hidden at
    // once, deleted in settle().
    const QPointer<UndoBar> kept(first);
    UndoBar* second = UndoBar::show("Nothing to undo");
    EXPECT_EQ(UndoBar::current(), second);
    EXPECT_EQ(second->button(), nullptr);
    int showing = 0;
    // The replaced bar may still be a child until settle(), so visible bars are counted, not
    // existing ones.
    for (QWidget* child : window.applicationArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<UndoBar*>(child) && child->isVisible()) ++showing;
    EXPECT_EQ(showing, 1);
    EXPECT_FALSE(kept->isVisible());
    settle();
    EXPECT_TRUE(kept.isNull());
}

TEST(HistoryKeys, ControlZUndoesAndControlShiftZOrControlYRedo) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        HistoryKey meaning;
    };
    const Case cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, HistoryKey::Undo},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, HistoryKey::Redo},
        {Qt::Key_Y, Qt::ControlModifier, HistoryKey::Redo},
        {Qt::Key_Z, Qt::NoModifier, HistoryKey::None},
        {Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier, HistoryKey::None},
        {Qt::Key_X, Qt::ControlModifier, HistoryKey::None},
    };
    // An added Alt makes Ctrl+Y mean nothing, so it is not enough that Ctrl is among the
    // modifiers.
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(historyKeyOf(event), c.meaning) << c.key << " " << c.modifiers;
    }
}
