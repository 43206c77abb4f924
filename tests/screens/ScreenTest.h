#pragma once

#include "app/ApplicationWindow.h"
#include "support/TestLedger.h"
#include "toolkit/Alerts.h"
#include "toolkit/TableView.h"

#include <gtest/gtest.h>

#include <memory>

namespace brindlet::test {

// The real application on a temporary ledger: the window, the navigation stack and the home
// screen, driven as a user drives them.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest();
    ~ScreenTest() override;

    // Starts (again) with a new window, so the screens show what the file holds now.
    void launch();

    AppDelegate& app() { return ledger.app(); }
    MasterViewController& home() { return window->home(); }
    toolkit::NavigationController& navigation() { return window->navigationController(); }
    QString navigationTitle() { return navigation().navigationBar()->titleText(); }

    // Taps, swipes and looks, as a finger and an eye would.
    static void tap(QWidget* widget);
    static void tapRow(toolkit::TableView* table, toolkit::IndexPath path);
    static void swipeLeft(toolkit::TableView* table, toolkit::IndexPath path);
    static int visibleRowCount(toolkit::TableView* table);
    static toolkit::AlertView* openAlert();
    static toolkit::ActionSheet* openSheet();
    // Processes pending events, deferred deletions included.
    static void settle();

    TestLedger ledger;
    std::unique_ptr<ApplicationWindow> window;
};

} // namespace brindlet::test
