/*
 * Runs the home screen: an account's history with its due and upcoming reminders, the find row,
 * reconcile mode, and a menu on the flip side that opens the other screens. Both tables take their
 * sections and rows from here, built from lists the application object holds and from state kept
 * here: reconcileMode_, parts_, found_ and statement_. A change follows one path: the state is
 * updated, then loadScheduled, find or layoutHistory works out sections, matches and geometry,
 * then the table reloads. The state has to be settled before the reload, since the table methods
 * read it row by row. A statement in hand exists only within reconcile mode, and leaving that mode
 * ends it.
 */
#include "MasterViewController.h"

#include "AccountSwitchViewController.h"
#include "DetailViewController.h"
#include "LoginViewController.h"
#include "ReconciledQuestion.h"
#include "ConflictsViewController.h"
#include "RecentlyDeletedViewController.h"
#include "SharedEditor.h"
#include "StatementViewController.h"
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
#include "screens/schedule/ScheduleWords.h"
#include "screens/schedule/ScheduledViewController.h"
#include "toolkit/Geometry.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/Transitions.h"
#include "toolkit/Window.h"

#include <QPointer>

#include <QDateTime>
#include <algorithm>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

// Each identifier stands for one kind of cell, so a cell taken back for reuse fits the row it is
// asked for. The history has two, as its rows come in a detailed and a compact form.
constexpr const char* kHistoryDetailedCell = "HistoryDetailed";
constexpr const char* kHistoryCompactCell = "HistoryCompact";
constexpr const char* kInfoCell = "Info";
constexpr const char* kMenuCell = "Menu";
constexpr const char* kResetMenuCell = "ResetMenu";
constexpr const char* kPinMenuCell = "PinMenu";
constexpr const char* kExportMenuCell = "ExportMenu";
constexpr const char* kScheduledCell = "Scheduled";
// How far ahead the Upcoming rows look, counted from today; the projected balance goes to the end
// of the month instead.
constexpr int kUpcomingDays = 30;
constexpr int kFindRowHeight = 34;
constexpr int kFoundHeight = 20;

// A screen let go of may still be running the call that led here; it goes once that call is over.
constexpr int kStatementBarHeight = 34;

// The pointer is empty as soon as this returns, so a getter asked next makes a new screen, while
// the old object stays until Qt's event loop deletes it. An empty pointer is left alone. Screen
// has to be a QObject for deleteLater.
template <class Screen> void release(std::unique_ptr<Screen>& screen) {
    if (screen) screen.release()->deleteLater();
}

} // namespace

MasterViewController::MasterViewController() {
    setTitle(localizedString("Brindlet"));
    navigationItem()->setBackTitle(localizedString("Home"));
}

// Defined here, where the included headers give the screen types in full: a unique_ptr needs the
// complete type to delete what it holds.
MasterViewController::~MasterViewController() = default;

// The screen is made on first use and kept, so later visits get the same object and whatever state
// it holds. Ownership stays with the unique_ptr; the caller and the navigation controller get a
// plain pointer. The getters below work the same way.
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

ConflictsViewController* MasterViewController::conflictsViewController() {
    if (!conflictsViewController_) conflictsViewController_ = std::make_unique<ConflictsViewController>();
    return conflictsViewController_.get();
}

ScheduledViewController* MasterViewController::scheduledViewController() {
    if (!scheduledViewController_) scheduledViewController_ = std::make_unique<ScheduledViewController>();
    return scheduledViewController_.get();
}

// Each transfer starts with a new screen, so nothing typed for the last one is left in it. The old
// screen is kept until the next transfer asks for another.
void MasterViewController::transfer() {
    release(transferAmountViewController_);
    transferAmountViewController_ = std::make_unique<EditingGetTransferAmountViewController>();
    navigationController()->pushViewController(transferAmountViewController_.get(), true);
}

void MasterViewController::clearloginViewController() { release(loginViewController_); }

// Made on demand like the others but not kept: viewWillAppear lets it go, so the next visit to the
// export screen starts with a new one.
ExportDetailViewController* MasterViewController::exportDetailViewController() {
    if (!exportDetailViewController_) exportDetailViewController_ = std::make_unique<ExportDetailViewController>();
    return exportDetailViewController_.get();
}

void MasterViewController::cleareditingDetailViewController() { release(exportDetailViewController_); }

void MasterViewController::importData() {
    ImportReviewViewController::askForFile(localizedString("Import Data"), [this](const QString& path) {
        // An empty path means there is no file to read, so no screen is made and the current one
        // stays.
        if (path.isEmpty()) return;
        release(importReviewViewController_);
        importReviewViewController_ = std::make_unique<ImportReviewViewController>(toStdString(path));
        navigationController()->pushViewController(importReviewViewController_.get(), true);
    });
}

AppDelegate& MasterViewController::app() const { return *AppDelegate::shared(); }

// The list behind the Entries rows: pending entries in reconcile mode, the ordinary history
// otherwise. It is a reference into the application object, so a caller that changes the list has
// to copy what it still needs first.
const RecordList<Transaction>& MasterViewController::historySource() const {
    return reconcileMode_ ? app().transactionsPending() : app().transactions();
}

// Being a child of containerView is what marks the menu as turned up; flipAction moves it in and
// out. Qt's isVisible also needs the ancestors to be visible, so this is false while the home
// screen itself is hidden.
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

    // The line at y 340 is the lower edge of the history: the table starts with 33 + 34 = 67 above
    // it and 307 - 34 = 273 of height, which ends at 340. layoutHistory counts from the same 340,
    // so the two have to change together.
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
    // The search runs again at each change of the text, so the history narrows while the user
    // types and comes back once the field is empty and no filter is set.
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
    // The toolbar is placed up from the bottom of containerView and is 12 lower than its natural
    // height. The statement bar is framed from its position, and layoutHistory takes its height
    // off the table, so it has to be placed before either is used.
    const QRect bounds = containerView->rect();
    const int tbH = Toolbar::kHeight;
    toolbar->setGeometry(bounds.x(), bounds.y() + bounds.height() - 2 * tbH + 2 - 67, bounds.width(), tbH - 12);
    setAutoresizing(toolbar, FlexibleTopMargin | FlexibleWidth);
    clearedTotalItem = new BarButtonItem(
        QStringLiteral("0.00"), BarButtonItem::Style::Plain, [this] { toggleReconcile(); }, this);
    auto* space = new BarButtonItem(BarButtonItem::SystemItem::FlexibleSpace, {}, this);
    clearAllItem = new BarButtonItem(
        localizedString("Clear All"), BarButtonItem::Style::Bordered, [this] { clearAll(); }, this);
    statementItem = new BarButtonItem(
        localizedString("Statement…"), BarButtonItem::Style::Bordered, [this] { againstStatement(); }, this);
    statementItem->setAccessibilityLabel(localizedString("Against a Statement…"));
    finishItem = new BarButtonItem(
        localizedString("Finish"), BarButtonItem::Style::Done, [this] { finishStatement(); }, this);
    // The space is kept as a member because showToolbarItems builds the row of items anew each
    // time a statement begins or ends, and both rows use it.
    flexibleSpace_ = space;
    toolbar->hide();

    // The statement's figures, just above the toolbar.
    statementBar = new View(QRect(toolbar->x(), toolbar->y() - kStatementBarHeight, toolbar->width(),
                                  kStatementBarHeight),
                            containerView);
    statementBar->setObjectName("statementBar");
    statementBar->setBackgroundColor(rgba(0.93, 0.94, 0.96));
    setAutoresizing(statementBar, FlexibleTopMargin | FlexibleWidth);
    const int column = W / 3;
    // Pointers to the three label members, so that one loop can make each label and store it in
    // its member. Captions and figures are matched by position, so the two arrays have to keep the
    // same order.
    Label** figures[] = {&clearedFigure, &statementFigure, &differenceFigure};
    // The macro only marks the words for the translation tools; the text itself is looked up by
    // localizedString inside the loop.
    const char* captions[] = {QT_TRANSLATE_NOOP("Brindlet", "Cleared"), QT_TRANSLATE_NOOP("Brindlet", "Statement"),
                              QT_TRANSLATE_NOOP("Brindlet", "Difference")};
    for (int i = 0; i < 3; ++i) {
        makeLabel(statementBar, TextStyle::plain(10).colored(grey(0.35)).aligned(Qt::AlignHCenter),
                  QRect(i * column, 2, column, 12), localizedString(captions[i]));
        *figures[i] = makeLabel(statementBar, TextStyle::bold(13).aligned(Qt::AlignHCenter).shrinkingTo(9),
                                QRect(i * column + 2, 14, column - 4, 18));
    }
    clearedFigure->setObjectName("clearedFigure");
    statementFigure->setObjectName("statementFigure");
    differenceFigure->setObjectName("differenceFigure");
    statementBar->hide();
    // Needs the four items made above. No statement is in hand on a first load, so the row starts
    // with the Statement and Clear All buttons.
    showToolbarItems();


    // Tab goes down the screen: the account, the find row, the history, Earn, Spend (the bar's items follow).
    QWidget::setTabOrder(accountButton, findField);
    QWidget::setTabOrder(findField, filtersButton);
    QWidget::setTabOrder(filtersButton, historyTableView);
    QWidget::setTabOrder(historyTableView, earnButton);
    QWidget::setTabOrder(earnButton, spendButton);

    reconcileMode_ = false;
    // A name's place in this list is its section in the menu table, 0 for Accounts up to 8 for
    // Budget History. cellForRowAtIndexPath and openMenuRow go by these numbers, so a name put in
    // the middle would shift the sections after it and open the wrong screens. Clearing first
    // keeps a second load from doubling the list.
    mainMenuItems.clear();
    // The names are the keys of the texts the rows show.
    for (const char* name :
         {QT_TRANSLATE_NOOP("Brindlet", "Accounts"), QT_TRANSLATE_NOOP("Brindlet", "Reset Budget"),
          QT_TRANSLATE_NOOP("Brindlet", "Export Data"), QT_TRANSLATE_NOOP("Brindlet", "Set PIN"),
          QT_TRANSLATE_NOOP("Brindlet", "Recently Deleted"), QT_TRANSLATE_NOOP("Brindlet", "Import Data"),
          QT_TRANSLATE_NOOP("Brindlet", "Scheduled"), QT_TRANSLATE_NOOP("Brindlet", "Reports"),
          QT_TRANSLATE_NOOP("Brindlet", "Budget History")})
        mainMenuItems.push_back(std::make_shared<MainMenuItems>(name));

    auto* disclosure = new Button(Button::Kind::DetailDisclosure);
    disclosure->setObjectName("flipButton");
    disclosure->setAccessibleName(localizedString("Menu"));
    disclosure->onTouchUpInside([this] { flipAction(); });
    // Two items for the same place in the bar, both calling flipAction: the disclosure button
    // while the history shows, Done while the menu shows.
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

// Runs on each return to this screen, so changes made elsewhere show at once. The export, PIN and
// import screens are let go here, since coming back means they are finished with; the next visit
// makes new ones.
void MasterViewController::viewWillAppear(bool) {
    refresh();
    cleareditingDetailViewController();
    clearloginViewController();
    release(importReviewViewController_);
}

// Works out the parts of the history and what the reminder parts hold. With something due and at
// least one schedule the sections are Due, Upcoming, Entries, numbered 0, 1 and 2; with neither,
// Entries is section 0 alone. Entries is last in each case, which deleteEntry relies on. The table
// has to be reloaded afterwards, as its section numbers may have changed.
void MasterViewController::loadScheduled() {
    due_.clear();
    upcoming_.clear();
    schedules_.clear();
    // Reconcile mode shows the pending entries alone, so the reminder lists stay empty and Entries
    // is the one part.
    parts_ = {HistoryPart::Entries};
    if (reconcileMode_) return;
    due_ = app().dueReminders();
    // upcoming_ holds pointers into this list, so the list must not be replaced or resized without
    // building upcoming_ again. That is why both are cleared and filled together here.
    schedules_ = app().schedules();
    const schedule::Day today = schedule::Zone::system().today();
    // Reminders due are the Due section's; the rows point into schedules_.
    for (const schedule::Upcoming& coming :
         app().projection(schedules_, today + std::chrono::days(kUpcomingDays)).occurrences)
        if (!coming.due) upcoming_.push_back(coming);
    monthEndCents_ = app().projection(schedules_, schedule::lastDayOfMonth(today)).balance;
    parts_.clear();
    if (!due_.empty()) parts_.push_back(HistoryPart::Due);
    // This goes by the schedules and not by upcoming_: with schedules but no occurrence in the
    // next 30 days the part still shows, holding just the projected balance.
    if (!schedules_.empty()) parts_.push_back(HistoryPart::Upcoming);
    parts_.push_back(HistoryPart::Entries);
}

MasterViewController::HistoryPart MasterViewController::partOf(int section) const {
    // The matches of a find stand alone, in place of every part.
    if (finding()) return HistoryPart::Entries;
    // A section outside the parts counts as Entries, so a stale section number from the table
    // cannot index past the end.
    return section >= 0 && section < static_cast<int>(parts_.size()) ? parts_[section] : HistoryPart::Entries;
}

// Brings the whole screen up to date with the application object. The order matters: reconciled
// keys, statement and parts are settled first, because the cells and section counts read them when
// the tables reload. It uses widgets made by loadView, so the view has to be loaded.
void MasterViewController::refresh() {
    accountButton->setTitle(localizedString("%1 Account").arg(toQString(app().currentAccountName())));
    reconciledEntries_ = app().reconciledEntries();
    // Another account now: the statement in hand is not its own.
    if (statement_ && statement_->accountID != app().currentAccountID()) endStatement();
    loadScheduled();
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
    // Just the first refresh is put off; later ones, or a first one with no key window, update the
    // title at once. The callback may run after this controller is gone, hence the QPointer, which
    // turns null when its object is deleted.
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

// Called after anything that changes what is cleared, so that the toolbar total and the statement
// figures move together. Without a statement the second step does nothing.
void MasterViewController::updateClearedTotal() {
    clearedTotalItem->setTitle(localizedString("Cleared: ") +
                               toQString(currencyText(app().returnClearedBalance(app().currentAccountID()))));
    updateStatementBar();
}

// ---- against a statement

StatementViewController* MasterViewController::statementViewController() {
    // The screen gives its answer through this callback, which starts the statement with the date
    // and the balance in cents.
    if (!statementViewController_)
        statementViewController_ = std::make_unique<StatementViewController>(
            [this](double date, int64_t balanceCents) { beginStatement(date, balanceCents); });
    return statementViewController_.get();
}

void MasterViewController::againstStatement() {
    navigationController()->pushViewController(statementViewController(), true);
}

// Reconcile mode has to be on before the statement is stored, and the statement stored before the
// bar shows, because layoutHistory reads both to size the table. Figures come last, as
// updateStatementBar does nothing without a statement. Called with a statement already in hand, it
// replaces the date and balance and keeps the bar up.
void MasterViewController::beginStatement(double date, int64_t balanceCents) {
    if (!reconcileMode_) toggleReconcile();
    statement_ = StatementUnderWay{app().currentAccountID(), date, balanceCents};
    showStatementBar(true);
    showToolbarItems();
    updateClearedTotal();
}

void MasterViewController::endStatement() {
    // Returning early lets toggleReconcile and refresh call this without knowing whether a
    // statement is in hand. The reset then comes before the two calls below, which read statement_
    // to choose the layout and the buttons.
    if (!statement_) return;
    statement_.reset();
    showStatementBar(false);
    showToolbarItems();
}

void MasterViewController::showToolbarItems() {
    // Clear All is left out during a statement, where entries are cleared one by one against the
    // figures; Finish takes the place of both buttons.
    if (statement_)
        toolbar->setItems({clearedTotalItem, flexibleSpace_, finishItem});
    else
        toolbar->setItems({clearedTotalItem, flexibleSpace_, statementItem, clearAllItem});
}

void MasterViewController::showStatementBar(bool shows) {
    // isVisibleTo asks about the bar within containerView alone, so the answer holds even while
    // another screen covers this one; isVisible would then be false for a bar that is up.
    if (statementBar->isVisibleTo(containerView) == shows) return;
    statementBar->setVisible(shows);
    if (shows) statementBar->raise();
    layoutHistory();
}

void MasterViewController::updateStatementBar() {
    if (!statement_) return;
    const int64_t cleared = app().clearedCents();
    // What the statement has beyond the cleared entries, in whole cents so that zero is exact. A
    // statement of 50000 with 48750 cleared leaves 1250: the figure turns red and the button
    // offers an adjustment. At 0 it is green and the button reads Finish.
    const int64_t difference = statement_->balanceCents - cleared;
    clearedFigure->setText(toQString(centsText(cleared)));
    statementFigure->setText(toQString(centsText(statement_->balanceCents)));
    differenceFigure->setText(toQString(centsText(difference)));
    differenceFigure->setTextColor(difference == 0 ? rgba(0, 0.45, 0) : rgba(0.7, 0, 0));
    finishItem->setTitle(difference == 0 ? localizedString("Finish") : localizedString("Finish with Adjustment"));
}

void MasterViewController::finishStatement() {
    if (!statement_) return;
    // A copy, because the alert may be answered after this method has returned, and because
    // toggleReconcile resets statement_ while finish is still running.
    const StatementUnderWay statement = *statement_;
    const auto finish = [this, statement] {
        if (!app().finishStatement(statement.date, statement.balanceCents)) return; // reported; nothing changed
        // Reconcile mode is on whenever a statement is in hand, so this toggle leaves the mode and
        // takes the statement and its bar away too. On a failure the return above keeps all of
        // that in place for another try.
        toggleReconcile();
        updateAmountInTitle();
    };
    const int64_t difference = statement.balanceCents - app().clearedCents();
    if (difference == 0) {
        finish();
        return;
    }
    // Both values go into one arg call, which fills %1 and %2 in a single pass. With two calls in
    // a row, an account name that itself holds a mark such as %1 could be filled in as well.
    const QString money = toQString(centsText(difference));
    auto* alert = new AlertView(
        localizedString("Finish with an Adjustment"),
        localizedString("The cleared entries differ from the statement by %1. An entry of %1 is added to %2, "
                        "cleared, and the statement is finished.")
            .arg(money, toQString(app().currentAccountName())),
        localizedString("Cancel"), {localizedString("OK")}, this, [finish](int index) {
            if (index == 1) finish();
        });
    alert->show();
}

// Turns reconcile mode on or off. In both directions the mode is set before loadScheduled, which
// reads it to choose the parts, and the list for the new mode is loaded before the closing find,
// which lays out and reloads the table from it.
void MasterViewController::toggleReconcile() {
    view();
    reconciledEntries_ = app().reconciledEntries();
    if (!reconcileMode_) {
        updateClearedTotal();
        reconcileMode_ = true;
        loadScheduled();
        toolbar->show();
        toolbar->raise();
        app().loadTransactionsPending();
    } else {
        reconcileMode_ = false;
        // The mode is already off by now, so the layout done as the statement bar goes no longer
        // leaves room for the toolbar.
        endStatement();
        loadScheduled();
        toolbar->hide();
        app().loadTransactions();
    }
    // Entering the mode, this drops the matches; leaving it, this searches again with the words
    // and filters that were set, as the find field keeps its text meanwhile.
    find();
}

// Fits the table between the find row and the bars. With no find and no mode it runs from 67 to
// 340, 273 high; a find adds the 20 of the found line, so it runs from 87 and is 253 high.
// Reconcile mode takes the toolbar's height off the bottom, and a statement a further 34.
void MasterViewController::layoutHistory() {
    // Reconcile mode works on the pending history alone: the find row rests meanwhile.
    findRow->setEnabled(!reconcileMode_);
    foundLabel->setVisible(finding());
    int top = 33 + kFindRowHeight + (finding() ? kFoundHeight : 0);
    int bottom = 340 - (reconcileMode_ ? toolbar->height() : 0) - (statement_ ? kStatementBarHeight : 0);
    historyTableView->setGeometry(0, top, containerView->width(), bottom - top);
}

// Reads the words and filters, searches if there is anything to search for, and redraws the
// history in either case. Callers also use it as the way to lay out and reload the table, so the
// last two steps have to run even when no search is made.
void MasterViewController::find() {
    view();
    reports::FindQuery query;
    query.words = toStdString(findField->text());
    query.from = findFilters_->from;
    query.to = findFilters_->to;
    query.category = findFilters_->category;
    query.cleared = findFilters_->cleared;
    // The account is left unset for a search across all accounts; otherwise the search keeps to
    // the current one.
    if (!findFilters_->allAccounts) query.accountID = app().currentAccountID();
    const int filters = findFilters_->count();
    filtersButton->setTitle(filters ? localizedString("Filters (%1)").arg(filters) : localizedString("Filters"));
    // These records are kept by row number, and a row means another entry once the matches change,
    // so they go before each new search.
    foundRows_.clear();
    const bool asks = !reconcileMode_ && (!query.words.empty() || filters > 0);
    if (asks) {
        found_ = reports::findEntries(app().database(), query, deviceLocale());
        // The total is in cents while currencyText is given whole units here: 12345 becomes
        // 123.45. A total marked too large is replaced by words rather than shown as a wrong sum.
        const QString total = found_->totalTooLarge ? localizedString("Too large")
                                                    : toQString(currencyText(found_->totalCents / 100.0));
        foundLabel->setText(localizedString("Found: %1  Total: %2").arg(found_->keys.size()).arg(total));
    } else {
        found_.reset();
    }
    layoutHistory();
    historyTableView->reloadData();
}

// The search yields keys alone; a record is made the first time its row is asked for and then
// kept, so a long list of matches costs only the rows looked at. Gives null when no find is under
// way or the row is outside the matches, and callers test for that.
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
    // Index 0 is Cancel and 1 is OK. The mode is tested again because the answer comes later than
    // the question, and toggling with the mode already off would turn it on.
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

// Unlike the alerts, the sheet counts its own choices from 0, so 0 is Reconcile Mode and 1 is
// Transfer; other numbers do nothing. The first is a toggle, so choosing it again leaves the mode.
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
    // Read before the transition, since its block moves the menu and would change the answer; the
    // bar button below needs the side as it was at the start.
    const bool toHistory = menuShows();
    transitionFlipFromRight(containerView, 0.75, [this, toHistory] {
        if (toHistory) {
            optionsButton->setEnabled(true);
            instructionsView->hide();
            // Back to the place loadView gave it, outside containerView, which is what makes
            // menuShows false.
            instructionsView->setParent(view());
        } else {
            optionsButton->setEnabled(false);
            // The menu has to be inside containerView to turn with it. Qt hides a widget when its
            // parent changes, so show has to come after this line, and the frame is set again to
            // match the container's present size.
            instructionsView->setParent(containerView);
            instructionsView->setGeometry(containerView->rect());
            instructionsView->show();
            instructionsView->raise();
            // The menu may have gained or lost its conflicts row since it was last seen, so the
            // sections are counted again.
            menuTableView->reloadData();
        }
    });
    navigationItem()->setRightBarButtonItem(toHistory ? flipButton : doneButton);
}

// The section numbers follow the order of mainMenuItems set in loadView, with the conflicts row as
// an extra one. A number that matches none opens nothing.
void MasterViewController::openMenuRow(int section) {
    if (section == 0) navigationController()->pushViewController(accountCatViewController(), true);
    if (section == 1) {
        // This editor is shared with other callers, so it is configured for the budget date before
        // each push and not once.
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
        // A new PIN screen starts in Entry mode, which asks for the PIN, so the mode has to be set
        // before the screen is shown.
        loginViewController_->setOpenMode(LoginViewController::SetFromMenu);
        loginViewController_->setExistingPIN(app().getPIN());
        navigationController()->pushViewController(loginViewController_.get(), true);
    } else if (section == 4) {
        navigationController()->pushViewController(recentlyDeletedViewController(), true);
    } else if (section == 5) {
        importData();
    } else if (section == 6) {
        navigationController()->pushViewController(scheduledViewController(), true);
    } else if (section == 7) {
        if (!reportsViewController_) reportsViewController_ = std::make_unique<ReportsViewController>();
        navigationController()->pushViewController(reportsViewController_.get(), true);
    } else if (section == 8) {
        if (!budgetHistoryViewController_) budgetHistoryViewController_ = std::make_unique<BudgetHistoryViewController>();
        navigationController()->pushViewController(budgetHistoryViewController_.get(), true);
    } else if (section == conflictsMenuSection()) {
        navigationController()->pushViewController(conflictsViewController(), true);
    }
}

// ---- tables

int MasterViewController::numberOfSectionsInTableView(TableView& table) {
    if (&table == menuTableView) {
        // The answer is kept so that accessoryTypeForRowWithIndexPath goes by the same number of
        // sections the table was given, without asking for the conflicts again at each row.
        conflictsWait_ = !app().unreviewedConflicts().empty();
        return static_cast<int>(mainMenuItems.size()) + (conflictsWait_ ? 1 : 0);
    }
    return finding() ? 1 : static_cast<int>(parts_.size());
}

QString MasterViewController::titleForHeaderInSection(TableView& table, int section) {
    if (&table == menuTableView) return {};
    switch (partOf(section)) {
    case HistoryPart::Due: return localizedString("Due");
    case HistoryPart::Upcoming: return localizedString("Upcoming");
    // The heading is there to part the entries from the reminders above them; with Entries as the
    // one part it is left out.
    case HistoryPart::Entries: return parts_.size() > 1 ? localizedString("Entries") : QString();
    }
    return {};
}

// Has to agree with cellForRowAtIndexPath, which fills the same rows. Upcoming has one row more
// than its occurrences, for the projected balance: three occurrences make four rows.
int MasterViewController::numberOfRowsInSection(TableView& table, int section) {
    if (&table == menuTableView) return 1;
    if (finding()) return static_cast<int>(found_->keys.size());
    if (partOf(section) == HistoryPart::Due) return static_cast<int>(due_.size());
    if (partOf(section) == HistoryPart::Upcoming) return 1 + static_cast<int>(upcoming_.size());
    const auto& source = historySource();
    // With nothing left to clear, one row is still given, to hold the message that says so.
    if (reconcileMode_ && source.empty()) return 1;
    return static_cast<int>(source.size());
}

// The order of the tests matters: the reminder parts come first, then the matches, then the
// entries. While a find is on, partOf answers Entries, so the first two are passed over.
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
        // A long translation shrinks rather than losing its end.
        style::kBold18.shrinkingTo(14).applyTo(*cell->textLabel());
        QString text = localizedString("Undefined");
        if (path.section == 0) text = localizedString("Manage Accounts");
        // The conflicts row is tested before the lookup, so its section number is never used as an
        // index into mainMenuItems. Section 0 fails both tests and keeps the text set just above.
        if (path.section == conflictsMenuSection()) text = localizedString("Changed on Another Device");
        else if (path.section >= 4) text = localizedString(mainMenuItems[path.section]->name().c_str());
        cell->textLabel()->setText(text);
        return cell;
    }

    if (partOf(path.section) == HistoryPart::Due) {
        auto* cell = dequeueCell<ScheduledCustomCell>(table, kScheduledCell);
        if (path.row < static_cast<int>(due_.size())) {
            const AppDelegate::DueReminder& reminder = due_[path.row];
            cell->show(scheduleName(reminder.schedule), localizedString("Due %1").arg(dayWords(reminder.day)),
                       scheduleCents(reminder.schedule), false);
        }
        return cell;
    }
    if (partOf(path.section) == HistoryPart::Upcoming) {
        auto* cell = dequeueCell<ScheduledCustomCell>(table, kScheduledCell);
        if (path.row == 0) {
            cell->show(localizedString("Projected at month end"),
                       dayWords(schedule::lastDayOfMonth(schedule::Zone::system().today())), monthEndCents_, false);
        } else if (path.row <= static_cast<int>(upcoming_.size())) {
            // Row 0 is the projected balance, so the occurrences start one row down: row 1 shows
            // upcoming_[0].
            const schedule::Upcoming& coming = upcoming_[path.row - 1];
            cell->show(scheduleName(*coming.schedule), dayWords(coming.day), coming.cents, true);
        }
        return cell;
    }

    if (finding()) {
        auto* cell =
            dequeueCell<HistoryCustomCell>(table, app().showDetail() ? kHistoryDetailedCell : kHistoryCompactCell);
        // May be null for a row outside the matches, so the key is read only after a test.
        const std::shared_ptr<Transaction> match = foundTransaction(path.row);
        cell->setDataDictionary(match);
        cell->setReconciled(match && reconciledEntries_.count(match->primaryKey()) > 0);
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
    if (path.row < static_cast<int>(source.size())) {
        cell->setDataDictionary(source[path.row]);
        // Looked up in the set of keys read by refresh and toggleReconcile, which saves asking the
        // application object for each row drawn.
        cell->setReconciled(reconciledEntries_.count(source[path.row]->primaryKey()) > 0);
    }
    return cell;
}

// Matches are not deleted from the find results: a delete goes through the history's own list,
// where the application object keeps it in step.
bool MasterViewController::canEditRowAtIndexPath(TableView& table, IndexPath path) {
    return &table == historyTableView && !reconcileMode_ && !finding() && partOf(path.section) == HistoryPart::Entries;
}

void MasterViewController::commitEditingStyle(TableView& table, EditingStyle style, IndexPath path) {
    if (&table != historyTableView || reconcileMode_ || style != EditingStyle::Delete) return;
    // The conditions of canEditRowAtIndexPath are mostly tested again here, as the path and mode
    // may no longer be what they were when the row was offered for deleting. The row is also
    // checked against the list before it is used.
    if (partOf(path.section) != HistoryPart::Entries) return;
    const auto& source = app().transactions();
    if (path.row < 0 || path.row >= static_cast<int>(source.size())) return;
    deleteEntry(source[path.row]);
}

void MasterViewController::deleteEntry(const std::shared_ptr<Transaction>& transaction) {
    confirmReconciledChange(
        this, *transaction, ReconciledChange::Delete,
        [this, transaction] {
            // The row is found again: the list may have changed while the question was open.
            const auto& source = app().transactions();
            // Compares pointers, not contents. If the list was loaded again with new objects in
            // the meantime, the entry is not found and nothing is deleted.
            const auto found = std::find(source.begin(), source.end(), transaction);
            if (reconcileMode_ || found == source.end()) return;
            // The entries are the history's last part.
            const IndexPath path{static_cast<int>(parts_.size()) - 1, static_cast<int>(found - source.begin())};
            if (!app().removeTransaction(transaction)) return; // reported; the entry stays
            historyTableView->deleteRowsAtIndexPaths({path}, RowAnimation::Fade);
            updateAmountInTitle();
        },
        [this] { historyTableView->reloadData(); });
}

int MasterViewController::heightForRowAtIndexPath(TableView& table, IndexPath path) {
    if (&table == menuTableView) return 46;
    if (partOf(path.section) != HistoryPart::Entries) return ScheduledCustomCell::kHeight;
    return app().showDetail() ? 66 : 46;
}

std::optional<AccessoryType> MasterViewController::accessoryTypeForRowWithIndexPath(TableView& table, IndexPath path) {
    if (&table == menuTableView && path.section >= 0 &&
        path.section < static_cast<int>(mainMenuItems.size()) + (conflictsWait_ ? 1 : 0))
        return AccessoryType::DisclosureIndicator;
    // Due rows carry the arrow because a tap on them opens a sheet of choices; the Upcoming rows
    // answer no tap and have none.
    if (&table == historyTableView && partOf(path.section) == HistoryPart::Due) return AccessoryType::DisclosureIndicator;
    return AccessoryType::None;
}

// Taps are handled here, before a selection is made. Each path returns nullopt, so no row is given
// back to be selected.
std::optional<IndexPath> MasterViewController::willSelectRowAtIndexPath(TableView& table, IndexPath path) {
    if (&table == menuTableView) {
        openMenuRow(path.section);
        return std::nullopt;
    }

    if (finding()) {
        if (const std::shared_ptr<Transaction> match = foundTransaction(path.row)) openDetail(match, false);
        return std::nullopt;
    }
    if (partOf(path.section) == HistoryPart::Due) {
        answerReminder(path.row);
        return std::nullopt;
    }
    if (partOf(path.section) == HistoryPart::Upcoming) return std::nullopt;

    const auto& source = historySource();
    // An empty list also covers the message row of reconcile mode, which has no entry behind it.
    if (source.empty() || path.row >= static_cast<int>(source.size())) return std::nullopt;
    if (!reconcileMode_) {
        openDetail(source[path.row], false);
        return std::nullopt;
    }
    // A copy of the pointer, since the list that source refers to is replaced below when the entry
    // is cleared.
    const std::shared_ptr<Transaction> transaction = source[path.row];
    // "0" marks an entry not yet cleared. A tap clears it and takes it out of the pending list; a
    // tap on one already cleared marks it pending again and leaves its row in place.
    if (transaction->reconcile() == "0") {
        if (!app().reconcileTransaction(*transaction, true)) { // reported; the record shows the file again
            table.reloadData();
            return std::nullopt;
        }
        // The list is copied, shortened and handed back, so the application object's own list has
        // lost the entry before the table drops the row. Clearing row 2 of five pending entries
        // leaves four.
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

// One detail screen serves each entry in turn, so it is given the record before it is pushed.
// hydrate comes first, so the record is filled in by the time the screen has it.
void MasterViewController::openDetail(const std::shared_ptr<Transaction>& transaction, bool editing) {
    transaction->hydrate();
    DetailViewController* detail = detailViewController();
    detail->setTransaction(transaction);
    navigationController()->pushViewController(detail, true);
    detail->setEditing(editing, false);
}

void MasterViewController::answerReminder(int row) {
    if (row < 0 || row >= static_cast<int>(due_.size())) return;
    // A copy, because the sheet is answered later and refresh builds due_ anew, which would leave
    // a reference or row number pointing at something else.
    const AppDelegate::DueReminder reminder = due_[row];
    auto* sheet = new ActionSheet(
        scheduleName(reminder.schedule) + QStringLiteral(" · ") + dayWords(reminder.day), localizedString("Cancel"),
        {localizedString("Enter"), localizedString("Skip"), localizedString("Edit")}, this, [this, reminder](int index) {
            // The choices count from 0: Enter, Skip, Edit. Skip makes no entry and ends here.
            if (index == 1) {
                app().skipReminder(reminder.schedule.key, reminder.day);
                refresh();
                return;
            }
            if (index != 0 && index != 2) return;
            // Enter and Edit both make the entry at once; Edit differs only in opening it
            // afterwards. Leaving the opened screen therefore does not undo the entry.
            const InsertResult entered = app().enterReminder(reminder.schedule.key, reminder.day);
            refresh();
            // A key of 0 or less means no entry was made, so there is nothing to open.
            if (index != 2 || entered.key <= 0) return;
            // Edit: the entry just made, opened to change what this time differs.
            for (const auto& transaction : app().transactions())
                if (transaction->primaryKey() == entered.key) return openDetail(transaction, true);
        });
    sheet->showInView(view());
}

} // namespace brindlet
