// Pictures of the find row, the rollover, the budget history and every report, as a user reaches
// them, for a look under a real X server at any scale and in any language:
//
//     DISPLAY=:98 QT_SCALE_FACTOR=2 LANG=de_DE.UTF-8 build/default/bin/screen_shots FOLDER
//
// Each screen is written as FOLDER/NAME.png, grabbed from the window as it is drawn. Not a test:
// it asserts nothing and needs a display.
#include "reports/BudgetHistory.h"
#include "screens/ScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "screens/reports/BudgetHistoryViewController.h"
#include "screens/reports/ReportsViewController.h"

#include "toolkit/Resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// Set once in main() before the tests run; shoot() writes into it.
QString folder;

class ScreenShots : public ScreenTest {
protected:
    // Nothing here is random: the figures come from fixed values and the loop counters, so runs on
    // different days differ only in their dates. The data goes in before launch(), which opens the
    // screens on it.
    void SetUp() override {
        ledger.addAccount("Savings");
        ledger.exec("DELETE FROM tblCategories");
        const char* categories[][2] = {{"Groceries", "300.00"}, {"Rent", "900.00"}, {"Utilities", "150.00"},
                                       {"Fuel", "120.00"},      {"Dining", "100.00"}, {"Health", "80.00"},
                                       {"Gifts", "50.00"},      {"Books", "40.00"},   {"Travel", "200.00"}};
        for (const auto& [name, budget] : categories) ledger.addCategory(name, "0", budget);
        ledger.addCategory("Salary", "1", "0.00");
        const double now = currentDateValue();
        const double month = 30.4 * 86400;
        const char* payees[] = {"Corner Market", "City Power", "Plumber Jones", "Shell", "Bistro 21", "Pharmacy"};
        for (int i = 0; i < 240; ++i) {
            // 7 and 9 share no factor, so nine entries in a row reach all nine categories: i = 0,
            // 1, 2 gives Groceries, Books, Health.
            const auto& category = categories[(i * 7) % 9];
            const double date = now - (i % 12) * month - (i % 29) * 86400.0 - 3600;
            const int cents = 1200 + (i * 3517) % 14000;
            // 10 + cents % 90 gives 10 to 99, so two digits without padding. For i = 1, cents is
            // 4717 and the amount "47.47".
            const int64_t key = ledger.addRow(category[0], "", std::to_string(cents / 100) + "." +
                                                                   std::to_string(10 + cents % 90),
                                              "0", date, i % 5 == 3 ? "2" : "1", i % 5 ? "1" : "0");
            // The payee goes into the SQL as it stands, so the names above must hold no
            // apostrophe.
            ledger.exec("UPDATE tblTransactions SET PAYEE = '" + std::string(payees[i % 6]) + "', MEMO = 'week " +
                        std::to_string(i % 52) + "' WHERE ID = " + std::to_string(key));
        }
        for (int m = 0; m < 12; ++m) ledger.addRow("Salary", "", "2450.00", "1", now - m * month - 5 * 86400.0);
        ledger.addRow("Salary", "", "600.00", "1", now - 3 * month, "2");
        // Oldest first: three resets make two past periods and the current one.
        ASSERT_TRUE(ledger.app().resetBudget(now - 3 * month));
        ASSERT_TRUE(ledger.app().resetBudget(now - 2 * month));
        ASSERT_TRUE(ledger.app().resetBudget(now - month));
        for (const auto& row : ledger.rows("SELECT ID FROM tblCategories WHERE income = '0' LIMIT 4")) {
            const int64_t id = std::stoll(row[0]);
            reports::setRolloverMode(ledger.db(), id,
                                     id % 2 ? reports::RolloverMode::CarryLeft
                                            : reports::RolloverMode::CarryLeftAndOverspent,
                                     0);
        }
        launch();
        window->window().show();
        settle();
    }
    // The folder must exist beforehand, as save() does not create it.
    void shoot(const QString& name) {
        QTest::qWait(400); // transitions end
        settle();
        window->window().grab().save(folder + "/" + name + ".png");
    }
    // Taps the menu button only while the menu is closed, so it can also follow a picture of the
    // open menu.
    void openMenuRow(int section) {
        if (!home().menuShows()) tap(navigation().navigationBar()->rightView());
        QTest::qWait(900);
        home().menuTableView->scrollToRowAtIndexPath({section, 0});
        tapRow(home().menuTableView, {section, 0});
    }
};

} // namespace

TEST_F(ScreenShots, Find) {
    home().findField->setFocus();
    // "market" is part of the payee "Corner Market", which 40 of the 240 seeded spend entries
    // carry (i % 6 == 0).
    QTest::keyClicks(home().findField, "market");
    shoot("find");
    tap(home().filtersButton);
    shoot("find-filters");
}

TEST_F(ScreenShots, Rollover) {
    tap(home().spendButton);
    shoot("spend-rollover");
    auto* spend = dynamic_cast<SpendCatViewController*>(navigation().topViewController());
    toolkit::TableViewCell* row = spend->categorytableView()->cellForRowAtIndexPath({0, 0});
    // findChildren() goes down to every depth; the parent check keeps to the buttons that sit
    // right on the row. The loop ends at the first tap, as that leads to another screen and the
    // list of buttons was made before it.
    for (QAbstractButton* button : row->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->parentWidget() == row) {
            tap(button);
            break;
        }
    shoot("category-editor-rollover");
}

TEST_F(ScreenShots, MenuAndHistory) {
    if (!home().menuShows()) tap(navigation().navigationBar()->rightView());
    QTest::qWait(900);
    // Brings the row of the budget history into the picture.
    home().menuTableView->scrollToRowAtIndexPath({8, 0});
    shoot("menu");
    openMenuRow(8);
    shoot("budget-history");
}

TEST_F(ScreenShots, Reports) {
    openMenuRow(7);
    shoot("reports");
    auto* reports = dynamic_cast<ReportsViewController*>(navigation().topViewController());
    for (int chart = 0; chart < 3; ++chart) {
        tapRow(reports->reportsTableView, {0, chart});
        shoot("chart-" + QString::number(chart));
        // Without going back, the next tapRow() would aim at a list that a chart has replaced.
        navigation().popViewControllerAnimated(false);
        settle();
    }
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    toolkit::setResourceFolder(BRINDLET_SEED_DIR);
    toolkit::loadTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest() has taken its own flags out of argv by now, so argv[1] is the folder even
    // after --gtest_filter. Without a folder the pictures go to the current one.
    folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    return RUN_ALL_TESTS();
}
