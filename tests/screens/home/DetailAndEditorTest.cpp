/*
 * Drives the transaction detail screen and the editor it opens through taps, typed keys, wheel
 * turns and drags, then checks both what the screens show and what the ledger file holds. A value
 * passes through three stages: Save in the editor puts it in the entry in memory, the detail row
 * shows it from there, and Done writes the entry to the file. The tests therefore read the
 * database both before and after Done to tell the stages apart. The budget start and the export
 * choices are edited in the same shared editor, but there Save alone completes the change. One
 * entry is stored before the app launches, and the expected texts and times start from it.
 */
#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "support/SqlFaults.h"
#include "toolkit/Button.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <vector>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

// Works on a single stored entry, so the helpers need no key to find it. Its date, day(3), is 3
// January at 12:00 PM, and the wheel tests count their seconds from there.
class DetailAndEditorTest : public ScreenTest {
protected:
    // Opens the newest history entry, as a tap on its row does.
    DetailViewController* openNewestEntry() {
        // Section 0, row 0 of the history is the newest entry.
        tapRow(home().historyTableView, {0, 0});
        auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
        // A failed cast is recorded but does not stop the test, and null is returned. A test that
        // should end there has to assert on the result itself.
        EXPECT_NE(detail, nullptr);
        return detail;
    }
    // Null while another screen is on top, so comparing it with nullptr also tells whether the
    // editor is open. The pointer is looked up afresh on each call because the top screen changes
    // with Save and Cancel.
    EditingViewController* editor() { return dynamic_cast<EditingViewController*>(navigation().topViewController()); }
    QString fieldText(DetailViewController* detail, int section) {
        return detail->tableView->cellForRowAtIndexPath({section, 0})->textLabel()->text();
    }
    // Done and Save are both the right button of the navigation bar, so which one is pressed
    // depends on the screen on top. The two names tell the reader which screen the test expects to
    // be on.
    void tapEditOrDone() { tap(navigation().navigationBar()->rightButton()); }
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    void tapCancel() { tap(navigation().navigationBar()->leftButton()); }
    // The old text is cleared first, since typed keys would otherwise be added to it. An empty
    // string sends no keys and leaves the field empty, which the amount test uses.
    void retype(const QString& text) {
        editor()->textField->clear();
        QTest::keyClicks(editor()->textField, text);
    }
    // Reads the file rather than the app's objects, so a change still waiting in memory does not
    // show here. There is no WHERE clause because the table holds one entry; several columns can
    // be joined into one text with ||.
    std::string row(const std::string& columns) { return ledger.scalar("SELECT " + columns + " FROM tblTransactions"); }

    // The entry has to be complete before launch(), so that the app starts with the payee, memo
    // and check number in place. The UPDATE has no WHERE clause because the row just added is the
    // only one it is meant to touch.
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
    // The changed memo is still in memory alone: pushing the detail screen must not flush the
    // entry.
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
    // Done stores what the entry holds in memory, including a memo that was set before the screen
    // opened and never passed through the editor.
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

    // Text that is no number and no text at all are refused alike. The alert is dismissed inside
    // the loop, so the second round starts with the editor on top and finds its own alert rather
    // than the first one.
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
    // A valid amount gets two decimals on Save: 12.5 becomes 12.50 in memory and in the row, while
    // the file keeps 4.00 until Done.
    retype("12.5");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), detail);
    EXPECT_EQ(fieldText(detail, 2), "12.50");
    EXPECT_EQ(row("amount"), "4.00"); // written only by Done
    tapEditOrDone();
    EXPECT_EQ(row("amount"), "12.50");
}

TEST_F(DetailAndEditorTest, AmountsFollowTheUsersDecimalSeparator) {
    // Set before the screens open, so that they are filled under the comma locale. The amount is
    // stored as text with the user's separator: 12,5 is completed to 12,50 and written that way.
    format::setDeviceLocale("de_DE");
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {2, 0});
    retype("12,5");
    tapSave();
    tapEditOrDone();
    // The locale is put back before the check. The check reads the raw column text, so the switch
    // does not alter what it compares.
    format::setDeviceLocale("en_US");
    EXPECT_EQ(row("amount"), "12,50");
}

// A stored amount is data: typed under "." it shows and edits under "," as that locale writes
// it, and saved untouched it stays the same amount.
TEST_F(DetailAndEditorTest, AnAmountStoredUnderTheOtherSeparatorShowsAndSavesInTheUsersForm) {
    format::setDeviceLocale("de_DE");
    DetailViewController* detail = openNewestEntry();
    EXPECT_EQ(fieldText(detail, 2), "4,00");
    tapEditOrDone();
    tapRow(detail->tableView, {2, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->textField->text(), "4,00");
    // Saves without typing. The stored 4.00 was turned into 4,00 for the field, and that text has
    // to pass the amount check under the same locale, hence no alert.
    tapSave();
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(navigation().topViewController(), detail);
    tapEditOrDone();
    format::setDeviceLocale("en_US");
    EXPECT_EQ(row("amount"), "4,00");
    // The column text went from 4.00 to 4,00, yet it still counts as 400 cents, even though the
    // locale is en_US again by now.
    EXPECT_EQ(ledger.scalar("SELECT cents(amount) FROM tblTransactions"), "400");
}

// The date editor's field cannot be typed into, so it shows no caret, also when the editor edited
// a text before and that field had the keyboard.
TEST_F(DetailAndEditorTest, TheDisabledFieldOfTheDateEditorShowsNoCaret) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {4, 0}); // the payee, typed into
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->textField->hasFocus());
    tapCancel();
    tapRow(detail->tableView, {3, 0}); // the date
    ASSERT_FALSE(editor()->textField->isEnabled());
    EXPECT_EQ(caretColumn(editor()->textField), std::nullopt);
}

// The category and the subcategory are the names that file an entry in a budget row: the editor
// offers those of the entry's side (and scope, and category) on its wheel, takes a typed one too,
// and says when a typed name is new.
TEST_F(DetailAndEditorTest, TheCategoryAndSubcategoryAreChosenFromThoseOfTheEntrysSide) {
    // Fuel is added before Food, and Lunch before Dinner, so the expected lists also show that the
    // wheel sorts by name and not by order of entry. Tips belongs to the other side and must be
    // missing from the subcategories, as Pay and Gym must be from the categories.
    ledger.addCategory("Fuel", "0", "50.00");
    ledger.addCategory("Food", "0", "100.00");
    ledger.addCategory("Pay", "1", "0");                                                   // the other side
    ledger.addCategory("Gym", "0", "30.00", std::to_string(ledger.addAccount("Savings"))); // another account's
    ledger.addSubCategory("Food", "Lunch", "0");
    ledger.addSubCategory("Food", "Dinner", "0");
    ledger.addSubCategory("Food", "Tips", "1");
    // SetUp has already launched the app once. It is launched again so that it starts with the
    // categories added above.
    launch();
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    const struct Case {
        int section;
        QStringList offered;
        const char* chosen; // tapped on the wheel
        const char* typed;  // then typed instead, a new name
        const char* hint;
    } cases[] = {
        // The subcategories first: they are those of the category the entry is filed under.
        {1, {"Dinner", "Lunch"}, "Dinner", "Brunch", "There is no subcategory of this name in this category yet."},
        {0, {"Food", "Fuel"}, "Fuel", "Foood", "There is no category of this name yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // Taken before the editor opens, to compare with the row the wheel starts on.
        const QString stored = fieldText(detail, c.section);
        tapRow(detail->tableView, {c.section, 0});
        ASSERT_NE(editor(), nullptr);
        toolkit::PickerView* wheel = editor()->datamodePickerView;
        ASSERT_TRUE(wheel->isVisible());
        QStringList offered;
        for (int row = 0; row < wheel->numberOfRowsInComponent(0); ++row) offered << wheel->titleForRow(row, 0);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(wheel->titleForRow(wheel->selectedRowInComponent(0), 0), stored) << "the wheel opens on the value";
        EXPECT_TRUE(editor()->textField->isEnabled());
        EXPECT_FALSE(editor()->hintLabel->isVisible());

        // The row is the position in the expected list, which matches the wheel because both lists
        // were just compared: Dinner is row 0 and Fuel is row 1.
        wheel->tapRow(static_cast<int>(c.offered.indexOf(c.chosen)), 0);
        EXPECT_EQ(editor()->textField->text(), c.chosen);
        EXPECT_FALSE(editor()->hintLabel->isVisible());
        retype(c.typed);
        EXPECT_TRUE(editor()->hintLabel->isVisible());
        EXPECT_EQ(editor()->hintLabel->text(), c.hint);
        // The hint follows the text in the field, not the way it got there: typing a name that
        // exists hides it just as tapping that name on the wheel does.
        retype(c.chosen);
        EXPECT_FALSE(editor()->hintLabel->isVisible());
        tapSave();
        EXPECT_EQ(fieldText(detail, c.section), c.chosen);
    }
    tapEditOrDone();
    // A new category leaves the subcategory alone: Dinner was chosen while the entry was under
    // Food and stays with it under Fuel.
    EXPECT_EQ(row("category || '/' || subcategory"), "Fuel/Dinner");

    // A new name is taken as typed.
    tapEditOrDone();
    tapRow(detail->tableView, {0, 0});
    // The hint informs and does not block: unlike a wrong amount, an unknown name goes through
    // Save and Done.
    retype("Foood");
    tapSave();
    tapEditOrDone();
    EXPECT_EQ(row("category"), "Foood");
}

TEST_F(DetailAndEditorTest, EveryTextFieldCanBeChangedThroughTheEditor) {
    struct Field {
        int section;
        const char* typed;
    };
    // Sections 2 and 3 are left out because the amount is checked and reformatted and the date is
    // set on wheels. These five come back exactly as typed.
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
    // The five columns are joined with a bar, so one comparison shows that each value landed in
    // its own column.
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
        // The inner block limits the fault to this one Done. By the relaunch further down writes
        // succeed again, so a memo still waiting in memory would reach the file there and fail the
        // last check.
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
    // Done runs after the cancelled edit because it writes whatever the entry holds: had Cancel
    // left the new payee in memory, it would be stored here.
    tapEditOrDone();
    EXPECT_EQ(row("PAYEE"), "Deli");
}

// What the editor shows for a date, and what the wheels show under their band.
std::string editorText(double date) {
    // The editor shows the time as well, while the detail row formats the same date without it. A
    // change of minutes is therefore visible in the editor's text alone.
    return format::dateText(date, format::DateStyle::Medium, format::DateStyle::Short);
}

// Gives one text per wheel, in the order day, hour, minute and, on a twelve-hour clock, AM or PM.
// Tests drop the day with mid(1) where they compare the time alone.
QStringList underTheBand(toolkit::PickerView* wheels) {
    QStringList shown;
    for (int c = 0; c < wheels->numberOfComponents(); ++c)
        shown << wheels->titleForRow(wheels->selectedRowInComponent(c), c);
    return shown;
}

// Qt reports one notch of a mouse wheel as an angle of 120, so -3 notches are sent as -360 and
// move the minutes from 00 to 03. The event is delivered directly, before the function returns.
void turnMouseWheel(QWidget* wheel, int notches) { // negative: towards the user, later rows
    const QPointF centre = QRectF(wheel->rect()).center();
    QWheelEvent event(centre, wheel->mapToGlobal(centre), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(wheel, &event);
}

void press(QWidget* wheel, QPoint at) { QTest::mousePress(wheel, Qt::LeftButton, {}, at); }

// The event names no button as its cause, as a move has none, but lists the left button as held
// down. The held button is what makes the move part of a drag begun with press().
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
    // In en_US the hours run 12, 1, ... 11 beside AM and PM: 3 January, 12:00 PM.
    ASSERT_TRUE(picker->usesTwelveHourClock());
    ASSERT_EQ(wheels->numberOfComponents(), 4);
    EXPECT_EQ(wheels->titleForRow(0, toolkit::DatePicker::Hour), "12");
    EXPECT_EQ(wheels->titleForRow(1, toolkit::DatePicker::Hour), "1");
    EXPECT_EQ(wheels->titleForRow(11, toolkit::DatePicker::Hour), "11");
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
    // The steps build on one another, so their order matters. From 3 January 12:00 PM the minutes
    // go to 03 and the day to 5; Page Up goes four days back to 1 and Page Down returns to 5. The
    // drag goes from 12 back over 11 to 10 with PM kept, which is ten hours later and not two
    // earlier. AM then takes off twelve hours, giving 10:03 AM, two hours before noon. The page
    // keys rely on the focus that the tap on the days gave that wheel.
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
             // Dragging down brings earlier rows under the band. The move is made in two parts of
             // one row height each, and the release repeats the last position so that it adds no
             // travel.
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
             // PM is under the band in the middle of the wheel, so AM lies one row height above
             // the centre.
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
        // The word boundaries keep "Jan 1" from matching a row such as "Jan 15". The pattern may
        // match anywhere in the text, so other parts of the day's label do not matter.
        EXPECT_TRUE(dayShown.contains(QRegularExpression(QStringLiteral("\\bJan %1\\b").arg(step.dayOfJanuary))))
            << step.input << ": " << dayShown.toStdString();
    }
    // Kept before Save closes the editor, to compare with the detail row and with the number in
    // the file.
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
    // Two thirds of a row is past the halfway point, so minute 01 is the row nearest the band. The
    // product comes before the division, since 2 / 3 in whole numbers would be 0. Nothing is
    // settled before the checks, as the date must have changed while the button is still held.
    moveTo(minutes, centre - QPoint(0, toolkit::PickerWheel::kRowHeight * 2 / 3)); // the finger still down
    EXPECT_EQ(wheels->selectedRowInComponent(toolkit::DatePicker::Minute), 1);
    EXPECT_EQ(editor()->datePicker->date(), day(3) + 60);
    EXPECT_EQ(editor()->textField->text().toStdString(), editorText(day(3) + 60));
    QTest::mouseRelease(minutes, Qt::LeftButton, {}, centre - QPoint(0, toolkit::PickerWheel::kRowHeight * 2 / 3));
    EXPECT_EQ(editor()->datePicker->date(), day(3) + 60); // it settles on the row it showed
}

// The day, hour and minute wheels go round: past the last row comes the first, and back again;
// AM and PM do not. Each wheel turns on its own, as a clock's do.
TEST_F(DetailAndEditorTest, TheDayHourAndMinuteWheelsWrapAround) {
    using toolkit::DatePicker;
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {3, 0});
    DatePicker* picker = editor()->datePicker;
    toolkit::PickerView* wheels = picker->wheels();
    const int lastDay = wheels->numberOfRowsInComponent(DatePicker::Day) - 1;
    // Row numbers of the day wheel are taken from the wheel itself before any step moves it, so
    // the test does not depend on how many days it offers.
    const int today = wheels->selectedRowInComponent(DatePicker::Day);
    // These steps also continue from one another. A wheel that wraps carries nothing over to its
    // neighbour: one minute up from 12:00 PM gives 12:59 PM, 59 minutes later, and one hour up
    // from 12 gives 11 PM on the same day. The day steps count 86400 seconds a row, which holds
    // when both ends have the same offset from UTC.
    const struct Step {
        const char* input;
        int component;
        std::vector<Qt::Key> keys;
        QStringList band; // hour, minute, meridiem
        int dayRow;       // -1: the day of 3 January
        double date;
    } steps[] = {
        {"Up on the minutes from 00", DatePicker::Minute, {Qt::Key_Up}, {"12", "59", "PM"}, -1, day(3) + 59 * 60},
        {"Down on the minutes from 59", DatePicker::Minute, {Qt::Key_Down}, {"12", "00", "PM"}, -1, day(3)},
        {"Up on the hours from 12", DatePicker::Hour, {Qt::Key_Up}, {"11", "00", "PM"}, -1, day(3) + 11 * 3600},
        {"Down on the hours from 11", DatePicker::Hour, {Qt::Key_Down}, {"12", "00", "PM"}, -1, day(3)},
        {"Down on AM and PM stays at PM", DatePicker::Meridiem, {Qt::Key_Down}, {"12", "00", "PM"}, -1, day(3)},
        {"End, then Down on the days",
         DatePicker::Day,
         {Qt::Key_End, Qt::Key_Down},
         {"12", "00", "PM"},
         0,
         day(3) - today * 86400.0},
        {"Up on the first day",
         DatePicker::Day,
         {Qt::Key_Up},
         {"12", "00", "PM"},
         lastDay,
         day(3) + (lastDay - today) * 86400.0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.input);
        // Keys go to the wheel with the focus, so it is moved before the keys of each step are
        // pressed.
        wheels->wheel(step.component)->setFocus();
        for (Qt::Key key : step.keys) pressKey(key);
        EXPECT_EQ(underTheBand(wheels).mid(1), step.band);
        EXPECT_EQ(wheels->selectedRowInComponent(DatePicker::Day), step.dayRow < 0 ? today : step.dayRow);
        EXPECT_EQ(picker->date(), step.date);
        EXPECT_EQ(editor()->textField->text().toStdString(), editorText(picker->date()));
    }

    // A drag down from the first minute brings the last ones under the band.
    wheels->wheel(DatePicker::Day)->setFocus();
    // The last step left the day wheel on its last row, so one more Down wraps it to the first.
    pressKey(Qt::Key_Down); // back to the first day, at 12:00 PM
    QWidget* minutes = wheels->wheel(DatePicker::Minute);
    const QPoint centre = minutes->rect().center();
    const int rowHeight = toolkit::PickerWheel::kRowHeight;
    press(minutes, centre);
    moveTo(minutes, centre + QPoint(0, rowHeight));
    moveTo(minutes, centre + QPoint(0, 2 * rowHeight));
    QTest::mouseRelease(minutes, Qt::LeftButton, {}, centre + QPoint(0, 2 * rowHeight));
    settle();
    // Two rows back from 00 pass 59 and stop at 58, with the hour still at 12.
    EXPECT_EQ(underTheBand(wheels).mid(1), (QStringList{"12", "58", "PM"}));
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
    // Nine rows on from 12 is 21, nine hours later on the same day.
    turnMouseWheel(wheels->wheel(toolkit::DatePicker::Hour), -9);
    settle();
    EXPECT_EQ(editor()->datePicker->date(), day(3) + 9 * 3600);
    EXPECT_EQ(underTheBand(wheels).mid(1), (QStringList{"21", "00"}));
    EXPECT_EQ(editor()->textField->text().toStdString(), editorText(day(3) + 9 * 3600));
    // From 21 the four rows are 22, 23, 00 and 01. The day wheel does not move along, so the
    // result is 01:00 on 3 January, eleven hours before noon, and not the next morning.
    turnMouseWheel(wheels->wheel(toolkit::DatePicker::Hour), -4); // past 23 comes 00
    settle();
    EXPECT_EQ(underTheBand(wheels).mid(1), (QStringList{"01", "00"}));
    EXPECT_EQ(editor()->datePicker->date(), day(3) - 11 * 3600);
    format::setDeviceLocale("en_US");
}

TEST_F(DetailAndEditorTest, TheBudgetStartIsPickedFromTheMenuAndShownThereOnReturn) {
    home().flipAction();
    tapRow(home().menuTableView, {1, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(navigationTitle(), "Reset Date");
    EXPECT_EQ(editor()->textField->placeholderText(), "Reset Date");
    // A budget period starts at the start of a day: the editor opens at midnight of today.
    const QDateTime opened = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(editor()->datePicker->date()));
    EXPECT_EQ(opened.date(), QDate::currentDate());
    EXPECT_EQ(opened.time(), QTime(0, 0));
    EXPECT_EQ(editor()->textField->text().toStdString(), editorText(editor()->datePicker->date()));
    // The editor proposed midnight of today, but Cancel must not store that proposal: there is
    // still no budget start.
    tapCancel();
    EXPECT_FALSE(app().getLastBudgetResetDate().has_value());

    tapRow(home().menuTableView, {1, 0});
    toolkit::PickerView* wheels = editor()->datePicker->wheels();
    // Component 0 is the day wheel, so this picks the day ten rows before the one under the band.
    // The test reads the resulting date from the picker instead of working it out.
    wheels->tapRow(wheels->selectedRowInComponent(0) - 10, 0);
    const double picked = editor()->datePicker->date();
    // There is no Done on this path: Save returns to the home screen with the new start already
    // set, and the menu row shows it with its time.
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
        // New options for each mode, so a text written in the first round cannot satisfy the check
        // in the second.
        auto options = std::make_shared<ExportOptions>();
        EditingViewController* shared = SharedEditor::shared().editingViewController();
        // The same editor serves both modes, so it is configured again before each push. The key
        // names the property that Save writes to. The text starts on the first row and the second
        // is tapped, so the value read back comes from the tap.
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
    // QPointer turns null when its object is deleted, so the test can watch the editor without
    // keeping it alive or touching freed memory.
    QPointer<EditingViewController> first(SharedEditor::shared().editingViewController());
    app().applicationDidReceiveMemoryWarning();
    settle();
    EXPECT_TRUE(first.isNull());
    // Asking again after the editor was let go creates a new one, which the menu below then opens.
    QPointer<EditingViewController> watched(SharedEditor::shared().editingViewController());
    ASSERT_FALSE(watched.isNull());

    home().flipAction();
    tapRow(home().menuTableView, {1, 0});
    ASSERT_EQ(editor(), watched.data());
    app().applicationDidReceiveMemoryWarning();
    settle();
    // Now the editor is on the navigation stack, so it has to outlive the warning, and the next
    // request must return the one on screen and not a second copy.
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(SharedEditor::shared().editingViewController(), watched.data());
}
