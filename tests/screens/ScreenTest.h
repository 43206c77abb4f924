#pragma once

#include "app/ApplicationWindow.h"
#include "support/TestLedger.h"
#include "toolkit/Question.h"
#include "toolkit/TableView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace brindlet::test {

// The real application on a temporary ledger: the window, the navigation stack and the home
// screen, driven as a user drives them.
class ScreenTest : public ::testing::Test {
public:
    // Processes pending events, deferred deletions included.
    static void settle();
    // Processes events until the condition holds (a PIN check answers from another thread).
    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000);

protected:
    ScreenTest();
    ~ScreenTest() override;

    // Starts (again) with a new window, so the screens show what the file holds now.
    void launch();

    AppDelegate& app() { return ledger.app(); }
    MasterViewController& home() { return window->home(); }
    toolkit::NavigationController& navigation() { return window->navigationController(); }
    QString navigationTitle() { return navigation().navigationBar()->titleText(); }

    // Keys as the keyboard sends them: to the window, which gives them to whatever has the focus.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    // The control inside the phone that has the keyboard, if any.
    QWidget* focusedControl() const;

    // Taps, swipes and looks, as a finger and an eye would.
    static void tap(QWidget* widget);
    static void tapRow(toolkit::TableView* table, toolkit::IndexPath path);
    static void swipeLeft(toolkit::TableView* table, toolkit::IndexPath path);
    static int visibleRowCount(toolkit::TableView* table);
    // The column where a blinking caret stands in a widget, found by looking at it through more
    // than one blink; none when nothing in it blinks.
    static std::optional<int> caretColumn(QWidget* widget);
    static toolkit::AlertView* openAlert();
    static toolkit::ActionSheet* openSheet();

    TestLedger ledger;
    std::unique_ptr<ApplicationWindow> window;
};

} // namespace brindlet::test
