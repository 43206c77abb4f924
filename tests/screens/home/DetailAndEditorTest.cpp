#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "support/SqlFaults.h"
#include "toolkit/Button.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

class DetailAndEditorTest : public ScreenTest {
protected:
    // Opens the newest history entry, as a tap on its row does.
    DetailViewController* openNewestEntry() {
        tapRow(home().historyTableView, {0, 0});
        auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
        EXPECT_NE(detail, nullptr);
        return detail;
    }
    EditingViewController* editor() { return dynamic_cast<EditingViewController*>(navigation().topViewController()); }
    QString fieldText(DetailViewController* detail, int section) {
        return detail->tableView->cellForRowAtIndexPath({section, 0})->textLabel()->text();
    }
    void tapEditOrDone() { tap(navigation().navigationBar()->rightButton()); }
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    void tapCancel() { tap(navigation().navigationBar()->leftButton()); }
    void retype(const QString& text) {
        editor()->textField->clear();
        QTest::keyClicks(editor()->textField, text);
    }
    std::string row(const std::string& columns) { return ledger.scalar("SELECT " + columns + " FROM tblTransactions"); }

    void SetUp() override {
        key = ledger.addRow("Food", "Lunch", "4.00", "0", day(3));
        ledger.exec("UPDATE tblTransactions SET PAYEE='Deli', MEMO='with Ann', checknum='104'");
        launch();
    }
    int32_t key = 0;
};

TEST_F(DetailAndEditorTest, TheDetailScreenShowsTheSevenFieldsAndWritesNothingWhenPushed) {
    app().transactions()[0]->hydrate(); // read once, so the tap reads nothing over the change below
    app().transactions()[0]->setMemo("changed but not saved");
    DetailViewController* detail = openNewestEntry();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(navigationTitle(), "Transaction Detail");
    const QStringList headers{"Category", "Subcategory", "Amount", "Create Date", "Payee/From", "Memo", "Check #"};
    for (int section = 0; section < 7; ++section) EXPECT_EQ(detail->tableView->headerTitle(section), headers[section]);
    EXPECT_EQ(fieldText(detail, 0), "Food");
    EXPECT_EQ(fieldText(detail, 1), "Lunch");
    EXPECT_EQ(fieldText(detail, 2), "4.00");
    EXPECT_EQ(fieldText(detail, 3).toStdString(),
              format::dateText(day(3), format::DateStyle::Medium, format::DateStyle::None));
    EXPECT_EQ(fieldText(detail, 4), "Deli");
    EXPECT_EQ(fieldText(detail, 6), "104");
    EXPECT_EQ(row("MEMO"), "with Ann");

    // Rows do nothing until Edit, and then each shows a disclosure indicator.
    tapRow(detail->tableView, {0, 0});
    EXPECT_EQ(navigation().topViewController(), detail);
    EXPECT_EQ(detail->tableView->cellForRowAtIndexPath({0, 0})->shownAccessoryType(), toolkit::AccessoryType::None);
    tapEditOrDone();
    EXPECT_TRUE(detail->isEditing());
    EXPECT_EQ(navigation().navigationBar()->leftView(), nullptr); // no way back while editing
    for (int section = 0; section < 7; ++section)
        EXPECT_EQ(detail->tableView->cellForRowAtIndexPath({section, 0})->shownAccessoryType(),
                  toolkit::AccessoryType::DisclosureIndicator);
    tapEditOrDone();
    EXPECT_EQ(row("MEMO"), "changed but not saved");
    EXPECT_NE(navigation().navigationBar()->leftView(), nullptr);
}

TEST_F(DetailAndEditorTest, AnAmountIsCheckedAndNormalisedAndDoneStoresIt) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {2, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(navigationTitle(), "Amount");
    EXPECT_EQ(editor()->textField->placeholderText(), "Amount of Entry");
    EXPECT_EQ(editor()->textField->text(), "4.00");
    EXPECT_TRUE(editor()->textField->hasFocus());
    EXPECT_EQ(editor()->textField->keyboardType(), toolkit::TextField::Keyboard::NumbersAndPunctuation);

    for (const QString& wrong : {QString("abc"), QString("")}) {
        retype(wrong);
        tapSave();
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr) << wrong.toStdString();
        EXPECT_EQ(alert->title(), "Amount");
        EXPECT_EQ(alert->message(), "Invalid Amount");
        tap(alert->button(0));
        EXPECT_NE(editor(), nullptr); // the editor stays open
        EXPECT_EQ(editor()->textField->text(), wrong);
    }
    retype("12.5");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), detail);
    EXPECT_EQ(fieldText(detail, 2), "12.50");
    EXPECT_EQ(row("amount"), "4.00"); // written only by Done
    tapEditOrDone();
    EXPECT_EQ(row("amount"), "12.50");
}

TEST_F(DetailAndEditorTest, AmountsFollowTheUsersDecimalSeparator) {
    format::setDeviceLocale("de_DE");
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {2, 0});
    retype("12,5");
    tapSave();
    tapEditOrDone();
    format::setDeviceLocale("en_US");
    EXPECT_EQ(row("amount"), "12,50");
}

TEST_F(DetailAndEditorTest, EveryTextFieldCanBeChangedThroughTheEditor) {
    struct Field {
        int section;
        const char* typed;
    };
    const Field fields[] = {{0, "Meals"}, {1, "Dinner"}, {4, "Bistro"}, {5, "birthday"}, {6, "105"}};
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    for (const Field& field : fields) {
        tapRow(detail->tableView, {field.section, 0});
        ASSERT_NE(editor(), nullptr);
        EXPECT_TRUE(editor()->textField->isEnabled());
        EXPECT_FALSE(editor()->datePicker->isVisible());
        retype(field.typed);
        tapSave();
        EXPECT_EQ(fieldText(detail, field.section), field.typed);
    }
    tapEditOrDone();
    EXPECT_EQ(row("category || '|' || subcategory || '|' || PAYEE || '|' || MEMO || '|' || checknum"),
              "Meals|Dinner|Bistro|birthday|105");
}

// Done whose write the disk refuses: the alert, then the entry as the file holds it, and the
// refused memo never lands later.
TEST_F(DetailAndEditorTest, ADoneTheFileRefusesShowsTheStoredEntryAgain) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {5, 0});
    retype("refused by the disk");
    tapSave();
    EXPECT_EQ(fieldText(detail, 5), "refused by the disk");
    {
        ScopedSqlFault full("UPDATE tblTransactions", SQLITE_FULL);
        tapEditOrDone();
    }
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Could Not Save Entry");
    tap(alert->button(0));
    EXPECT_EQ(fieldText(detail, 5), "with Ann");
    launch(); // the shutdown write-back runs
    EXPECT_EQ(row("MEMO"), "with Ann");
}

TEST_F(DetailAndEditorTest, CancelLeavesTheFieldAsItWas) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {4, 0});
    retype("Somebody else");
    tapCancel();
    EXPECT_EQ(fieldText(detail, 4), "Deli");
    tapEditOrDone();
    EXPECT_EQ(row("PAYEE"), "Deli");
}

// What the editor shows for a date, and what the wheels show under their band.
std::string editorText(double date) {
    return format::dateText(date, format::DateStyle::Medium, format::DateStyle::Short);
}

QStringList underTheBand(toolkit::PickerView* wheels) {
    QStringList shown;
    for (int c = 0; c < wheels->numberOfComponents(); ++c)
        shown << wheels->titleForRow(wheels->selectedRowInComponent(c), c);
    return shown;
}

void turnMouseWheel(QWidget* wheel, int notches) { // negative: towards the user, later rows
    const QPointF centre = QRectF(wheel->rect()).center();
    QWheelEvent event(centre, wheel->mapToGlobal(centre), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(wheel, &event);
}

void press(QWidget* wheel, QPoint at) { QTest::mousePress(wheel, Qt::LeftButton, {}, at); }

void moveTo(QWidget* wheel, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, wheel->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wheel, &event);
}

TEST_F(DetailAndEditorTest, TheDateShownOnTheWheelsIsTheDateSaveStores) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {3, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->textField->isEnabled());
    EXPECT_TRUE(editor()->datePicker->isVisible());
    EXPECT_FALSE(editor()->datamodePickerView->isVisible());
    toolkit::DatePicker* picker = editor()->datePicker;
    toolkit::PickerView* wheels = picker->wheels();
    // In en_US the hours run 1 to 12 beside AM and PM: 3 January, 12:00 PM.
    ASSERT_TRUE(picker->usesTwelveHourClock());
    ASSERT_EQ(wheels->numberOfComponents(), 4);
    EXPECT_EQ(wheels->titleForRow(0, toolkit::DatePicker::Hour), "1");
    EXPECT_EQ(wheels->titleForRow(11, toolkit::DatePicker::Hour), "12");
    EXPECT_EQ(underTheBand(wheels).mid(1), (QStringList{"12", "00", "PM"}));
    EXPECT_EQ(editor()->textField->text().toStdString(), editorText(day(3)));

    struct Step {
        const char* input;
        std::function<void()> act;
        double expected;
        QStringList band; // hour, minute, meridiem
        int dayOfJanuary;
    };
    using toolkit::DatePicker;
    QWidget* minutes = wheels->wheel(DatePicker::Minute);
    QWidget* hours = wheels->wheel(DatePicker::Hour);
    QWidget* days = wheels->wheel(DatePicker::Day);
    const int rowHeight = toolkit::PickerWheel::kRowHeight;
    const QPoint centre = hours->rect().center();
    const Step steps[] = {
        {"mouse wheel on the minutes", [&] { turnMouseWheel(minutes, -3); }, day(3) + 3 * 60, {"12", "03", "PM"}, 3},
        {"Down twice on the days",
         [&] {
             tap(days); // a tap on the band takes the keyboard and keeps the day
             pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Down);
         },
         day(5) + 3 * 60,
         {"12", "03", "PM"},
         5},
        {"Page Up on the days", [&] { pressKey(Qt::Key_PageUp); }, day(1) + 3 * 60, {"12", "03", "PM"}, 1},
        {"Page Down on the days", [&] { pressKey(Qt::Key_PageDown); }, day(5) + 3 * 60, {"12", "03", "PM"}, 5},
        {"a drag down two rows on the hours",
         [&] {
             press(hours, centre);
             moveTo(hours, centre + QPoint(0, rowHeight));
             moveTo(hours, centre + QPoint(0, 2 * rowHeight));
             QTest::mouseRelease(hours, Qt::LeftButton, {}, centre + QPoint(0, 2 * rowHeight));
             settle();
         },
         day(5) + 10 * 3600 + 3 * 60,
         {"10", "03", "PM"},
         5},
        {"a tap on AM",
         [&] {
             QTest::mouseClick(wheels->wheel(DatePicker::Meridiem), Qt::LeftButton, {},
                               wheels->wheel(DatePicker::Meridiem)->rect().center() - QPoint(0, rowHeight));
         },
         day(5) - 2 * 3600 + 3 * 60,
         {"10", "03", "AM"},
         5},
    };
    for (const Step& step : steps) {
        step.act();
        settle();
        EXPECT_EQ(picker->date(), step.expected) << step.input;
        EXPECT_EQ(underTheBand(wheels).mid(1), step.band) << step.input;
        EXPECT_EQ(editor()->textField->text().toStdString(), editorText(picker->date())) << step.input;
        const QString dayShown = underTheBand(wheels).front();
        EXPECT_TRUE(dayShown.contains(QRegularExpression(QStringLiteral("\\bJan %1\\b").arg(step.dayOfJanuary))))
            << step.input << ": " << dayShown.toStdString();
    }
    const double picked = picker->date();
    tapSave();
    EXPECT_EQ(fieldText(detail, 3).toStdString(),
              format::dateText(picked, format::DateStyle::Medium, format::DateStyle::None));
    tapEditOrDone();
    EXPECT_EQ(std::stod(row("date")), picked);
    EXPECT_EQ(picked, day(5) - 2 * 3600 + 3 * 60); // 5 January, 10:03 AM
}

TEST_F(DetailAndEditorTest, ADragChangesTheDateTheMomentTheBandShowsAnotherRow) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {3, 0});
    toolkit::PickerView* wheels = editor()->datePicker->wheels();
    QWidget* minutes = wheels->wheel(toolkit::DatePicker::Minute);
    const QPoint centre = minutes->rect().center();
    press(minutes, centre);
    moveTo(minutes, centre - QPoint(0, toolkit::PickerWheel::kRowHeight * 2 / 3)); // the finger still down
    EXPECT_EQ(wheels->selectedRowInComponent(toolkit::DatePicker::Minute), 1);
    EXPECT_EQ(editor()->datePicker->date(), day(3) + 60);
    EXPECT_EQ(editor()->textField->text().toStdString(), editorText(day(3) + 60));
    QTest::mouseRelease(minutes, Qt::LeftButton, {}, centre - QPoint(0, toolkit::PickerWheel::kRowHeight * 2 / 3));
    EXPECT_EQ(editor()->datePicker->date(), day(3) + 60); // it settles on the row it showed
}

TEST_F(DetailAndEditorTest, A24HourLocaleCountsTheHoursWithoutAmOrPm) {
    format::setDeviceLocale("de_DE");
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {3, 0});
    toolkit::PickerView* wheels = editor()->datePicker->wheels();
    EXPECT_FALSE(editor()->datePicker->usesTwelveHourClock());
    ASSERT_EQ(wheels->numberOfComponents(), 3);
    EXPECT_EQ(wheels->numberOfRowsInComponent(toolkit::DatePicker::Hour), 24);
    EXPECT_EQ(underTheBand(wheels).mid(1), (QStringList{"12", "00"}));
    turnMouseWheel(wheels->wheel(toolkit::DatePicker::Hour), -9);
    settle();
    EXPECT_EQ(editor()->datePicker->date(), day(3) + 9 * 3600);
    EXPECT_EQ(underTheBand(wheels).mid(1), (QStringList{"21", "00"}));
    EXPECT_EQ(editor()->textField->text().toStdString(), editorText(day(3) + 9 * 3600));
    format::setDeviceLocale("en_US");
}

TEST_F(DetailAndEditorTest, TheBudgetStartIsPickedFromTheMenuAndShownThereOnReturn) {
    home().flipAction();
    const double before = currentDateValue();
    tapRow(home().menuTableView, {1, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(navigationTitle(), "Reset Date");
    EXPECT_EQ(editor()->textField->placeholderText(), "Reset Date");
    EXPECT_GE(editor()->datePicker->date(), before - 1); // now
    tapCancel();
    EXPECT_FALSE(app().getLastBudgetResetDate().has_value());

    tapRow(home().menuTableView, {1, 0});
    toolkit::PickerView* wheels = editor()->datePicker->wheels();
    wheels->tapRow(wheels->selectedRowInComponent(0) - 10, 0);
    const double picked = editor()->datePicker->date();
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(app().getLastBudgetResetDate(), picked);
    auto* reset = dynamic_cast<MenuCustomCell*>(home().menuTableView->cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->explainLabel->text().toStdString(),
              format::dateText(picked, format::DateStyle::Short, format::DateStyle::Short));
}

TEST_F(DetailAndEditorTest, ChoiceModesOfferTheirTwoTextsAndCannotBeTyped) {
    using DataMode = EditingViewController::DataMode;
    struct Mode {
        DataMode dataMode;
        const char* key;
        QStringList rows;
    };
    const Mode modes[] = {
        {DataMode::DataChoice, "dataMode", {"Transactions", "Budget Totals"}},
        {DataMode::AccountChoice, "accountMode", {"Current Account", "All Accounts"}},
    };
    for (const Mode& mode : modes) {
        auto options = std::make_shared<ExportOptions>();
        EditingViewController* shared = SharedEditor::shared().editingViewController();
        shared->configure({.editedObject = options,
                           .dataMode = mode.dataMode,
                           .editedFieldKey = mode.key,
                           .textValue = mode.rows[0],
                           .title = "Export",
                           .placeholder = "Export"});
        navigation().pushViewController(shared, true);
        settle();
        EXPECT_FALSE(shared->textField->isEnabled());
        ASSERT_TRUE(shared->datamodePickerView->isVisible());
        ASSERT_EQ(shared->datamodePickerView->numberOfRowsInComponent(0), 2);
        EXPECT_EQ(shared->datamodePickerView->titleForRow(0, 0), mode.rows[0]);
        EXPECT_EQ(shared->datamodePickerView->titleForRow(1, 0), mode.rows[1]);
        shared->datamodePickerView->tapRow(1, 0);
        EXPECT_EQ(shared->textField->text(), mode.rows[1]);
        tapSave();
        const std::string written =
            mode.dataMode == DataMode::DataChoice ? options->dataMode() : options->accountMode();
        EXPECT_EQ(written, mode.rows[1].toStdString());
    }
}

TEST_F(DetailAndEditorTest, AMemoryWarningLetsGoOfTheEditorOnlyWhenItIsNotShown) {
    QPointer<EditingViewController> first(SharedEditor::shared().editingViewController());
    app().applicationDidReceiveMemoryWarning();
    settle();
    EXPECT_TRUE(first.isNull());
    QPointer<EditingViewController> watched(SharedEditor::shared().editingViewController());
    ASSERT_FALSE(watched.isNull());

    home().flipAction();
    tapRow(home().menuTableView, {1, 0});
    ASSERT_EQ(editor(), watched.data());
    app().applicationDidReceiveMemoryWarning();
    settle();
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(SharedEditor::shared().editingViewController(), watched.data());
}
