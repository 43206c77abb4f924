#pragma once

#include "FindFiltersViewController.h"
#include "HomeCells.h"
#include "core/AppDelegate.h"
#include "reports/Find.h"
#include "screens/entry/EntryScreens.h"
#include "toolkit/Button.h"
#include "toolkit/Question.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "toolkit/Toolbar.h"
#include "toolkit/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace brindlet {

class AccountCatViewController;
class AccountSwitchViewController;
class BudgetHistoryViewController;
class DetailViewController;
class EditingGetTransferAmountViewController;
class ExportDetailViewController;
class ImportReviewViewController;
class LoginViewController;
class RecentlyDeletedViewController;
class ConflictsViewController;
class ReportsViewController;
class ScheduledViewController;
class StatementViewController;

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
    // Changed on Another Device, made on first use and kept; the menu's last row while values
    // a sync settled wait to be looked at.
    ConflictsViewController* conflictsViewController();
    // The Scheduled screen, made on first use and kept.
    ScheduledViewController* scheduledViewController();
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
    // Reconciling against a statement: its date and ending balance from the statement screen, the
    // bar of cleared balance, statement balance and difference, and Finish (with an adjustment for
    // a difference) as one action, after which reconcile mode ends.
    void againstStatement();
    void beginStatement(double date, int64_t balanceCents);
    void finishStatement();
    bool statementUnderWay() const { return statement_.has_value(); }
    StatementViewController* statementViewController();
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

    QString titleForHeaderInSection(toolkit::TableView& table, int section) override;

    void alertViewClickedButtonAtIndex(int buttonIndex);
    // The Due section's choices for one reminder: Enter, Skip, or Edit (entered, then opened in
    // the detail screen to change).
    void answerReminder(int row);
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
    toolkit::BarButtonItem* statementItem = nullptr; // "Statement…"
    toolkit::BarButtonItem* clearAllItem = nullptr;
    toolkit::BarButtonItem* finishItem = nullptr; // "Finish", or "Finish with Adjustment"
    // Above the toolbar while a statement is under way: each figure's caption and value.
    toolkit::View* statementBar = nullptr;
    toolkit::Label* clearedFigure = nullptr;
    toolkit::Label* statementFigure = nullptr;
    toolkit::Label* differenceFigure = nullptr;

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
    // The toolbar's items for reconcile mode with or without a statement.
    void showToolbarItems();
    void updateStatementBar();
    // Shows or hides the statement bar, the history giving it room or taking it back.
    void showStatementBar(bool shows);
    // Deletes the entry of the history, after asking when it is reconciled with a statement.
    void deleteEntry(const std::shared_ptr<Transaction>& transaction);

    // Ends the statement under way, if any: the bar goes and the toolbar offers "Statement…" again.
    void endStatement();

    struct StatementUnderWay {
        std::string accountID; // the statement is of this account only
        double date;
        int64_t balanceCents;
    };

    // The parts of the history from the top: reminders due, what is still to come with the
    // month's projected balance, and the entries; only the entries while reconciling.
    enum class HistoryPart { Due, Upcoming, Entries };
    HistoryPart partOf(int section) const;
    void loadScheduled();
    void openDetail(const std::shared_ptr<Transaction>& transaction, bool editing);

    std::vector<HistoryPart> parts_{HistoryPart::Entries};
    std::vector<AppDelegate::DueReminder> due_;
    std::vector<schedule::Upcoming> upcoming_;
    std::vector<schedule::Schedule> schedules_; // what upcoming_ points into
    int64_t monthEndCents_ = 0;

    // The history's frame: under the find row (and the matches' count), above the reconcile toolbar.
    void layoutHistory();
    // The record of a match, read when its row first shows.
    std::shared_ptr<Transaction> foundTransaction(int row);

    bool reconcileMode_ = false;
    bool appeared_ = false;
    std::optional<StatementUnderWay> statement_;
    std::set<int64_t> reconciledEntries_; // the history's entries a statement holds, read with the history
    toolkit::BarButtonItem* flexibleSpace_ = nullptr;
    std::unique_ptr<StatementViewController> statementViewController_;
    std::unique_ptr<DetailViewController> detailViewController_;
    std::unique_ptr<AccountSwitchViewController> accountSwitchViewController_;
    std::unique_ptr<AccountCatViewController> accountCatViewController_;
    std::unique_ptr<EditingGetTransferAmountViewController> transferAmountViewController_;
    std::unique_ptr<LoginViewController> loginViewController_;
    std::unique_ptr<ExportDetailViewController> exportDetailViewController_;
    std::unique_ptr<SpendCatViewController> mySpendcategoryViewController_;
    std::unique_ptr<IncomeCatViewController> myIncomecategoryViewController_;
    std::unique_ptr<RecentlyDeletedViewController> recentlyDeletedViewController_;
    std::unique_ptr<ConflictsViewController> conflictsViewController_;
    // The menu row of Changed on Another Device comes after the fixed rows, while it is shown.
    int conflictsMenuSection() const { return static_cast<int>(mainMenuItems.size()); }
    bool conflictsWait_ = false;
    std::unique_ptr<ImportReviewViewController> importReviewViewController_;

    std::unique_ptr<ScheduledViewController> scheduledViewController_;

    std::shared_ptr<FindFilters> findFilters_ = std::make_shared<FindFilters>();
    std::unique_ptr<FindFiltersViewController> findFiltersViewController_;
    std::unique_ptr<ReportsViewController> reportsViewController_;
    std::unique_ptr<BudgetHistoryViewController> budgetHistoryViewController_;
    std::optional<reports::FindResult> found_;
    std::map<int, std::shared_ptr<Transaction>> foundRows_;
};

} // namespace brindlet
