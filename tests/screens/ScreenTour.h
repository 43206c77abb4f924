#pragma once

#include "screens/ScreenTest.h"
#include "screens/accounts/AccountCatViewController.h"
#include "screens/export/ExportDetailViewController.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "screens/home/LoginViewController.h"
#include "toolkit/TextField.h"
#include "toolkit/Toolbar.h"
#include "toolkit/UndoBar.h"

namespace brindlet::test {

// The main screens and questions, each opened from a new start as a user opens it.
class ScreenTour : public ScreenTest {
public:
    template <class Screen> Screen* top() { return dynamic_cast<Screen*>(navigation().topViewController()); }
    void tapLeft() { tap(navigation().navigationBar()->leftButton()); }
    void tapRight() { tap(navigation().navigationBar()->rightButton()); }

    void openHome() {}
    void openHistorySwipe() { swipeLeft(home().historyTableView, {0, 0}); }
    void openOptions() { tapLeft(); }
    void openReconcile() {
        tapLeft();
        tap(openSheet()->button(0));
    }
    void openClearAll() {
        openReconcile();
        tap(home().toolbar->buttons().back());
    }
    void openMenu() {
        if (!home().menuShows()) tap(navigation().navigationBar()->rightView());
    }
    void openBudgetStart() {
        openMenu();
        tapRow(home().menuTableView, {1, 0});
    }
    void openPinWithoutPin() {
        openMenu();
        tapRow(home().menuTableView, {3, 0});
        tap(top<LoginViewController>()->switchCtl);
        tapRight(); // Save with nothing typed
    }
    void openDetailEditing() {
        tapRow(home().historyTableView, {0, 0});
        tapRight(); // Edit
    }
    void openInvalidAmount() {
        openDetailEditing();
        tapRow(top<DetailViewController>()->tableView, {2, 0});
        top<EditingViewController>()->textField->setText("zwölf");
        tapRight(); // Save
    }
    void openSwitcher() { tap(home().accountButton); }
    void openAccountsSwipe() {
        openMenu();
        tapRow(home().menuTableView, {0, 0});
        swipeLeft(top<AccountCatViewController>()->accounttableView, {0, 0});
    }
    void openTransfer() {
        tapLeft();
        tap(openSheet()->button(1));
    }
    void openSpend() { tap(home().spendButton); }
    void openEarn() { tap(home().earnButton); }
    void openExport() {
        openMenu();
        tapRow(home().menuTableView, {2, 0});
    }
    void openExportFormats() {
        openExport();
        tap(top<ExportDetailViewController>()->exportButton);
    }
    void openPin() {
        openMenu();
        tapRow(home().menuTableView, {3, 0});
    }
    void openDetail() { tapRow(home().historyTableView, {0, 0}); }
    // The first row of the spend or earn categories: its subcategories, or the amount when it has none.
    void openFirstSpendCategory() {
        openSpend();
        tapRow(topTable(), {0, 0});
    }
    void openFirstEarnCategory() {
        openEarn();
        tapRow(topTable(), {0, 0});
    }
    // The amount, under the first subcategory.
    void openSpendAmount() {
        openFirstSpendCategory();
        tapRow(topTable(), {0, 0});
    }
    // An entry of its own, "Gifts" of $5.00, swiped away, and the Undo bar that offers it back. It
    // is dated before every other, so the screens after it show theirs as before.
    void openDeletedEntry() {
        app().setTempCreateDate(1.0);
        app().addTransaction(SpendSubCategory("Gifts", ""), "5.00", "Stall", "", "");
        app().loadTransactions();
        home().dataChanged();
        const toolkit::IndexPath last{0, home().historyTableView->numberOfRowsInSection(0) - 1};
        swipeLeft(home().historyTableView, last);
        tap(home().historyTableView->cellForRowAtIndexPath(last)->deleteConfirmationButton());
    }
    // The same taken back in the bar, which then offers Redo.
    void openUndone() {
        openDeletedEntry();
        tap(toolkit::UndoBar::current()->button());
    }
    // Recently Deleted, with that entry swiped away.
    void openRecentlyDeleted() {
        openDeletedEntry();
        openMenu();
        tapRow(home().menuTableView, {4, 0});
    }
    // The list of the screen on top.
    toolkit::TableView* topTable() {
        return navigation().topViewController()->view()->findChild<toolkit::TableView*>();
    }
};

} // namespace brindlet::test
