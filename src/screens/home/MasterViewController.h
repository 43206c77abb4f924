#pragma once

#include "FindFiltersViewController.h"
#include "HomeCells.h"
#include "reports/Find.h"
#include "screens/entry/EntryScreens.h"
#include "toolkit/Button.h"
#include "toolkit/Question.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "toolkit/Toolbar.h"
#include "toolkit/ViewController.h"

#include <map>
#include <memory>
#include <vector>

namespace brindlet {

class AppDelegate;
class AccountCatViewController;
class AccountSwitchViewController;
class DetailViewController;
class EditingGetTransferAmountViewController;
class ExportDetailViewController;
class ImportReviewViewController;
class LoginViewController;
class RecentlyDeletedViewController;
class ReportsViewController;
class BudgetHistoryViewController;

// The home screen: the current account's history with its balance as the title, the account
// button, Earn and Spend, the menu on the back of the history, and reconcile mode. The find row
// over the history searches the whole register: while it has words or filters, the history shows
// every match (rows made only as they scroll into view) under their count and total.
class MasterViewController final : public toolkit::ViewController,
                                   public toolkit::TableViewDataSource,
                                   public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    MasterViewController(); // init
    ~MasterViewController() override;

    DetailViewController* detailViewController();
    AccountSwitchViewController* accountSwitchViewController();
    AccountCatViewController* accountCatViewController();
    // Recently Deleted, made on first use and kept.
    RecentlyDeletedViewController* recentlyDeletedViewController();
    LoginViewController* loginViewController() const { return loginViewController_.get(); }
    void clearloginViewController();
    // The export options screen, made on first use and let go of each time home reappears.
    ExportDetailViewController* exportDetailViewController();
    void cleareditingDetailViewController();
    // "Import Data": the desktop's open dialog, then the review of the chosen file, made for each
    // file and let go of when home reappears.
    void importData();
    ImportReviewViewController* importReviewViewController() const { return importReviewViewController_.get(); }
    // The spend and earn categories screens, made on first use and kept.
    SpendCatViewController* mySpendcategoryViewController();
    IncomeCatViewController* myIncomecategoryViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool dataChanged() override;

    void updateAmountInTitle();
    void updateClearedTotal();
    void toggleReconcile();
    void clearAll();
    void optionsEvent();
    void transfer();
    void flipAction();
    void spend();
    void earn();
    void showAccountSwitch();
    // Runs the find row's query again, or goes back to the history when it asks for nothing.
    void find();
    void showFindFilters();
    // Whether the history shows the find row's matches.
    bool finding() const { return found_.has_value(); }
    const std::shared_ptr<FindFilters>& findFilters() const { return findFilters_; }

    bool reconcileMode() const { return reconcileMode_; }
    bool menuShows() const;

    // ---- tables
    int numberOfSectionsInTableView(toolkit::TableView& table) override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    bool canEditRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    void commitEditingStyle(toolkit::TableView& table, toolkit::EditingStyle style, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    void alertViewClickedButtonAtIndex(int buttonIndex);
    void actionSheetClickedButtonAtIndex(int buttonIndex);

    // The views a user sees and touches.
    toolkit::TableView* historyTableView = nullptr;
    toolkit::TableView* menuTableView = nullptr;
    toolkit::View* containerView = nullptr;
    toolkit::View* instructionsView = nullptr;
    toolkit::Button* accountButton = nullptr;
    toolkit::Button* earnButton = nullptr;
    toolkit::Button* spendButton = nullptr;
    toolkit::Toolbar* toolbar = nullptr;
    toolkit::BarButtonItem* optionsButton = nullptr;
    toolkit::BarButtonItem* flipButton = nullptr;
    toolkit::BarButtonItem* doneButton = nullptr;
    toolkit::BarButtonItem* clearedTotalItem = nullptr;
    toolkit::View* findRow = nullptr;
    toolkit::TextField* findField = nullptr;
    toolkit::Button* filtersButton = nullptr;
    toolkit::Label* foundLabel = nullptr; // the count and total of the matches
    std::vector<std::shared_ptr<MainMenuItems>> mainMenuItems;

private:
    AppDelegate& app() const;
    void openMenuRow(int section);
    // The account, the history, the menu and the balance as the application object has them now.
    void refresh();
    const RecordList<Transaction>& historySource() const;
    // The history's frame: under the find row (and the matches' count), above the reconcile toolbar.
    void layoutHistory();
    // The record of a match, read when its row first shows.
    std::shared_ptr<Transaction> foundTransaction(int row);
    void showDetail(const std::shared_ptr<Transaction>& transaction);

    bool reconcileMode_ = false;
    bool appeared_ = false;
    std::unique_ptr<DetailViewController> detailViewController_;
    std::unique_ptr<AccountSwitchViewController> accountSwitchViewController_;
    std::unique_ptr<AccountCatViewController> accountCatViewController_;
    std::unique_ptr<EditingGetTransferAmountViewController> transferAmountViewController_;
    std::unique_ptr<LoginViewController> loginViewController_;
    std::unique_ptr<ExportDetailViewController> exportDetailViewController_;
    std::unique_ptr<SpendCatViewController> mySpendcategoryViewController_;
    std::unique_ptr<IncomeCatViewController> myIncomecategoryViewController_;
    std::unique_ptr<RecentlyDeletedViewController> recentlyDeletedViewController_;
    std::unique_ptr<ImportReviewViewController> importReviewViewController_;
    std::shared_ptr<FindFilters> findFilters_ = std::make_shared<FindFilters>();
    std::unique_ptr<FindFiltersViewController> findFiltersViewController_;
    std::unique_ptr<ReportsViewController> reportsViewController_;
    std::unique_ptr<BudgetHistoryViewController> budgetHistoryViewController_;
    std::optional<reports::FindResult> found_;
    std::map<int, std::shared_ptr<Transaction>> foundRows_;
};

} // namespace brindlet
