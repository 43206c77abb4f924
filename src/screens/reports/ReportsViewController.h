#pragma once

#include "reports/Find.h"
#include "toolkit/View.h"
#include "toolkit/ViewController.h"
#include "toolkit/TableView.h"

#include <QChartView>

#include <memory>

namespace brindlet {

// The charts of the reports, in the order the reports screen lists them.
enum class ChartKind { SpendingByCategory, SpendAndEarnByMonth, BalancesOverTime };

// The entries behind a bar or slice, every one of them, under their count and total; a tap opens
// an entry's detail.
class ChartEntriesViewController final : public toolkit::ViewController,
                                         public toolkit::TableViewDataSource,
                                         public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    ChartEntriesViewController(const QString& title, reports::FindQuery query);
    ~ChartEntriesViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    QString titleForHeaderInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* entriesTableView = nullptr;
    const reports::FindResult& found() const { return found_; }

private:
    reports::FindQuery query_;
    reports::FindResult found_;
    std::map<int, std::shared_ptr<class Transaction>> rows_;
    std::unique_ptr<class DetailViewController> detail_;
};

// One chart filling the screen; "Save" offers it as PNG or SVG. A tap on a bar or slice lists
// the entries behind it.
class ChartViewController final : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit ChartViewController(ChartKind kind);
    ~ChartViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void saveChart();
    // Lists the entries behind a bar of the month chart (`earnings`) or a slice of the category chart.
    void showEntries(const QString& title, reports::FindQuery query);
    // The picture of the chart as PNG or SVG bytes.
    std::string pngBytes() const;
    std::string svgBytes() const;

    QChartView* chartView = nullptr;
    ChartKind kind() const { return kind_; }
    toolkit::View* legend() const { return legend_; }

private:
    void drawCategories();
    void showChart(QChart* chart);
    void drawMonths();
    void drawBalances();

    ChartKind kind_;
    toolkit::View* legend_ = nullptr; // the category chart's slices by colour, name, amount and share
    std::unique_ptr<ChartEntriesViewController> entries_;
};

// Reports, on the menu side: the three charts by name.
class ReportsViewController final : public toolkit::ViewController,
                                    public toolkit::TableViewDataSource,
                                    public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    ReportsViewController();
    ~ReportsViewController() override;

    void loadView() override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* reportsTableView = nullptr;
    ChartViewController* chart() const { return chart_.get(); }

private:
    std::unique_ptr<ChartViewController> chart_;
};

// The colours of the charts: the Okabe–Ito palette, told apart with the common kinds of colour
// blindness; the spending's colour is its vermillion, the earning's its blue.
QColor chartColor(int index);

} // namespace brindlet
