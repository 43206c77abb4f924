/*
 * Shows how each budgeted category fared in past budget periods as a grouped table, and exports
 * that history as CSV. viewWillAppear reads the history from the database into history_, and the
 * table callbacks and the export work from that copy alone. pastPeriods decides between the filled
 * table and a single message row, so the callbacks that size or fill the table ask it first.
 * loadView has to run before viewWillAppear, which reloads the table made there.
 */
#include "BudgetHistoryViewController.h"

#include "core/AppDelegate.h"
#include "reports/ReportReads.h"
#include "format/Formatters.h"
#include "screens/export/ExportDetailViewController.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Geometry.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

#include <QDir>
#include <QStandardPaths>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kHistoryCell = "BudgetHistory";
constexpr const char* kEmptyCell = "BudgetHistoryEmpty";

// Dividing by 100.0 rather than 100 keeps the cents: 1250 becomes 12.5, where integer division
// would give 12.
QString money(int64_t cents) { return toQString(currencyText(cents / 100.0)); }

// Only a positive amount gets its sign here; zero stays bare, and a negative amount is left to
// money().
QString signedMoney(int64_t cents) { return (cents > 0 ? QStringLiteral("+") : QString()) + money(cents); }

} // namespace

BudgetHistoryCell::BudgetHistoryCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), nameLabel(makeLabel(contentView(), style::kBold16.shrinkingTo(12))),
      leftLabel(makeLabel(contentView(), style::kBold16.aligned(Qt::AlignRight).shrinkingTo(11))),
      figuresLabel(makeLabel(contentView(), TextStyle::plain(12).colored(grey(0.33)).shrinkingTo(9))) {}

void BudgetHistoryCell::show(const std::string& name, const reports::PeriodFigures& period) {
    nameLabel->setText(toQString(name));
    leftLabel->setText(localizedString("Left %1").arg(money(period.left())));
    // Zero left is still green; red begins at one cent below.
    leftLabel->setTextColor(period.left() < 0 ? rgba(0.7, 0, 0) : rgba(0, 0.45, 0));
    // All three texts go in with one arg call, so an inserted text is not itself searched for
    // place markers.
    figuresLabel->setText(localizedString("Budget %1 · Carry %2 · Spent %3")
                              .arg(money(period.budget), signedMoney(period.carry), money(period.spent)));
}

// Name and amount left share the first line and meet at width - 130: with a width of 320 the name
// runs from 10 to 190 and the amount from 190 to 310. The figures end at 44, inside the row height
// of 48 given below.
void BudgetHistoryCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int width = contentView()->width();
    nameLabel->setGeometry(10, 3, width - 140, 22);
    leftLabel->setGeometry(width - 130, 3, 120, 22);
    figuresLabel->setGeometry(10, 26, width - 20, 18);
}

BudgetHistoryViewController::BudgetHistoryViewController() { setTitle(localizedString("Budget History")); }

void BudgetHistoryViewController::loadView() {
    historyTableView = new TableView(kApplicationFrame, TableView::Style::Grouped, nullptr);
    historyTableView->setObjectName("budgetHistoryTableView");
    historyTableView->setDataSource(this);
    historyTableView->setDelegate(this);
    setView(historyTableView);
    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        localizedString("Export"), BarButtonItem::Style::Bordered, [this] { exportHistory(); }, this));
}

void BudgetHistoryViewController::viewWillAppear(bool) {
    // Read anew at each appearance, and before the reload, because the table callbacks take their
    // counts and texts from history_.
    history_ = reports::budgetHistory(AppDelegate::shared()->database(), reports::scopeAccount(*AppDelegate::shared()));
    historyTableView->reloadData();
}

// The last entry of periods is not counted: four periods give 3, while one period, none, or no
// category at all gives 0. The first category's count stands for every category.
int BudgetHistoryViewController::pastPeriods() const {
    if (history_.categories.empty()) return 0;
    return std::max(0, static_cast<int>(history_.categories.front().periods.size()) - 1);
}

// Turns the stored order round: with three past periods, section 0 reads index 2 and section 2
// reads index 0. Call it only when pastPeriods() is above zero, since a negative result would wrap
// to a huge size_t.
size_t BudgetHistoryViewController::periodIndex(int section) const {
    return static_cast<size_t>(pastPeriods() - 1 - section);
}

// One section remains even without past periods, to hold the message row.
int BudgetHistoryViewController::numberOfSectionsInTableView(TableView&) { return std::max(1, pastPeriods()); }

int BudgetHistoryViewController::numberOfRowsInSection(TableView&, int) {
    return pastPeriods() ? static_cast<int>(history_.categories.size()) : 1;
}

QString BudgetHistoryViewController::titleForHeaderInSection(TableView&, int section) {
    if (!pastPeriods()) return {};
    const reports::PeriodFigures& period = history_.categories.front().periods[periodIndex(section)];
    // A period without an end shows its start date on both sides of the dash.
    return toQString(dateText(period.from, DateStyle::Medium, DateStyle::None) + " – " +
                     dateText(period.to.value_or(period.from), DateStyle::Medium, DateStyle::None));
}

TableViewCell* BudgetHistoryViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (!pastPeriods()) {
        auto* cell = dequeueCell<TableViewCell>(table, kEmptyCell);
        TextStyle::plain(15).colored(grey(0.4)).aligned(Qt::AlignCenter).shrinkingTo(11).applyTo(*cell->textLabel());
        cell->textLabel()->setText(localizedString("No past budget periods yet."));
        return cell;
    }
    auto* cell = dequeueCell<BudgetHistoryCell>(table, kHistoryCell);
    if (path.row < static_cast<int>(history_.categories.size())) {
        const reports::CategoryHistory& category = history_.categories[path.row];
        cell->show(category.name, category.periods[periodIndex(path.section)]);
    }
    return cell;
}

int BudgetHistoryViewController::heightForRowAtIndexPath(TableView&, IndexPath) { return pastPeriods() ? 48 : 60; }

void BudgetHistoryViewController::exportHistory() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    ExportDetailViewController::SaveRequest request;
    request.caption = localizedString("Save Export");
    request.suggestedPath = folder + QStringLiteral("/BrindletExport - Budget History.csv");
    request.filter = localizedString("CSV Files (*.csv)");
    request.suffix = QStringLiteral("csv");
    // The whole history_ goes out, including the last period that the table leaves out.
    ExportDetailViewController::saveAs(request, reports::budgetHistoryCsv(history_));
}

} // namespace brindlet
