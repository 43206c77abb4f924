#include "MasterViewController.h"

#include "AccountSwitchViewController.h"
#include "DetailViewController.h"
#include "LoginViewController.h"
#include "RecentlyDeletedViewController.h"
#include "SharedEditor.h"
#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "screens/accounts/AccountCatViewController.h"
#include "screens/accounts/EditingGetTransferAmountViewController.h"
#include "screens/entry/EntryScreens.h"
#include "screens/export/ExportCustomCell.h"
#include "screens/export/ExportDetailViewController.h"
#include "screens/reports/BudgetHistoryViewController.h"
#include "screens/reports/ReportsViewController.h"
#include "screens/import/ImportReviewViewController.h"
#include "toolkit/Geometry.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/Transitions.h"
#include "toolkit/Window.h"

#include <QPointer>

#include <QDateTime>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kHistoryDetailedCell = "HistoryDetailed";
constexpr const char* kHistoryCompactCell = "HistoryCompact";
constexpr const char* kInfoCell = "Info";
constexpr const char* kMenuCell = "Menu";
constexpr const char* kResetMenuCell = "ResetMenu";
constexpr const char* kPinMenuCell = "PinMenu";
constexpr const char* kExportMenuCell = "ExportMenu";

constexpr int kFindRowHeight = 34;
constexpr int kFoundHeight = 20;

// A screen let go of may still be running the call that led here; it goes once that call is over.
template <class Screen> void release(std::unique_ptr<Screen>& screen) {
    if (screen) screen.release()->deleteLater();
}

} // namespace

MasterViewController::MasterViewController() {
    setTitle(localizedString("Brindlet"));
    navigationItem()->setBackTitle(localizedString("Home"));
}

MasterViewController::~MasterViewController() = default;

DetailViewController* MasterViewController::detailViewController() {
    if (!detailViewController_) detailViewController_ = std::make_unique<DetailViewController>();
    return detailViewController_.get();
}

AccountSwitchViewController* MasterViewController::accountSwitchViewController() {
    if (!accountSwitchViewController_) accountSwitchViewController_ = std::make_unique<AccountSwitchViewController>();
    return accountSwitchViewController_.get();
}

AccountCatViewController* MasterViewController::accountCatViewController() {
    if (!accountCatViewController_) accountCatViewController_ = std::make_unique<AccountCatViewController>();
    return accountCatViewController_.get();
}

RecentlyDeletedViewController* MasterViewController::recentlyDeletedViewController() {
    if (!recentlyDeletedViewController_)
        recentlyDeletedViewController_ = std::make_unique<RecentlyDeletedViewController>();
    return recentlyDeletedViewController_.get();
}

void MasterViewController::transfer() {
    release(transferAmountViewController_);
    transferAmountViewController_ = std::make_unique<EditingGetTransferAmountViewController>();
    navigationController()->pushViewController(transferAmountViewController_.get(), true);
}

void MasterViewController::clearloginViewController() { release(loginViewController_); }

ExportDetailViewController* MasterViewController::exportDetailViewController() {
    if (!exportDetailViewController_) exportDetailViewController_ = std::make_unique<ExportDetailViewController>();
    return exportDetailViewController_.get();
}

void MasterViewController::cleareditingDetailViewController() { release(exportDetailViewController_); }

void MasterViewController::importData() {
    ImportReviewViewController::askForFile(localizedString("Import Data"), [this](const QString& path) {
        if (path.isEmpty()) return;
        release(importReviewViewController_);
        importReviewViewController_ = std::make_unique<ImportReviewViewController>(toStdString(path));
        navigationController()->pushViewController(importReviewViewController_.get(), true);
    });
}

AppDelegate& MasterViewController::app() const { return *AppDelegate::shared(); }

const RecordList<Transaction>& MasterViewController::historySource() const {
    return reconcileMode_ ? app().transactionsPending() : app().transactions();
}

bool MasterViewController::menuShows() const {
    return instructionsView && instructionsView->parentWidget() == containerView && instructionsView->isVisible();
}

void MasterViewController::loadView() {
    const int W = kScreenWidth, H = kApplicationHeight;
    auto* root = new View(QRect(0, 0, W, H), nullptr);
    root->setObjectName("homeScreen");
    root->setBackgroundColor(Qt::black);

    containerView = new View(root->rect(), root);
    containerView->setObjectName("containerView");
    setAutoresizing(containerView, FlexibleWidth | FlexibleHeight);
    // The menu side waits, hidden, in the screen's view while the history shows.
    instructionsView = new View(root->rect(), root);
    instructionsView->hide();
    instructionsView->setObjectName("instructionsView");
    instructionsView->setBackgroundColor(rgba(0.77, 0.80, 0.85));

    auto* separator = new View(QRect(0, 340, W, 3), root);
    separator->setBackgroundColor(grey(0.5));
    setAutoresizing(separator, FlexibleTopMargin | FlexibleWidth);

    earnButton = makeButton(root, style::kGreenButton, QRect(5, H - 105, 150, 50), localizedString("EarnTitle"),
                            [this] { earn(); });
    earnButton->setObjectName("earnButton");
    spendButton = makeButton(root, style::kRedButton, QRect(W - 150 - 5, H - 105, 150, 50),
                             localizedString("SpendTitle"), [this] { spend(); });
    spendButton->setObjectName("spendButton");
    setAutoresizing(earnButton, FlexibleTopMargin);
    setAutoresizing(spendButton, FlexibleTopMargin | FlexibleLeftMargin);

    findRow = new View(QRect(0, 33, W, kFindRowHeight), containerView);
    findRow->setObjectName("findRow");
    findRow->setBackgroundColor(rgba(0.77, 0.80, 0.85));
    setAutoresizing(findRow, FlexibleWidth);
    findField = new TextField(QRect(5, 4, W - 95, kFindRowHeight - 8), findRow);
    findField->setObjectName("findField");
    findField->setPlaceholderText(localizedString("Find"));
    findField->setAccessibleName(localizedString("Find"));
    findField->setClearButtonAlways(true);
    findField->onTextChanged([this] { find(); });
    filtersButton = makeButton(findRow, style::kWhiteButton, QRect(W - 85, 4, 80, kFindRowHeight - 8),
                               localizedString("Filters"), [this] { showFindFilters(); });
    filtersButton->setObjectName("filtersButton");
    foundLabel = makeLabel(containerView, TextStyle::bold(13).colored(Qt::white).aligned(Qt::AlignCenter).shrinkingTo(10),
                           QRect(0, 33 + kFindRowHeight, W, kFoundHeight));
    foundLabel->setObjectName("foundLabel");
    foundLabel->setBackgroundColor(grey(0.25));
    foundLabel->hide();

    historyTableView = new TableView(QRect(0, 33 + kFindRowHeight, W, 307 - kFindRowHeight), TableView::Style::Plain,
                                     containerView);
    historyTableView->setObjectName("historyTableView");
    setAutoresizing(historyTableView, FlexibleWidth | FlexibleHeight);
    historyTableView->setDataSource(this);
    historyTableView->setDelegate(this);

    menuTableView = new TableView(QRect(0, 33, W, 307), TableView::Style::Grouped, instructionsView);
    menuTableView->setObjectName("menuTableView");
    setAutoresizing(menuTableView, FlexibleWidth | FlexibleHeight);
    menuTableView->setDataSource(this);
    menuTableView->setDelegate(this);

    accountButton = makeButton(root, style::kWhiteButton, QRect(0, 0, W, 33), {}, [this] { showAccountSwitch(); });
    accountButton->setObjectName("accountButton");
    accountButton->setBackgroundColor(Qt::black);
    setAutoresizing(accountButton, FlexibleWidth);

    // The reconcile toolbar, just above the separator, framed from its natural height.
    toolbar = new Toolbar(containerView);
    const QRect bounds = containerView->rect();
    const int tbH = Toolbar::kHeight;
    toolbar->setGeometry(bounds.x(), bounds.y() + bounds.height() - 2 * tbH + 2 - 67, bounds.width(), tbH - 12);
    setAutoresizing(toolbar, FlexibleTopMargin | FlexibleWidth);
    clearedTotalItem = new BarButtonItem(
        QStringLiteral("0.00"), BarButtonItem::Style::Plain, [this] { toggleReconcile(); }, this);
    auto* space = new BarButtonItem(BarButtonItem::SystemItem::FlexibleSpace, {}, this);
    auto* clearAllItem = new BarButtonItem(
        localizedString("Clear All"), BarButtonItem::Style::Bordered, [this] { clearAll(); }, this);
    toolbar->setItems({clearedTotalItem, space, clearAllItem});
    toolbar->hide();

    // Tab goes down the screen: the account, the find row, the history, Earn, Spend (the bar's items follow).
    QWidget::setTabOrder(accountButton, findField);
    QWidget::setTabOrder(findField, filtersButton);
    QWidget::setTabOrder(filtersButton, historyTableView);
    QWidget::setTabOrder(historyTableView, earnButton);
    QWidget::setTabOrder(earnButton, spendButton);

    reconcileMode_ = false;
    mainMenuItems.clear();
    // The names are the keys of the texts the rows show.
    for (const char* name :
         {QT_TRANSLATE_NOOP("Brindlet", "Accounts"), QT_TRANSLATE_NOOP("Brindlet", "Reset Budget"),
          QT_TRANSLATE_NOOP("Brindlet", "Export Data"), QT_TRANSLATE_NOOP("Brindlet", "Set PIN"),
          QT_TRANSLATE_NOOP("Brindlet", "Recently Deleted"), QT_TRANSLATE_NOOP("Brindlet", "Import Data"),
          QT_TRANSLATE_NOOP("Brindlet", "Reports"), QT_TRANSLATE_NOOP("Brindlet", "Budget History")})
        mainMenuItems.push_back(std::make_shared<MainMenuItems>(name));

    auto* disclosure = new Button(Button::Kind::DetailDisclosure);
    disclosure->setObjectName("flipButton");
    disclosure->setAccessibleName(localizedString("Menu"));
    disclosure->onTouchUpInside([this] { flipAction(); });
    flipButton = new BarButtonItem(disclosure, this);
    doneButton = new BarButtonItem(
        BarButtonItem::SystemItem::Done, [this] { flipAction(); }, this);
    navigationItem()->setRightBarButtonItem(flipButton);

    setView(root);
}

void MasterViewController::viewDidLoad() {
    optionsButton = new BarButtonItem(
        BarButtonItem::SystemItem::Action, [this] { optionsEvent(); }, this);
    optionsButton->setAccessibilityLabel(localizedString("Transaction Options"));
    navigationItem()->setLeftBarButtonItem(optionsButton);
}

void MasterViewController::viewWillAppear(bool) {
    refresh();
    cleareditingDetailViewController();
    clearloginViewController();
    release(importReviewViewController_);
}

void MasterViewController::refresh() {
    accountButton->setTitle(localizedString("%1 Account").arg(toQString(app().currentAccountName())));
    if (reconcileMode_) {
        app().loadTransactionsPending();
        historyTableView->reloadData();
        updateClearedTotal();
    } else {
        find(); // the filters, or a match, may have changed on the screens just left
    }
    menuTableView->reloadData();
    // At start the history is drawn first: the balance in the title is a pass over every entry of
    // the account, which on a large ledger takes longer than the whole window; it follows the
    // first frame.
    Window* window = Window::key();
    if (!appeared_ && window)
        window->afterFirstFrame([self = QPointer<MasterViewController>(this)] {
            if (self) self->updateAmountInTitle();
        });
    else
        updateAmountInTitle();
    appeared_ = true;
}

// The screens it opened may be on the stack above it: only what it shows is redrawn.
bool MasterViewController::dataChanged() {
    refresh();
    return true;
}

void MasterViewController::updateAmountInTitle() {
    setTitle(toQString(currencyText(app().returnBalance(app().currentAccountID()))));
}

void MasterViewController::updateClearedTotal() {
    clearedTotalItem->setTitle(localizedString("Cleared: ") +
                               toQString(currencyText(app().returnClearedBalance(app().currentAccountID()))));
}

void MasterViewController::toggleReconcile() {
    view();
    if (!reconcileMode_) {
        updateClearedTotal();
        reconcileMode_ = true;
        toolbar->show();
        toolbar->raise();
        app().loadTransactionsPending();
    } else {
        reconcileMode_ = false;
        toolbar->hide();
        app().loadTransactions();
    }
    find();
}

void MasterViewController::layoutHistory() {
    // Reconcile mode works on the pending history alone: the find row rests meanwhile.
    findRow->setEnabled(!reconcileMode_);
    foundLabel->setVisible(finding());
    int top = 33 + kFindRowHeight + (finding() ? kFoundHeight : 0);
    int bottom = 340 - (reconcileMode_ ? toolbar->height() : 0);
    historyTableView->setGeometry(0, top, containerView->width(), bottom - top);
}

void MasterViewController::find() {
    view();
    reports::FindQuery query;
    query.words = toStdString(findField->text());
    query.from = findFilters_->from;
    query.to = findFilters_->to;
    query.category = findFilters_->category;
    query.cleared = findFilters_->cleared;
    if (!findFilters_->allAccounts) query.accountID = app().currentAccountID();
    const int filters = findFilters_->count();
    filtersButton->setTitle(filters ? localizedString("Filters (%1)").arg(filters) : localizedString("Filters"));
    foundRows_.clear();
    const bool asks = !reconcileMode_ && (!query.words.empty() || filters > 0);
    if (asks) {
        found_ = reports::findEntries(app().database(), query, deviceLocale());
        const QString total = found_->totalTooLarge ? localizedString("Too large")
                                                    : toQString(currencyText(found_->totalCents / 100.0));
        foundLabel->setText(localizedString("Found: %1  Total: %2").arg(found_->keys.size()).arg(total));
    } else {
        found_.reset();
    }
    layoutHistory();
    historyTableView->reloadData();
}

void MasterViewController::showDetail(const std::shared_ptr<Transaction>& transaction) {
    transaction->hydrate();
    DetailViewController* detail = detailViewController();
    detail->setTransaction(transaction);
    navigationController()->pushViewController(detail, true);
    detail->setEditing(false, false);
}

std::shared_ptr<Transaction> MasterViewController::foundTransaction(int row) {
    if (!found_ || row < 0 || row >= static_cast<int>(found_->keys.size())) return nullptr;
    std::shared_ptr<Transaction>& record = foundRows_[row];
    if (!record) record = std::make_shared<Transaction>(found_->keys[row], app().database());
    return record;
}

void MasterViewController::showFindFilters() {
    if (!findFiltersViewController_)
        findFiltersViewController_ = std::make_unique<FindFiltersViewController>(findFilters_);
    navigationController()->pushViewController(findFiltersViewController_.get(), true);
}

void MasterViewController::clearAll() {
    auto* alert = new AlertView(localizedString("Mark All as Cleared"), localizedString("Are you sure?"),
                                localizedString("Cancel"), {localizedString("OK")}, this,
                                [this](int index) { alertViewClickedButtonAtIndex(index); });
    alert->setDestructive(true); // it clears every pending entry: Return answers Cancel
    alert->show();
}

void MasterViewController::alertViewClickedButtonAtIndex(int buttonIndex) {
    if (!reconcileMode_ || buttonIndex != 1) return;
    app().reconcileAllTransactions();
    toggleReconcile();
}

void MasterViewController::optionsEvent() {
    auto* sheet = new ActionSheet(localizedString("Transaction Options"), localizedString("Cancel"),
                                  {localizedString("Reconcile Mode"), localizedString("Transfer")}, this,
                                  [this](int index) { actionSheetClickedButtonAtIndex(index); });
    sheet->showInView(view());
}

void MasterViewController::actionSheetClickedButtonAtIndex(int buttonIndex) {
    if (buttonIndex == 0) toggleReconcile();
    if (buttonIndex == 1) transfer();
}

SpendCatViewController* MasterViewController::mySpendcategoryViewController() {
    if (!mySpendcategoryViewController_) mySpendcategoryViewController_ = std::make_unique<SpendCatViewController>();
    return mySpendcategoryViewController_.get();
}

IncomeCatViewController* MasterViewController::myIncomecategoryViewController() {
    if (!myIncomecategoryViewController_) myIncomecategoryViewController_ = std::make_unique<IncomeCatViewController>();
    return myIncomecategoryViewController_.get();
}

void MasterViewController::spend() {
    navigationController()->pushViewController(mySpendcategoryViewController(), true);
}
void MasterViewController::earn() {
    navigationController()->pushViewController(myIncomecategoryViewController(), true);
}
void MasterViewController::showAccountSwitch() {
    navigationController()->pushViewController(accountSwitchViewController(), true);
}

void MasterViewController::flipAction() {
    view();
    const bool toHistory = menuShows();
    transitionFlipFromRight(containerView, 0.75, [this, toHistory] {
        if (toHistory) {
            optionsButton->setEnabled(true);
            instructionsView->hide();
            instructionsView->setParent(view());
        } else {
            optionsButton->setEnabled(false);
            instructionsView->setParent(containerView);
            instructionsView->setGeometry(containerView->rect());
            instructionsView->show();
            instructionsView->raise();
            menuTableView->reloadData();
        }
    });
    navigationItem()->setRightBarButtonItem(toHistory ? flipButton : doneButton);
}

void MasterViewController::openMenuRow(int section) {
    if (section == 0) navigationController()->pushViewController(accountCatViewController(), true);
    if (section == 1) {
        EditingViewController* editor = SharedEditor::shared().editingViewController();
        editor->configure({.editedObject = nullptr,
                           .dataMode = EditingViewController::DataMode::BudgetStart,
                           .editedFieldKey = "",
                           .dateEditing = true,
                           // A budget period starts at the start of a day.
                           .dateValue = static_cast<double>(QDate::currentDate().startOfDay().toSecsSinceEpoch()),
                           .title = localizedString("Reset Date"),
                           .placeholder = localizedString("Reset Date")});
        navigationController()->pushViewController(editor, true);
    } else if (section == 2) {
        navigationController()->pushViewController(exportDetailViewController(), true);
        exportDetailViewController()->setEditing(true, false);
    } else if (section == 3) {
        if (!loginViewController_) loginViewController_ = std::make_unique<LoginViewController>();
        loginViewController_->setOpenMode(LoginViewController::SetFromMenu);
        loginViewController_->setExistingPIN(app().getPIN());
        navigationController()->pushViewController(loginViewController_.get(), true);
    } else if (section == 4) {
        navigationController()->pushViewController(recentlyDeletedViewController(), true);
    } else if (section == 5) {
        importData();
    } else if (section == 6) {
        if (!reportsViewController_) reportsViewController_ = std::make_unique<ReportsViewController>();
        navigationController()->pushViewController(reportsViewController_.get(), true);
    } else if (section == 7) {
        if (!budgetHistoryViewController_) budgetHistoryViewController_ = std::make_unique<BudgetHistoryViewController>();
        navigationController()->pushViewController(budgetHistoryViewController_.get(), true);
    }
}

// ---- tables

int MasterViewController::numberOfSectionsInTableView(TableView& table) {
    return &table == menuTableView ? static_cast<int>(mainMenuItems.size()) : 1;
}

int MasterViewController::numberOfRowsInSection(TableView& table, int) {
    if (&table == menuTableView) return 1;
    if (finding()) return static_cast<int>(found_->keys.size());
    const auto& source = historySource();
    if (reconcileMode_ && source.empty()) return 1;
    return static_cast<int>(source.size());
}

TableViewCell* MasterViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (&table == menuTableView) {
        if (path.section == 1) {
            auto* cell = dequeueCell<MenuCustomCell>(table, kResetMenuCell);
            cell->setDataDictionary(mainMenuItems[1]);
            return cell;
        }
        if (path.section == 2) {
            auto* cell = dequeueCell<ExportCustomCell>(table, kExportMenuCell);
            cell->setDataDictionary(mainMenuItems[2]);
            return cell;
        }
        if (path.section == 3) {
            auto* cell = dequeueCell<PINCustomCell>(table, kPinMenuCell);
            cell->setDataDictionary(mainMenuItems[3]);
            return cell;
        }
        auto* cell = dequeueCell<TableViewCell>(table, kMenuCell);
        style::kBold18.applyTo(*cell->textLabel());
        QString text = localizedString("Undefined");
        if (path.section == 0) text = localizedString("Manage Accounts");
        if (path.section >= 4) text = localizedString(mainMenuItems[path.section]->name().c_str());
        cell->textLabel()->setText(text);
        return cell;
    }

    if (finding()) {
        auto* cell =
            dequeueCell<HistoryCustomCell>(table, app().showDetail() ? kHistoryDetailedCell : kHistoryCompactCell);
        cell->setDataDictionary(foundTransaction(path.row));
        return cell;
    }
    const auto& source = historySource();
    if (reconcileMode_ && source.empty()) {
        auto* cell = dequeueCell<InfoCustomCell>(table, kInfoCell);
        cell->nameLabel->setText(
            localizedString("All Transactions are Cleared.  (Toggle 'Auto Clear', in the device settings if needed)"));
        return cell;
    }
    auto* cell = dequeueCell<HistoryCustomCell>(table, app().showDetail() ? kHistoryDetailedCell : kHistoryCompactCell);
    if (path.row < static_cast<int>(source.size())) cell->setDataDictionary(source[path.row]);
    return cell;
}

// Matches are not deleted from the find results: a delete goes through the history's own list,
// where the application object keeps it in step.
bool MasterViewController::canEditRowAtIndexPath(TableView& table, IndexPath) {
    return &table == historyTableView && !reconcileMode_ && !finding();
}

void MasterViewController::commitEditingStyle(TableView& table, EditingStyle style, IndexPath path) {
    if (&table != historyTableView || reconcileMode_ || style != EditingStyle::Delete) return;
    const auto& source = app().transactions();
    if (path.row < 0 || path.row >= static_cast<int>(source.size())) return;
    app().removeTransaction(source[path.row]);
    table.deleteRowsAtIndexPaths({path}, RowAnimation::Fade);
    updateAmountInTitle();
}

int MasterViewController::heightForRowAtIndexPath(TableView& table, IndexPath) {
    if (&table == menuTableView) return 46;
    return app().showDetail() ? 66 : 46;
}

std::optional<AccessoryType> MasterViewController::accessoryTypeForRowWithIndexPath(TableView& table, IndexPath path) {
    if (&table == menuTableView && path.section >= 0 && path.section < static_cast<int>(mainMenuItems.size()))
        return AccessoryType::DisclosureIndicator;
    return AccessoryType::None;
}

std::optional<IndexPath> MasterViewController::willSelectRowAtIndexPath(TableView& table, IndexPath path) {
    if (&table == menuTableView) {
        openMenuRow(path.section);
        return std::nullopt;
    }

    if (finding()) {
        if (const std::shared_ptr<Transaction> match = foundTransaction(path.row)) showDetail(match);
        return std::nullopt;
    }
    const auto& source = historySource();
    if (source.empty() || path.row >= static_cast<int>(source.size())) return std::nullopt;
    if (!reconcileMode_) {
        showDetail(source[path.row]);
        return std::nullopt;
    }
    const std::shared_ptr<Transaction> transaction = source[path.row];
    if (transaction->reconcile() == "0") {
        if (!app().reconcileTransaction(*transaction, true)) { // reported; the record shows the file again
            table.reloadData();
            return std::nullopt;
        }
        auto pending = app().transactionsPending();
        pending.erase(pending.begin() + path.row);
        app().setTransactionsPending(std::move(pending));
        table.deleteRowsAtIndexPaths({path}, RowAnimation::Fade);
    } else {
        app().reconcileTransaction(*transaction, false);
        table.reloadData();
    }
    updateClearedTotal();
    return std::nullopt;
}

} // namespace brindlet
