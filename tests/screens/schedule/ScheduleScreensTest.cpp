// The scheduled entries on screen: the history's Due section and upcoming rows with the
// projected balance, Repeat… on the detail screen, and the Scheduled screen, driven by taps.
#include "screens/ScreenTest.h"
#include "screens/accounts/EditingGetTransferAmountViewController.h"
#include "screens/entry/EntryScreens.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/HomeCells.h"
#include "screens/schedule/ScheduleEditorScreen.h"
#include "screens/schedule/ScheduledViewController.h"
#include "format/Formatters.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/Text.h"

#include <QTest>

using namespace brindlet;
using namespace brindlet::test;
using namespace brindlet::schedule;
using std::chrono::days;

namespace {

// Every test starts from the same launched app: one earning of 1,000.00 three days ago on account
// 1, and Food as the only category. Expected balances and row numbers below build on that.
class ScheduleScreensTest : public ScreenTest {
protected:
    ScheduleScreensTest() {
        ledger.addRow("Salary", "", "1000.00", "1", currentDateValue() - 3 * 86400.0);
        // With the ledger's other categories gone, Food is row 0 of the spending list, which is
        // where the tests tap.
        ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
        ledger.addCategory("Food", "0", "100.00", "1", "1", "0");
        launch();
    }

    Day today() const { return Zone::system().today(); }
    // A 100.00 spending on account 1 that is not saved yet. With autoEnter false its due dates
    // wait as reminders in the Due section; with true they don't wait for the user.
    Schedule rent(const Rule& rule, bool autoEnter) {
        Schedule made;
        made.category = "Rent";
        made.amount = "100.00";
        made.accountID = 1;
        made.rule = rule;
        made.autoEnter = autoEnter;
        return made;
    }
    // The ledger is reloaded after saving so that the history shows the new schedule before the
    // test looks at it.
    void add(const Schedule& made) {
        ASSERT_TRUE(app().addSchedule(made));
        app().reloadLedger();
        settle();
    }
    toolkit::TableView* history() { return home().historyTableView; }
    QStringList headers() {
        QStringList titles;
        for (int s = 0; s < history()->numberOfSections(); ++s) titles << home().titleForHeaderInSection(*history(), s);
        return titles;
    }
    // Gives nullptr when the row has another kind of cell.
    ScheduledCustomCell* scheduledRow(toolkit::TableView* table, int section, int row) {
        return dynamic_cast<ScheduledCustomCell*>(table->cellForRowAtIndexPath({section, row}));
    }
    int rentEntries() { return std::stoi(ledger.scalar("SELECT COUNT(*) FROM tblTransactions WHERE category='Rent'")); }
    // The right bar button of whichever screen is on top, so the same helper saves an editor, an
    // amount or a transfer.
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
};

TEST_F(ScheduleScreensTest, RemindersWaitAtTheTopUntilEnteredOrSkipped) {
    EXPECT_EQ(headers(), QStringList{""}); // no schedule: the history as it always was
    // Weekly from seven days ago and not entered automatically: the times of last week and of
    // today are both due, which makes the two rows checked below.
    add(rent(Rule::everyWeeks(1, today() - days(7)), false));
    EXPECT_EQ(headers(), (QStringList{"Due", "Upcoming", "Entries"}));
    ASSERT_EQ(history()->numberOfRowsInSection(0), 2);
    ScheduledCustomCell* oldest = scheduledRow(history(), 0, 0);
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->nameLabel->text(), "Rent");
    EXPECT_TRUE(oldest->whenLabel->text().startsWith("Due ")) << oldest->whenLabel->text().toStdString();
    EXPECT_EQ(oldest->amountLabel->text(), "-$100.00");

    tapRow(history(), {0, 0});
    toolkit::ActionSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"Enter", "Skip", "Edit", "Cancel"}));
    // Button 0 is Enter. It writes one rent, so the balance goes from 1,000.00 to 900.00 and one
    // of the two reminders is left.
    tap(sheet->button(0));
    settle();
    EXPECT_EQ(rentEntries(), 1);
    EXPECT_EQ(navigationTitle(), "$900.00"); // the balance counts what was entered
    ASSERT_EQ(history()->numberOfRowsInSection(0), 1);

    tapRow(history(), {0, 0});
    tap(openSheet()->button(1)); // Skip
    settle();
    // Skip clears the reminder without writing an entry. With nothing left to decide, the Due
    // section disappears as well.
    EXPECT_EQ(rentEntries(), 1);
    EXPECT_EQ(headers(), (QStringList{"Upcoming", "Entries"}));
}

// Edit enters the reminder and opens the entry to change, in editing mode.
TEST_F(ScheduleScreensTest, EditEntersTheReminderAndOpensItsDetail) {
    add(rent(Rule::everyDays(1, today()), false));
    tapRow(history(), {0, 0});
    // Button 2 is Edit. The rent is already in the ledger when the detail screen opens, as the
    // count of 1 at the end shows.
    tap(openSheet()->button(2));
    settle();
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isEditing());
    EXPECT_EQ(detail->transaction()->category(), "Rent");
    EXPECT_EQ(rentEntries(), 1);
}

// Balance 1,000.00, rent of 100.00 weekly from tomorrow: the rows to come are dimmed and not in
// the title's balance; the month's end counts each one of them up to its last day.
TEST_F(ScheduleScreensTest, UpcomingRowsAreDimmedAndTheMonthEndCountsThem) {
    add(rent(Rule::everyWeeks(1, today() + days(1)), true));
    EXPECT_EQ(headers(), (QStringList{"Upcoming", "Entries"}));
    EXPECT_EQ(navigationTitle(), "$1,000.00");
    const Day monthEnd = lastDayOfMonth(today());
    // Counts the weekly dates from tomorrow to the end of the month. On the 10th of a 30-day month
    // the first is the 11th: (30 - 11) / 7 + 1 = 3, for the 11th, 18th and 25th, and the
    // projection is 700.00. On the last day of the month tomorrow is already past the end, and the
    // count is 0.
    const int64_t inMonth = monthEnd >= today() + days(1) ? (monthEnd - (today() + days(1))).count() / 7 + 1 : 0;
    ScheduledCustomCell* projected = scheduledRow(history(), 0, 0);
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(projected->nameLabel->text(), "Projected at month end");
    EXPECT_EQ(projected->amountLabel->text(),
              toolkit::toQString(format::currencyText(1000.0 - 100.0 * static_cast<double>(inMonth))));
    // The projection takes the first row, then one row for each coming time. The next one, on day
    // 36, is not listed.
    ASSERT_EQ(history()->numberOfRowsInSection(0), 1 + 5); // days 1, 8, 15, 22 and 29
    ScheduledCustomCell* next = scheduledRow(history(), 0, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->nameLabel->text(), "Rent");
    EXPECT_NE(next->nameLabel->textColor(), QColor(Qt::black));
    EXPECT_EQ(projected->nameLabel->textColor(), QColor(Qt::black));
    tapRow(history(), {0, 1}); // still to come: nothing to open
    EXPECT_EQ(navigation().topViewController(), &home());
    // The tap entered nothing: the salary is still the only entry.
    EXPECT_EQ(history()->numberOfRowsInSection(1), 1);
}

TEST_F(ScheduleScreensTest, RepeatOnTheDetailScreenMakesAScheduleFromTheEntry) {
    tapRow(history(), {0, 0});
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->tableView->numberOfSections(), 8);
    // The last of the eight sections holds the Repeat row, so the count checked above guards this
    // index.
    tapRow(detail->tableView, {7, 0});
    auto* editor = dynamic_cast<ScheduleEditorScreen*>(navigation().topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(navigationTitle(), "Repeat");
    EXPECT_EQ(editor->everyPicker->selectedRowInComponent(1), 2); // monthly, as entries mostly are

    // The arguments are row and component. Component 0 is the number, where row 1 stands for 2;
    // component 1 is the unit, where row 1 is weeks and row 2 months.
    editor->everyPicker->tapRow(1, 0); // every 2
    editor->everyPicker->tapRow(1, 1); // weeks
    tap(editor->countField);
    type("3");
    // The switch starts on, so one tap turns automatic entry off.
    tap(editor->autoEnterSwitch); // remind me
    const Day entryDay = today() - days(3);
    // The date a number of weeks after the entry, in the format of the label. The time of day is
    // set to noon and doesn't appear in the text.
    const auto shown = [&](int weeks) {
        return toolkit::toQString(format::dateText(Zone::system().dateValueAt(entryDay + days(7 * weeks), 12 * 60),
                                                   format::DateStyle::Medium, format::DateStyle::None));
    };
    // The entry is the first time; two more are left of three.
    EXPECT_EQ(editor->nextLabel->text(), "Next: " + shown(2) + " · " + shown(4));
    tapSave();
    settle();
    EXPECT_EQ(navigation().topViewController(), detail);

    const auto made = app().schedules();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].category, "Salary");
    EXPECT_EQ(made[0].kind, Kind::Earn);
    // The rule starts on the entry's own day, not today, and its count of three includes the
    // entry.
    EXPECT_EQ(made[0].rule, Rule::everyWeeks(2, entryDay).endingAfter(3));
    EXPECT_FALSE(made[0].autoEnter);
    EXPECT_EQ(made[0].nextDue, entryDay + days(14)); // the entry itself was the first time
    EXPECT_EQ(std::stoi(ledger.scalar("SELECT COUNT(*) FROM tblTransactions")), 1);
}

TEST_F(ScheduleScreensTest, TheScheduledScreenPausesSkipsAndDeletes) {
    // The rule is tied to the last day of the month, which the row's text has to say, whatever day
    // the test runs on.
    add(rent(Rule::everyMonths(1, today() + days(2), kLastDay), true));
    home().flipAction();
    settle();
    tapRow(home().menuTableView, {6, 0});
    auto* scheduled = dynamic_cast<ScheduledViewController*>(navigation().topViewController());
    ASSERT_NE(scheduled, nullptr);
    EXPECT_EQ(navigationTitle(), "Scheduled");
    ScheduledCustomCell* row = scheduledRow(scheduled->tableView, 0, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->whenLabel->text().endsWith(" · every month, last day")) << row->whenLabel->text().toStdString();

    tapRow(scheduled->tableView, {0, 0});
    EXPECT_EQ(openSheet()->buttonTitles(), (QStringList{"Edit", "Skip Next", "Pause", "Delete", "Cancel"}));
    // Button 2 pauses the schedule. The row then ends in "paused" instead of the rule, and the
    // same button reads "Resume" the next time.
    tap(openSheet()->button(2));
    settle();
    EXPECT_TRUE(scheduledRow(scheduled->tableView, 0, 0)->whenLabel->text().endsWith(" · paused"));
    EXPECT_TRUE(app().schedules()[0].paused);

    tapRow(scheduled->tableView, {0, 0});
    EXPECT_EQ(openSheet()->buttonTitles()[2], "Resume");
    const auto before = app().schedules()[0].nextDue;
    // Skipping works while the schedule is paused, and moves the next date on.
    tap(openSheet()->button(1)); // Skip Next
    settle();
    EXPECT_GT(app().schedules()[0].nextDue, before);

    tapRow(scheduled->tableView, {0, 0});
    tap(openSheet()->button(3)); // Delete
    // Delete asks first; the schedule goes only after button 1 of the alert.
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Delete Schedule");
    tap(openAlert()->button(1));
    settle();
    EXPECT_TRUE(app().schedules().empty());
    // With no schedule left the table still has a row, drawn by a different cell.
    EXPECT_NE(dynamic_cast<InfoCustomCell*>(scheduled->tableView->cellForRowAtIndexPath({0, 0})), nullptr);
}

// The Repeat row of the amount entry and transfer screens chooses; the schedule is made once the
// entry is saved, from it, the entry its first time.
TEST_F(ScheduleScreensTest, TheEntryScreensRepeatRowMakesTheScheduleOnSave) {
    tap(home().spendButton);
    auto* categories = dynamic_cast<SpendCatViewController*>(navigation().topViewController());
    ASSERT_NE(categories, nullptr);
    tapRow(categories->categorytableView(), {0, 0});
    auto* amount = dynamic_cast<EditingGetAmountViewController*>(navigation().topViewController());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->repeatTableView->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "Repeat: never");
    tapRow(amount->repeatTableView, {0, 0});
    auto* editor = dynamic_cast<ScheduleEditorScreen*>(navigation().topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->noRepeatButton->isVisible());
    editor->everyPicker->tapRow(1, 1); // weekly
    // Saves the editor, not the entry. It returns to the amount screen, which holds the chosen
    // rule until its own Save.
    tapSave();
    ASSERT_EQ(navigation().topViewController(), amount);
    EXPECT_EQ(amount->repeatTableView->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "Repeat: every week");
    EXPECT_TRUE(app().schedules().empty()); // nothing yet: the entry is not made
    tap(amount->textField);
    // Typed as 12.5 and stored as 12.50, in the schedule as well.
    type("12.5");
    tapSave();
    settle();
    ASSERT_EQ(navigation().topViewController(), &home());
    auto made = app().schedules();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].category, "Food");
    EXPECT_EQ(made[0].amount, "12.50");
    EXPECT_EQ(made[0].rule, Rule::everyWeeks(1, today()));
    // Today's entry was the first time, so the next one is a week away and not today.
    EXPECT_EQ(made[0].nextDue, today() + days(7));

    // A transfer needs a second account, which goes straight into the ledger while the app is
    // running.
    const int64_t savings = ledger.addAccount("Savings");
    tap(navigation().navigationBar()->leftButton());
    tap(openSheet()->button(1)); // Transfer
    auto* transfer = dynamic_cast<EditingGetTransferAmountViewController*>(navigation().topViewController());
    ASSERT_NE(transfer, nullptr);
    // On the transfer screen Repeat is row 1 of the date table, not a table of its own as on the
    // amount screen.
    tapRow(transfer->dateTableView, {0, 1});
    tapSave(); // monthly, as offered
    tap(transfer->textField);
    type("40");
    tapSave();
    settle();
    made = app().schedules();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].kind, Kind::Transfer);
    EXPECT_EQ(made[1].accountID, 1);
    EXPECT_EQ(made[1].toAccountID, savings);
    EXPECT_EQ(made[1].amount, "40.00");
    // The rule is monthly and months differ in length, so the expected date is worked out from the
    // rule and not by adding a fixed number of days.
    EXPECT_EQ(made[1].nextDue, made[1].rule.nextAfter(today()));
    // Each of the two schedules has its first time recorded with the entry that was saved for it.
    EXPECT_EQ(ledger.scalar("SELECT COUNT(*) FROM tblScheduleOccurrences WHERE transactionID > 0"), "2");
}

} // namespace

namespace {

// The budget period from 60 days ago: 30.00 of Food every 10 days from tomorrow up to the period's
// last day, and an earning that does not count; the panel adds them up beside spent and left over.
TEST_F(ScheduleScreensTest, TheBudgetPanelShowsTheScheduledSpendingLeftInThePeriod) {
    app().resetBudget(currentDateValue() - 60 * 86400.0);
    Schedule food = rent(Rule::everyDays(10, today() + days(1)), true);
    food.category = "Food";
    food.amount = "30.00";
    // A copy with the same amount and dates, turned into an earning. If the panel counted it, the
    // total would be twice what is expected.
    Schedule salary = food;
    salary.kind = Kind::Earn;
    add(food);
    add(salary);
    tap(home().spendButton);
    auto* categories = dynamic_cast<SpendCatViewController*>(navigation().topViewController());
    ASSERT_NE(categories, nullptr);
    const Day end = budgetPeriodEnd(app().getLastBudgetResetDate(), today(), Zone::system());
    // Counts the times from tomorrow to the period's last day. If that is 25 days from now, (25 -
    // 1) / 10 + 1 = 3, for days 1, 11 and 21, and the panel shows 90.00. If the period ends today
    // the count is 0.
    const int64_t times = end > today() ? (end - (today() + days(1))).count() / 10 + 1 : 0;
    EXPECT_EQ(categories->scheduledtitleLabel->text(), "Scheduled:");
    EXPECT_EQ(categories->scheduledamountLabel->text(),
              toolkit::toQString(format::currencyText(30.0 * static_cast<double>(times))));
}

} // namespace
