#pragma once

#include "HomeCells.h"
#include "core/AppDelegate.h"
#include "screens/entry/EntryScreens.h"
#include "toolkit/Button.h"
#include "toolkit/Question.h"
#include "toolkit/TableView.h"
#include "toolkit/Toolbar.h"
#include "toolkit/ViewController.h"

#include <memory>
#include <vector>

namespace brindlet {

class AccountCatViewController;
class AccountSwitchViewController;
class DetailViewController;
class EditingGetTransferAmountViewController;
class ExportDetailViewController;
class LoginViewController;
class RecentlyDeletedViewController;
class ScheduledViewController;

// The home screen: the current account's history with its balance as the title, the account
// button, Earn and Spend, the menu on the back of the history, and reconcile mode.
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
    // The Scheduled screen, made on first use and kept.
    ScheduledViewController* scheduledViewController();
    LoginViewController* loginViewController() const { return loginViewController_.get(); }
    void clearloginViewController();
    // The export options screen, made on first use and let go of each time home reappears.
    ExportDetailViewController* exportDetailViewController();
    void cleareditingDetailViewController();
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
    std::vector<std::shared_ptr<MainMenuItems>> mainMenuItems;

private:
    AppDelegate& app() const;
    void openMenuRow(int section);
    // The account, the history, the menu and the balance as the application object has them now.
    void refresh();
    const RecordList<Transaction>& historySource() const;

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
    std::unique_ptr<ScheduledViewController> scheduledViewController_;
};

} // namespace brindlet
