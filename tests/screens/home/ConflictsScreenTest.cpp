#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "screens/home/ConflictsViewController.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"

#include <QTest>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

namespace {

constexpr int kConflictsMenuSection = 9;

// Food $12.50 on day 2 kept its amount over another device's $20.00, and Rent kept its memo over
// another's; a Gifts entry deleted on one device came back with another's edit. The rows are
// written as a sync writes them.
class ConflictsScreenTest : public ScreenTest {
protected:
    ConflictsScreenTest() {
        food = ledger.addRow("Food", "", "12.50", "0", day(2));
        rent = ledger.addRow("Rent", "", "800.00", "0", day(4));
        gifts = ledger.addRow("Gifts", "", "9.99", "0", day(5));
        launch();
        ledger.exec("INSERT INTO tblSyncConflicts (time, seq, tableName, rowKey, kind, columnName, kept, lost) VALUES "
                    "(1, 3, 'tblTransactions', " + std::to_string(food) + ", 'changed', 'amount', '12.50', '20.00'), "
                    "(1, 4, 'tblTransactions', " + std::to_string(gifts) + ", 'kept-over-delete', NULL, NULL, NULL), "
                    "(1, 4, 'tblTransactions', " + std::to_string(rent) + ", 'changed', 'MEMO', 'June', 'July')");
    }

    int menuSections() {
        home().menuTableView->reloadData();
        return home().menuTableView->numberOfSections();
    }
    QString menuText(int section) {
        // The row may lie below the fold: scrolled to, it is the one the table draws there.
        home().menuTableView->scrollToRowAtIndexPath({section, 0});
        toolkit::TableViewCell* cell = home().menuTableView->cellForRowAtIndexPath({section, 0});
        return cell ? cell->textLabel()->text() : QString();
    }
    ConflictsViewController* openFromMenu() {
        home().flipAction();
        tapRow(home().menuTableView, {kConflictsMenuSection, 0});
        return dynamic_cast<ConflictsViewController*>(navigation().topViewController());
    }
    QStringList rowTexts(ConflictsViewController& screen) {
        QStringList texts;
        for (int row = 0; row < screen.tableView->numberOfRowsInSection(0); ++row) {
            auto* cell = dynamic_cast<ConflictCell*>(screen.tableView->cellForRowAtIndexPath({0, row}));
            texts << (cell ? cell->titleLabel->text() + " | " + cell->detailLabel->text() : QString("(no conflict)"));
        }
        return texts;
    }
    std::string amountOf(int64_t key) {
        return ledger.scalar("SELECT amount FROM tblTransactions WHERE ID = " + std::to_string(key));
    }
    std::string reviewed() { return ledger.scalar("SELECT group_concat(reviewed, ',') FROM tblSyncConflicts ORDER BY ID"); }

    int64_t food = 0, rent = 0, gifts = 0;
};

} // namespace

// Each waiting conflict is a row in the user's words: the entry, the field, the value kept and
// the other one; a row with nothing to choose says what happened.
TEST_F(ConflictsScreenTest, RowsNameTheEntryTheFieldAndBothValues) {
    ConflictsViewController* screen = openFromMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigationTitle(), "Changed on Another Device");
    const QString food = "Food −$12.50 · " + QString::fromStdString(format::dateText(day(2), format::DateStyle::Medium,
                                                                                      format::DateStyle::None));
    const QStringList rows = rowTexts(*screen);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], food + " | Amount: kept $12.50, the other was $20.00");
    EXPECT_TRUE(rows[1].startsWith("Gifts −$9.99 · ")) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(" | Deleted on one device, edited on another: kept.")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].endsWith(" | Memo: kept June, the other was July")) << rows[2].toStdString();
}

// Keep leaves the entry as it is and takes the row off the list; a conflict with nothing else to
// take offers only Keep.
TEST_F(ConflictsScreenTest, KeepMarksTheConflictReviewedAndLeavesTheEntry) {
    ConflictsViewController* screen = openFromMenu();
    ASSERT_NE(screen, nullptr);
    tapRow(screen->tableView, {0, 1});
    toolkit::ActionSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"Keep", "Cancel"}));
    tap(sheet->button(0));
    settle();
    EXPECT_EQ(reviewed(), "0,1,0");
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 2);

    tapRow(screen->tableView, {0, 0});
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"Keep", "Use the Other Value", "Cancel"}));
    tap(sheet->button(0));
    settle();
    EXPECT_EQ(amountOf(food), "12.50");
    EXPECT_EQ(reviewed(), "1,1,0");
    EXPECT_EQ(rowTexts(*screen).size(), 1);
}

// Use the Other Value saves the entry as an edit does: one action, offered back by Ctrl+Z, which
// brings the kept value back; the conflict stays looked at.
TEST_F(ConflictsScreenTest, UseTheOtherValueIsOneActionThatUndoTakesBack) {
    ConflictsViewController* screen = openFromMenu();
    ASSERT_NE(screen, nullptr);
    const std::string actions = ledger.scalar("SELECT count(*) FROM tblJournal");
    tapRow(screen->tableView, {0, 0});
    toolkit::ActionSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    tap(sheet->button(1));
    settle();
    EXPECT_EQ(amountOf(food), "20.00");
    EXPECT_EQ(std::stoi(ledger.scalar("SELECT count(*) FROM tblJournal")), std::stoi(actions) + 1);
    EXPECT_EQ(reviewed(), "1,0,0");
    ASSERT_EQ(rowTexts(*screen).size(), 2);

    pressKey(Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(amountOf(food), "12.50");
    EXPECT_EQ(reviewed(), "1,0,0");
}

// The menu shows the row only while conflicts wait: it goes once the last one is looked at.
TEST_F(ConflictsScreenTest, TheMenuRowShowsOnlyWhileConflictsWait) {
    home().flipAction();
    EXPECT_EQ(menuSections(), kConflictsMenuSection + 1);
    EXPECT_EQ(menuText(kConflictsMenuSection), "Changed on Another Device");
    tapRow(home().menuTableView, {kConflictsMenuSection, 0});
    auto* screen = dynamic_cast<ConflictsViewController*>(navigation().topViewController());
    ASSERT_NE(screen, nullptr);
    for (int left = 3; left > 0; --left) {
        tapRow(screen->tableView, {0, 0});
        ASSERT_NE(openSheet(), nullptr);
        tap(openSheet()->button(0));
        settle();
    }
    EXPECT_EQ(reviewed(), "1,1,1");
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 1);
    navigation().popToRootViewControllerAnimated(false);
    settle();
    EXPECT_EQ(menuSections(), kConflictsMenuSection);

    ledger.exec("UPDATE tblSyncConflicts SET reviewed = 0 WHERE ID = 1");
    EXPECT_EQ(menuSections(), kConflictsMenuSection + 1);
}

// The alert after a sync offers to review: its Review button opens the screen.
TEST_F(ConflictsScreenTest, TheSyncAlertOpensTheScreen) {
    app().ledgerChangedElsewhere(3);
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Changed on Another Device");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"OK", "Review"}));
    tap(alert->button(1));
    settle();
    auto* screen = dynamic_cast<ConflictsViewController*>(navigation().topViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowTexts(*screen).size(), 3);
}
