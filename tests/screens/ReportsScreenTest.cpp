/*
 * Opens the report charts and the budget history through the home menu and checks the figures they
 * show, the entries a tap lists and the files they save. SetUp() fills the ledger, launches the
 * application and puts its own answer in place of the question for a save path. That answer hands
 * back savedPath and keeps the request in asked, so a test sets savedPath before it taps a save
 * button and reads asked afterwards.
 */
#include "reports/BudgetHistory.h"
#include "reports/Charts.h"
#include "screens/ScreenTest.h"
#include "screens/export/ExportDetailViewController.h"
#include "screens/reports/BudgetHistoryViewController.h"
#include "screens/reports/ReportsViewController.h"

#include <QBarSeries>
#include <QBarSet>
#include <QFile>
#include <QPieSeries>
#include <QPieSlice>
#include <QTemporaryDir>
#include <QTest>

using namespace brindlet;
using namespace brindlet::test;

namespace {

class ReportsScreenTest : public ScreenTest {
protected:
    // Two resets make a past period, from 40 to 10 days ago, and the current one. Only the Rent
    // entry of 20 days ago falls into the past one. Food comes to 30.00 + 12.50 = 42.50 in the
    // current one, so "12,50" has to be read with its comma as a decimal point.
    void SetUp() override {
        ledger.exec("DELETE FROM tblCategories");
        ledger.addCategory("Food", "0", "100.00");
        ledger.addCategory("Rent", "0", "500.00");
        ASSERT_TRUE(ledger.app().resetBudget(currentDateValue() - 40 * 86400));
        ASSERT_TRUE(ledger.app().resetBudget(currentDateValue() - 10 * 86400));
        ledger.addRow("Food", "", "30.00", "0", currentDateValue() - 5 * 86400);
        ledger.addRow("Food", "", "12,50", "0", currentDateValue() - 4 * 86400);
        ledger.addRow("Rent", "", "450.00", "0", currentDateValue() - 3 * 86400);
        ledger.addRow("Rent", "", "450.00", "0", currentDateValue() - 20 * 86400);
        ledger.addRow("Salary", "", "2000.00", "1", currentDateValue() - 2 * 86400);
        launch();
        // The function captures this and the asker is static, so TearDown() has to clear it or it
        // would outlive the fixture it points to.
        ExportDetailViewController::setSavePathAsker(
            [this](const ExportDetailViewController::SaveRequest& request, std::function<void(const QString&)> answer) {
                asked = request;
                answer(savedPath);
            });
    }
    void TearDown() override { ExportDetailViewController::setSavePathAsker({}); }
    // Flips home without asking whether the menu already shows, so call it with the menu closed.
    void openMenuRow(int section) {
        home().flipAction();
        settle();
        home().menuTableView->scrollToRowAtIndexPath({section, 0});
        tapRow(home().menuTableView, {section, 0});
    }
    ChartViewController* openChart(int row) {
        openMenuRow(7);
        auto* reports = dynamic_cast<ReportsViewController*>(navigation().topViewController());
        // EXPECT, as a fatal ASSERT needs a function that returns void; the null return then fails
        // the caller's own ASSERT_NE.
        EXPECT_NE(reports, nullptr);
        if (!reports) return nullptr;
        tapRow(reports->reportsTableView, {0, row});
        return dynamic_cast<ChartViewController*>(navigation().topViewController());
    }
    // Taps the given button of the sheet (0 for PNG, 1 for SVG) and returns the bytes of the file.
    // The alert is tapped away so that the next save can start. A file that can't be opened gives
    // an empty array, which fails the callers' content checks.
    QByteArray saved(int choice) {
        tap(navigation().navigationBar()->rightButton());
        toolkit::ActionSheet* sheet = openSheet();
        EXPECT_NE(sheet, nullptr);
        if (!sheet) return {};
        tap(sheet->button(choice));
        toolkit::AlertView* alert = openAlert();
        EXPECT_NE(alert, nullptr);
        if (alert) tap(alert->button(0));
        QFile file(savedPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir out;
    QString savedPath;
    ExportDetailViewController::SaveRequest asked;
};

} // namespace

TEST_F(ReportsScreenTest, TheRingShowsEachCategorysSpendingOfThePeriodAndATapListsItsEntries) {
    ChartViewController* chart = openChart(0);
    ASSERT_NE(chart, nullptr);
    auto* ring = dynamic_cast<QPieSeries*>(chart->chartView->chart()->series().value(0));
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->count(), 2);
    // The ring is 450.00 + 42.50 = 492.50 in all: Rent has 91.4 % of it and Food 8.6 %, rounded to
    // whole percents. Salary and the Rent entry of the past period have no part in it.
    EXPECT_EQ(ring->slices()[0]->label(), "Rent: $450.00 (91 %)");
    EXPECT_EQ(ring->slices()[1]->label(), "Food: $42.50 (9 %)");
    EXPECT_DOUBLE_EQ(ring->slices()[1]->value(), 42.5);
    EXPECT_NE(ring->slices()[0]->color(), ring->slices()[1]->color());

    // Emitted by hand, which spares finding the slice's place on the screen.
    emit ring->clicked(ring->slices()[1]);
    settle();
    auto* entries = dynamic_cast<ChartEntriesViewController*>(navigation().topViewController());
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(navigationTitle(), "Food");
    EXPECT_EQ(entries->found().keys.size(), 2u);
    EXPECT_EQ(entries->entriesTableView->headerTitle(0), "Found: 2  Total: -$42.50");
}

TEST_F(ReportsScreenTest, TheMonthBarsShowSpendAndEarnAndATapListsTheMonthsEntries) {
    ChartViewController* chart = openChart(1);
    ASSERT_NE(chart, nullptr);
    auto* bars = dynamic_cast<QBarSeries*>(chart->chartView->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    const auto months = reports::spendAndEarnByMonth(ledger.db(), "1", currentDateValue());
    for (int i = 0; i < 12; ++i) {
        // The report counts in cents, the bars in whole currency units: 200000 cents become
        // 2000.0.
        EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(i), months[i].spentCents / 100.0);
        EXPECT_DOUBLE_EQ(bars->barSets()[1]->at(i), months[i].earnedCents / 100.0);
    }
    EXPECT_DOUBLE_EQ(bars->barSets()[1]->at(11), 2000.0);
    emit bars->barSets()[1]->clicked(11);
    settle();
    auto* entries = dynamic_cast<ChartEntriesViewController*>(navigation().topViewController());
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->found().totalCents, 200000);
}

TEST_F(ReportsScreenTest, EachChartSavesAsPngAndAsSvg) {
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        ChartViewController* chart = openChart(row);
        ASSERT_NE(chart, nullptr);
        savedPath = out.filePath(QString("chart%1.png").arg(row));
        // A PNG file starts with the byte 0x89 and the letters PNG.
        EXPECT_TRUE(saved(0).startsWith("\x89PNG"));
        EXPECT_EQ(asked.suffix, "png");
        savedPath = out.filePath(QString("chart%1.svg").arg(row));
        EXPECT_TRUE(saved(1).contains("<svg"));
        navigation().popToRootViewControllerAnimated(false);
        settle();
        // openMenuRow() flips home each time, so home is flipped back here; otherwise the next
        // round would close the menu instead of opening it.
        home().flipAction();
        settle();
    }
}

TEST_F(ReportsScreenTest, ASaveIntoTheDataFolderIsRefused) {
    ASSERT_NE(openChart(2), nullptr);
    savedPath = QString::fromStdString(ledger.documentsFolder()) + "/chart.png";
    // Not done through saved(), which would tap the alert away before its title could be read.
    tap(navigation().navigationBar()->rightButton());
    tap(openSheet()->button(0));
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Error with Export");
    EXPECT_FALSE(QFile::exists(savedPath));
}

TEST_F(ReportsScreenTest, BudgetHistoryListsThePastPeriodAndExportsItsCsv) {
    ASSERT_TRUE(reports::setRolloverMode(ledger.db(), std::stoll(ledger.scalar("SELECT ID FROM tblCategories WHERE "
                                                                               "category='Rent'")),
                                         reports::RolloverMode::CarryLeft, 0));
    openMenuRow(8);
    auto* history = dynamic_cast<BudgetHistoryViewController*>(navigation().topViewController());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(navigationTitle(), "Budget History");
    ASSERT_EQ(history->historyTableView->numberOfSections(), 1);
    ASSERT_EQ(history->historyTableView->numberOfRowsInSection(0), 2);
    auto* rent = dynamic_cast<BudgetHistoryCell*>(history->historyTableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(rent, nullptr);
    EXPECT_EQ(rent->nameLabel->text(), "Rent");
    EXPECT_EQ(rent->leftLabel->text(), "Left $50.00");
    // Only the 450.00 of 20 days ago counts: 500.00 + 0.00 - 450.00 leaves 50.00. The one of 3
    // days ago belongs to the current period, which the history leaves out.
    EXPECT_EQ(rent->figuresLabel->text(), "Budget $500.00 · Carry $0.00 · Spent $450.00");

    savedPath = out.filePath("history.csv");
    tap(navigation().navigationBar()->rightButton());
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Export");
    QFile file(savedPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    EXPECT_TRUE(csv.startsWith(reports::kBudgetHistoryCsvHeader));
    // The match starts at the comma before the name, so the columns in front of it stay unchecked.
    EXPECT_TRUE(csv.contains(",\"Rent\",\"500.00\",\"0.00\",\"450.00\",\"50.00\"\r\n")) << csv.toStdString();
}

TEST_F(ReportsScreenTest, WithoutAPastPeriodTheHistorySaysSo) {
    // The application has launched by now, so the screen has to read the periods when it opens.
    ledger.exec("DELETE FROM tblBudgetPeriods");
    openMenuRow(8);
    auto* history = dynamic_cast<BudgetHistoryViewController*>(navigation().topViewController());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->historyTableView->cellForRowAtIndexPath({0, 0})->textLabel()->text(),
              "No past budget periods yet.");
}
