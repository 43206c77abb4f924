/*
 * Lists the available charts, draws the chosen one from the database and opens the entries behind
 * a tapped slice or bar. Control runs one way: ReportsViewController makes a ChartViewController
 * for the tapped row, which turns a tap on its chart into a FindQuery, which a
 * ChartEntriesViewController runs. Each screen owns the next through a unique_ptr and gives the
 * navigation controller only a raw pointer, so a replaced chart or entries screen is released with
 * deleteLater. The chart and the entries are read again whenever their screen appears, so changes
 * made further in show on the way back.
 */
#include "ReportsViewController.h"

#include "core/AppDelegate.h"
#include "reports/ReportReads.h"
#include "format/Formatters.h"
#include "reports/Charts.h"
#include "screens/export/ExportDetailViewController.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/HomeCells.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Geometry.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/View.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QDir>
#include <QFileInfo>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QValueAxis>

#include <cmath>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kReportCell = "Report";
constexpr const char* kEntryCell = "ChartEntry";
// Slices beyond these are one, "Other": more colours than the palette's would repeat.
constexpr int kLargestSlices = 7;

// The names of the charts, the keys of their texts, in the order of ChartKind.
const char* const kChartNames[] = {QT_TRANSLATE_NOOP("Brindlet", "Spending by Category"),
                                   QT_TRANSLATE_NOOP("Brindlet", "Spend and Earn by Month"),
                                   QT_TRANSLATE_NOOP("Brindlet", "Balances over Time")};

QString money(int64_t cents) { return toQString(currencyText(cents / 100.0)); }

QLocale userLocale() { return QLocale(toQString(deviceLocale())); }

// The month's start is taken as seconds since the epoch and read in local time; the cast drops any
// fraction of a second.
QString monthName(const reports::Month& month) {
    return userLocale().toString(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(month.start)), QStringLiteral("MMM"));
}

// The month's initial, as charts name months where twelve stand side by side.
QString monthInitial(const reports::Month& month) { return monthName(month).left(1); }

// Copies the shared plain font and changes only size and weight, so chart texts keep the typeface
// of the other labels.
QFont chartFont(double points, bool bold = false) {
    QFont font = style::kPlain12.font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The chart's look: a title, no animation, small margins, a legend below.
QChart* newChart(const QString& title) {
    auto* chart = new QChart();
    chart->setTitle(title);
    chart->setTitleFont(chartFont(13, true));
    chart->setMargins(QMargins(2, 2, 14, 2)); // the last label of an axis may reach past its end
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(chartFont(10));
    chart->setBackgroundRoundness(0);
    return chart;
}

void styleAxis(QAbstractAxis* axis) {
    axis->setLabelsFont(chartFont(9));
    axis->setGridLineColor(grey(0.85));
}

} // namespace

// Colours repeat after eight, so index 8 gives the first again; the index must not be negative.
// The category chart stays within eight slices, while the balance chart can pass that number and
// adds a dash pattern.
QColor chartColor(int index) {
    static const QColor palette[] = {QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x72, 0xB2), QColor(0xE6, 0x9F, 0x00),
                                     QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7), QColor(0x56, 0xB4, 0xE9),
                                     QColor(0xF0, 0xE4, 0x42), QColor(0x00, 0x00, 0x00)};
    return palette[index % 8];
}

// ---- the entries behind a bar or slice

ChartEntriesViewController::ChartEntriesViewController(const QString& title, reports::FindQuery query)
    : query_(std::move(query)) {
    setTitle(title);
}

// Defined here rather than in the header, because destroying detail_ needs the complete
// DetailViewController, which the header only declares.
ChartEntriesViewController::~ChartEntriesViewController() = default;

void ChartEntriesViewController::loadView() {
    entriesTableView = new TableView(kApplicationFrame, TableView::Style::Plain, nullptr);
    entriesTableView->setObjectName("chartEntriesTableView");
    entriesTableView->setDataSource(this);
    entriesTableView->setDelegate(this);
    setView(entriesTableView);
}

void ChartEntriesViewController::viewWillAppear(bool) {
    found_ = reports::findEntries(AppDelegate::shared()->database(), query_, deviceLocale());
    // The cache is keyed by row number, and after a new search the same row may stand for another
    // entry, so old records must go before the reload.
    rows_.clear();
    entriesTableView->reloadData();
}

int ChartEntriesViewController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(found_.keys.size()); }

QString ChartEntriesViewController::titleForHeaderInSection(TableView&, int) {
    return localizedString("Found: %1  Total: %2").arg(found_.keys.size()).arg(money(found_.totalCents));
}

// Loads a record only when its row is first shown: the map lookup creates an empty pointer, which
// is then filled and kept for later calls. The range check comes first so that a row outside the
// result neither reads past the keys nor leaves an empty record in the map.
TableViewCell* ChartEntriesViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<HistoryCustomCell>(table, kEntryCell);
    if (path.row < 0 || path.row >= static_cast<int>(found_.keys.size())) return cell;
    std::shared_ptr<Transaction>& record = rows_[path.row];
    if (!record) record = std::make_shared<Transaction>(found_.keys[path.row], AppDelegate::shared()->database());
    cell->setDataDictionary(record);
    return cell;
}

int ChartEntriesViewController::heightForRowAtIndexPath(TableView&, IndexPath) {
    return AppDelegate::shared()->showDetail() ? 66 : 46;
}

// Acts only on a row whose record cellForRowAtIndexPath has already made; for any other it does
// nothing. Pushing the detail screen is the whole effect, and no path is returned in either case.
std::optional<IndexPath> ChartEntriesViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    const auto row = rows_.find(path.row);
    if (row == rows_.end() || !row->second) return std::nullopt;
    // Made at the first tap and reused for later ones, so each tap has to set its transaction and
    // its editing state again.
    if (!detail_) detail_ = std::make_unique<DetailViewController>();
    row->second->hydrate();
    detail_->setTransaction(row->second);
    navigationController()->pushViewController(detail_.get(), true);
    // Turns editing off at every opening, as the reused screen could otherwise keep the mode of an
    // earlier visit.
    detail_->setEditing(false, false);
    return std::nullopt;
}

// ---- one chart

ChartViewController::ChartViewController(ChartKind kind) : kind_(kind) {
    // The chart carries its full name; the bar has room for a short one.
    setTitle(localizedString("Chart"));
}

ChartViewController::~ChartViewController() = default;

void ChartViewController::loadView() {
    // Starts with an empty chart, so showChart has an old one to replace from the first drawing
    // on.
    chartView = new QChartView(new QChart(), nullptr);
    chartView->setObjectName("chartView");
    chartView->setGeometry(kApplicationFrame);
    chartView->setRenderHint(QPainter::Antialiasing);
    setView(chartView);
    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        localizedString("Save"), BarButtonItem::Style::Bordered, [this] { saveChart(); }, this));
}

// The view takes the new chart and lets go of the one it showed, which is deleted here.
void ChartViewController::showChart(QChart* chart) {
    // Fetched before setChart, since afterwards chart() returns the new one. The view gives up
    // ownership of the old chart when it takes another, which leaves the delete to this method.
    QChart* shown = chartView->chart();
    chartView->setChart(chart);
    delete shown;
}

// Builds the whole chart again each time the screen appears, including on the return from the
// entries list. Each draw method ends by passing its chart to showChart.
void ChartViewController::viewWillAppear(bool) {
    switch (kind_) {
    case ChartKind::SpendingByCategory: drawCategories(); break;
    case ChartKind::SpendAndEarnByMonth: drawMonths(); break;
    case ChartKind::BalancesOverTime: drawBalances(); break;
    }
}

// Draws a ring with one slice per category and its own legend below, and links each slice to its
// entries. The order of shares carries through: slice i, legend line i and shares[i] belong
// together, except for "Other".
void ChartViewController::drawCategories() {
    AppDelegate& app = *AppDelegate::shared();
    // Without a reset date the start stays empty, and the query behind a slice then gets no lower
    // limit either.
    const std::optional<double> start = app.getLastBudgetResetDate();
    const auto shares = reports::spendingByCategory(app.database(), reports::scopeAccount(*AppDelegate::shared()), start);
    int64_t total = 0;
    for (const auto& share : shares) total += share.spentCents;
    QChart* chart = newChart(localizedString("Spending by Category"));
    auto* ring = new QPieSeries();
    ring->setHoleSize(0.42);
    ring->setPieSize(0.9);
    int64_t other = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        // Folding starts at nine categories, because an "Other" holding just one would save no
        // slice. Eight categories give eight slices; ten give the first seven and an "Other" with
        // the sum of the last three.
        if (static_cast<int>(i) >= kLargestSlices && shares.size() > kLargestSlices + 1) {
            other += shares[i].spentCents;
            continue;
        }
        ring->append(toQString(shares[i].category), shares[i].spentCents / 100.0);
    }
    if (other) ring->append(localizedString("Other"), other / 100.0);
    if (shares.empty()) chart->setTitle(chart->title() + QLatin1Char('\n') + localizedString("Nothing spent in this budget period."));
    const QList<QPieSlice*> slices = ring->slices();
    for (int i = 0; i < slices.size(); ++i) {
        QPieSlice* slice = slices[i];
        // The slice holds an amount as a double, so it is rounded back to whole cents: 19.99 * 100
        // can land just below 1999, and a plain cast would cut it to 1998.
        const int64_t cents = std::llround(slice->value() * 100);
        // A total of zero gives 0 instead of a division by zero. Each share is rounded by itself,
        // so they need not add up to 100: three equal slices show 33 each.
        const int share = total ? static_cast<int>(std::lround(100.0 * cents / total)) : 0;
        slice->setColor(chartColor(i));
        slice->setBorderColor(Qt::white);
        // The legend tells each slice's name, amount and share, so no colour is needed to read it.
        slice->setLabel(localizedString("%1: %2 (%3 %)").arg(slice->label(), money(cents)).arg(share));
    }
    chart->addSeries(ring);
    // A legend of one line per slice under the ring, each with its colour's square: Qt's own legend
    // sets them in one row, where their texts are cut short.
    chart->legend()->hide();
    // Each line takes 17 pixels, with 4 to spare: five slices give 89.
    const int legendHeight = 17 * static_cast<int>(slices.size()) + 4;
    // The legend is a child of the chart view, not of the chart, so showChart does not delete it.
    // Without this line each redraw would leave another legend on top of the last; on the first
    // drawing the pointer is null and the delete does nothing.
    delete legend_;
    legend_ = new View(QRect(12, chartView->height() - legendHeight - 6, chartView->width() - 24, legendHeight),
                       chartView);
    legend_->setObjectName("chartLegend");
    for (int i = 0; i < slices.size(); ++i) {
        auto* square = new View(QRect(0, 17 * i + 5, 10, 10), legend_);
        square->setBackgroundColor(slices[i]->color());
        makeLabel(legend_, TextStyle::plain(12).shrinkingTo(9), QRect(16, 17 * i, legend_->width() - 16, 17),
                  slices[i]->label());
    }
    legend_->show();
    // The bottom margin keeps the ring clear of the legend lying over the view: 95 for the five
    // slices above.
    chart->setMargins(QMargins(2, 2, 2, legendHeight + 6));
    // shares and start are captured by value, because the tap comes long after this method has
    // returned; the slice's position then still points at the category it was drawn from. The
    // connection ends with the ring, which the chart owns.
    QObject::connect(ring, &QPieSeries::clicked, this, [this, shares, start](QPieSlice* slice) {
        const int index = slice->series()->slices().indexOf(slice);
        if (index < 0 || index >= static_cast<int>(shares.size()) || (index >= kLargestSlices && shares.size() > kLargestSlices + 1))
            return; // "Other" gathers many categories: each of them lists its own
        reports::FindQuery query;
        query.category = shares[index].category;
        if (start) query.from = std::nextafter(*start, INFINITY); // after the start, as the budget counts
        query.earnings = false;
        query.withoutTransfers = true;
        query.accountID = reports::scopeAccount(*AppDelegate::shared());
        showEntries(toQString(shares[index].category), query);
    });
    showChart(chart);
}

// Draws two bars per month, spent and earned, and links each to that month's entries. Both sets
// are filled in the order of months, so the index a click reports is also the index into months.
void ChartViewController::drawMonths() {
    const auto months = reports::spendAndEarnByMonth(AppDelegate::shared()->database(), reports::scopeAccount(*AppDelegate::shared()), currentDateValue());
    QChart* chart = newChart(localizedString("Spend and Earn by Month"));
    auto* spent = new QBarSet(localizedString("Spent"));
    auto* earned = new QBarSet(localizedString("Earned"));
    spent->setColor(chartColor(0));
    earned->setColor(chartColor(1));
    QStringList names;
    double largest = 0;
    for (const auto& month : months) {
        spent->append(month.spentCents / 100.0);
        earned->append(month.earnedCents / 100.0);
        // The axis takes each name once: zero-width spaces tell apart two months of one initial.
        names << monthInitial(month.month) + QString(names.size(), QChar(0x200B));
        largest = std::max({largest, month.spentCents / 100.0, month.earnedCents / 100.0});
    }
    auto* bars = new QBarSeries();
    bars->setBarWidth(0.85);
    bars->append(spent);
    bars->append(earned);
    chart->addSeries(bars);
    auto* axisX = new QBarCategoryAxis();
    axisX->append(names);
    auto* axisY = new QValueAxis();
    // Leaves a tenth of headroom above the tallest bar: 500 gives a top of 550 before
    // applyNiceNumbers rounds the range. Without any amounts the range is 0 to 1, so the axis
    // still has a length.
    axisY->setRange(0, largest > 0 ? largest * 1.1 : 1);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    axisY->applyNiceNumbers();
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(axisX), static_cast<QAbstractAxis*>(axisY)}) styleAxis(axis);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // A series can be attached only to an axis of its own chart, so the series and both axes have
    // to be added to the chart before this.
    bars->attachAxis(axisX);
    bars->attachAxis(axisY);
    // Serves both bar sets, with earnings telling them apart. It holds its own copy of months, as
    // the clicks arrive after this method is done.
    auto list = [this, months](bool earnings, int index) {
        if (index < 0 || index >= static_cast<int>(months.size())) return;
        reports::FindQuery query;
        query.from = months[index].month.start;
        // The upper limit is the largest double below the month's end, so an entry dated exactly
        // at the end is not listed under this month.
        query.to = std::nextafter(months[index].month.end, -INFINITY);
        query.earnings = earnings;
        query.withoutTransfers = true;
        query.accountID = reports::scopeAccount(*AppDelegate::shared());
        showEntries(localizedString(earnings ? "Earned in %1" : "Spent in %1").arg(monthName(months[index].month)), query);
    };
    QObject::connect(spent, &QBarSet::clicked, this, [list](int index) { list(false, index); });
    QObject::connect(earned, &QBarSet::clicked, this, [list](int index) { list(true, index); });
    showChart(chart);
}

// Draws one line per account, with the month's position as x and the balance as y. The balances
// and the month names are both derived from the same now, so that point i of a line stands over
// month i.
void ChartViewController::drawBalances() {
    AppDelegate& app = *AppDelegate::shared();
    const double now = currentDateValue();
    const auto lines = reports::balancesByMonth(app.database(), now);
    const auto months = reports::lastTwelveMonths(now);
    QChart* chart = newChart(localizedString("Balances over Time"));
    auto* axisX = new QCategoryAxis();
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // From seven months on only every second one is named, to leave room for the texts: twelve
    // months get names at 1, 3, 5 and so on to 11, which includes the last. With fewer than seven,
    // each is named.
    for (size_t i = 0; i < months.size(); ++i)
        if (i % 2 == 1 || months.size() < 7) axisX->append(monthName(months[i]), static_cast<double>(i));
    axisX->setRange(0, static_cast<double>(months.size() - 1));
    auto* axisY = new QValueAxis();
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    // Starting both at zero keeps the zero line in the range, even when all balances lie well
    // above or below it.
    double low = 0, high = 0;
    // The axes go in before the loop, because each series is attached to them as soon as it is
    // added.
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    int index = 0;
    for (const auto& line : lines) {
        auto* series = new QLineSeries();
        series->setName(toQString(app.getAccountName(std::to_string(line.accountID))));
        QPen pen(chartColor(index));
        pen.setWidth(3);
        // Lines differ in dash as well as colour, for a print in grey or an eye that mixes them.
        pen.setStyle(index % 3 == 0 ? Qt::SolidLine : index % 3 == 1 ? Qt::DashLine : Qt::DotLine);
        series->setPen(pen);
        // Marks the single points, so an account with just one balance can still be seen.
        series->setPointsVisible(true);
        for (size_t i = 0; i < line.balanceCents.size(); ++i) {
            const double value = line.balanceCents[i] / 100.0;
            series->append(static_cast<double>(i), value);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        ++index;
    }
    // low never exceeds zero and high never falls below it, so they are equal only when both are
    // zero; the range is then 0 to 1 rather than empty.
    axisY->setRange(low, high > low ? high : low + 1);
    axisY->applyNiceNumbers();
    styleAxis(axisX);
    styleAxis(axisY);
    showChart(chart);
}

// The entries screen takes its title and query in its constructor, so each tap makes a new one. It
// is kept in entries_ before the push, as the navigation controller gets only a raw pointer.
void ChartViewController::showEntries(const QString& title, reports::FindQuery query) {
    if (entries_) entries_.release()->deleteLater(); // it may still be running the tap that left it
    entries_ = std::make_unique<ChartEntriesViewController>(title, std::move(query));
    navigationController()->pushViewController(entries_.get(), true);
}

std::string ChartViewController::pngBytes() const {
    // Twice the size on the screen, so the picture stays sharp in a document.
    QPixmap picture(chartView->size() * 2);
    picture.setDevicePixelRatio(2);
    // A new pixmap's contents are undefined until filled.
    picture.fill(Qt::white);
    {
        // The block ends the painter before the picture is saved.
        QPainter painter(&picture);
        chartView->render(&painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The bytes are copied by length, so the zero bytes within a PNG do not cut it short.
    return bytes.toStdString();
}

// Records the view's drawing as SVG, in a frame of the view's size. The buffer is not opened here,
// because the generator opens its output device itself when painting begins.
std::string ChartViewController::svgBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chartView->size());
    svg.setViewBox(QRect(QPoint(0, 0), chartView->size()));
    svg.setTitle(localizedString(kChartNames[static_cast<int>(kind_)]));
    {
        // The painter has to end before bytes is read, since the generator writes the document out
        // only when painting finishes.
        QPainter painter(&svg);
        chartView->render(&painter);
    }
    return bytes.toStdString();
}

// Asks for the format first, and builds the picture only once one is chosen.
void ChartViewController::saveChart() {
    auto* sheet = new ActionSheet(localizedString("Save Chart"), localizedString("Cancel"),
                                  {localizedString("PNG Image"), localizedString("SVG Image")}, this, [this](int index) {
                                      // The index follows the order of the texts given to the
                                      // sheet, 0 for PNG and 1 for SVG; any other, such as a
                                      // cancel, saves nothing.
                                      if (index != 0 && index != 1) return;
                                      const bool png = index == 0;
                                      QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
                                      // Falls back to the home folder when the pictures folder is
                                      // unknown or does not exist.
                                      if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
                                      ExportDetailViewController::SaveRequest request;
                                      request.caption = localizedString("Save Chart");
                                      // Set before suggestedPath, which ends in this suffix.
                                      request.suffix = png ? QStringLiteral("png") : QStringLiteral("svg");
                                      request.suggestedPath = folder + QStringLiteral("/Brindlet - ") +
                                                              localizedString(kChartNames[static_cast<int>(kind_)]) +
                                                              QLatin1Char('.') + request.suffix;
                                      request.filter = localizedString(png ? "PNG Images (*.png)" : "SVG Images (*.svg)");
                                      ExportDetailViewController::saveAs(request, png ? pngBytes() : svgBytes());
                                  });
    sheet->showInView(view());
}

// ---- the list of reports

ReportsViewController::ReportsViewController() { setTitle(localizedString("Reports")); }

ReportsViewController::~ReportsViewController() = default;

void ReportsViewController::loadView() {
    reportsTableView = new TableView(kApplicationFrame, TableView::Style::Grouped, nullptr);
    reportsTableView->setObjectName("reportsTableView");
    reportsTableView->setDataSource(this);
    reportsTableView->setDelegate(this);
    setView(reportsTableView);
}

// The rows come straight from kChartNames, so its order and length have to match ChartKind: the
// row number picks the name here and is cast to the kind on a tap.
int ReportsViewController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(std::size(kChartNames)); }

TableViewCell* ReportsViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<TableViewCell>(table, kReportCell);
    style::kBold17.applyTo(*cell->textLabel());
    if (path.row >= 0 && path.row < static_cast<int>(std::size(kChartNames)))
        cell->textLabel()->setText(localizedString(kChartNames[path.row]));
    return cell;
}

std::optional<AccessoryType> ReportsViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return AccessoryType::DisclosureIndicator;
}

// Opens the chart of the tapped row on a new screen, row 2 giving BalancesOverTime. The range
// check has to precede the cast, which would accept any number.
std::optional<IndexPath> ReportsViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(std::size(kChartNames))) return std::nullopt;
    // The former chart screen is deleted once control is back in the event loop, so work it still
    // has under way can finish first.
    if (chart_) chart_.release()->deleteLater();
    chart_ = std::make_unique<ChartViewController>(static_cast<ChartKind>(path.row));
    navigationController()->pushViewController(chart_.get(), true);
    return std::nullopt;
}

} // namespace brindlet
