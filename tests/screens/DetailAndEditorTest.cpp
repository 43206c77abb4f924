/*
 * Drives the detail screen of an entry and the shared editor by taps and keys, and compares what
 * they show with what the ledger's table holds. The fixture stores a single entry and launches;
 * its helpers open that entry, find the editor on top of the navigation stack and press the bar's
 * buttons. A change to an entry takes two steps: Save in the editor carries it to the entry and
 * the detail screen, and Done on the detail screen writes it to the table. The later tests use the
 * same editor for the budget start and export choices, and check when a memory warning lets go of
 * it.
 */
#include "screens/ScreenTest.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "toolkit/Button.h"
#include "format/Formatters.h"

#include <QTest>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

class DetailAndEditorTest : public ScreenTest {
protected:
    // Opens the newest history entry, as a tap on its row does.
    DetailViewController* openNewestEntry() {
        tapRow(home().historyTableView, {0, 0});
        auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
        // EXPECT, because ASSERT works just in functions that return nothing. The caller can
        // therefore receive null.
        EXPECT_NE(detail, nullptr);
        return detail;
    }
    // Null when another screen is on top, which is how the tests tell whether the editor is open.
    // It is looked up on each call and not kept.
    EditingViewController* editor() { return dynamic_cast<EditingViewController*>(navigation().topViewController()); }
    // Each field is a section with one row, numbered as on screen from 0, the category, to 6, the
    // check number; 2 is the amount and 3 the date.
    QString fieldText(DetailViewController* detail, int section) {
        return detail->tableView->cellForRowAtIndexPath({section, 0})->textLabel()->text();
    }
    // The right button is Edit, then Done, on the detail screen and Save in the editor. The tap is
    // the same as in tapSave, and the screen on top decides what it means.
    void tapEditOrDone() { tap(navigation().navigationBar()->rightButton()); }
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    void tapCancel() { tap(navigation().navigationBar()->leftButton()); }
    // The editor opens with the present value, so the field is emptied before typing. The text
    // arrives as key events, through the same path as a user's typing.
    void retype(const QString& text) {
        editor()->textField->clear();
        QTest::keyClicks(editor()->textField, text);
    }
    // There is no WHERE, so this is meant for a table with one entry. The argument may be an SQL
    // expression, such as several columns joined with ||.
    std::string row(const std::string& columns) { return ledger.scalar("SELECT " + columns + " FROM tblTransactions"); }

    void SetUp() override {
        key = ledger.addRow("Food", "Lunch", "4.00", "0", day(3));
        // Done before the launch, so the app reads these values when it starts.
        ledger.exec("UPDATE tblTransactions SET PAYEE='Deli', MEMO='with Ann', checknum='104'");
        launch();
    }
    int32_t key = 0;
};

TEST_F(DetailAndEditorTest, TheDetailScreenShowsTheSevenFieldsAndWritesNothingWhenPushed) {
    app().transactions()[0]->hydrate(); // read once, so the tap reads nothing over the change below
    // Makes memory and table differ, so that a write shows up. After opening the screen the table
    // must still say "with Ann"; Done at the end stores the changed memo.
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
    // Outside editing the tap must not push the editor, so the detail screen is still on top.
    EXPECT_EQ(navigation().topViewController(), detail);
    EXPECT_EQ(detail->tableView->cellForRowAtIndexPath({0, 0})->shownAccessoryType(), toolkit::AccessoryType::None);
    tapEditOrDone();
    EXPECT_TRUE(detail->isEditing());
    EXPECT_EQ(navigation().navigationBar()->leftView(), nullptr); // no way back while editing
    for (int section = 0; section < 7; ++section)
        EXPECT_EQ(detail->tableView->cellForRowAtIndexPath({section, 0})->shownAccessoryType(),
                  toolkit::AccessoryType::DisclosureIndicator);
    // No field was edited here, yet Done writes the entry as it stands in memory, which is how the
    // memo set at the start reaches the table.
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

    // Text that is no number and an empty field are both refused. The wrong text stays in the
    // editor for the user to correct, and the next round types over it.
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
    // The amount is brought to two decimals on Save, 12.5 becoming 12.50, before it reaches the
    // table.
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
    // The locale holds for the whole process, so it is put back for the tests that follow. The
    // stored text keeps the comma it was saved with, "12,50".
    format::setDeviceLocale("en_US");
    EXPECT_EQ(row("amount"), "12,50");
}

TEST_F(DetailAndEditorTest, EveryTextFieldCanBeChangedThroughTheEditor) {
    struct Field {
        int section;
        const char* typed;
    };
    // Sections 2 and 3 are left out because the amount and the date have tests of their own.
    const Field fields[] = {{0, "Meals"}, {1, "Dinner"}, {4, "Bistro"}, {5, "birthday"}, {6, "105"}};
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    for (const Field& field : fields) {
        tapRow(detail->tableView, {field.section, 0});
        ASSERT_NE(editor(), nullptr);
        EXPECT_TRUE(editor()->textField->isEnabled());
        // One editor serves all kinds of field, so the date wheels must be hidden while a text
        // field is edited.
        EXPECT_FALSE(editor()->datePicker->isVisible());
        retype(field.typed);
        tapSave();
        EXPECT_EQ(fieldText(detail, field.section), field.typed);
    }
    tapEditOrDone();
    // Reading the five columns as one string shows in a single comparison that each text went to
    // its own column.
    EXPECT_EQ(row("category || '|' || subcategory || '|' || PAYEE || '|' || MEMO || '|' || checknum"),
              "Meals|Dinner|Bistro|birthday|105");
}

TEST_F(DetailAndEditorTest, CancelLeavesTheFieldAsItWas) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {4, 0});
    retype("Somebody else");
    tapCancel();
    EXPECT_EQ(fieldText(detail, 4), "Deli");
    // Done writes the entry after the cancelled edit, so a value that had slipped into memory
    // would show up in the table.
    tapEditOrDone();
    EXPECT_EQ(row("PAYEE"), "Deli");
}

TEST_F(DetailAndEditorTest, ADateIsPickedOnTheWheelsWithDateAndTime) {
    DetailViewController* detail = openNewestEntry();
    tapEditOrDone();
    tapRow(detail->tableView, {3, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->textField->isEnabled());
    EXPECT_TRUE(editor()->datePicker->isVisible());
    EXPECT_FALSE(editor()->datamodePickerView->isVisible());
    // The editor shows the time along with the date, while the detail screen shows the date alone.
    EXPECT_EQ(editor()->textField->text().toStdString(),
              format::dateText(day(3), format::DateStyle::Medium, format::DateStyle::Short));

    toolkit::PickerView* wheels = editor()->datePicker->wheels();
    // The day wheel is turned relative to its selected row. On the other two the row number is the
    // hour or the minute, as both count from 0.
    wheels->tapRow(wheels->selectedRowInComponent(0) + 2, 0); // two days later
    wheels->tapRow(9, 1);                                     // 09 o'clock
    wheels->tapRow(30, 2);                                    // :30
    // day(5) stands at 12:00 UTC: three hours back is 09:00, and 30 minutes on is 09:30.
    const double picked = day(5) - 3 * 3600 + 30 * 60;        // 09:30 UTC on the 5th
    EXPECT_EQ(editor()->textField->text().toStdString(),
              format::dateText(picked, format::DateStyle::Medium, format::DateStyle::Short));
    tapSave();
    EXPECT_EQ(fieldText(detail, 3).toStdString(),
              format::dateText(picked, format::DateStyle::Medium, format::DateStyle::None));
    tapEditOrDone();
    EXPECT_EQ(std::stod(row("date")), picked);
}

TEST_F(DetailAndEditorTest, TheBudgetStartIsPickedFromTheMenuAndShownThereOnReturn) {
    home().flipAction();
    // Read before the editor opens, so the picker's date cannot be earlier except by the fraction
    // lost in rounding, for which a second is allowed.
    const double before = currentDateValue();
    tapRow(home().menuTableView, {1, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(navigationTitle(), "Reset Date");
    EXPECT_EQ(editor()->textField->placeholderText(), "Reset Date");
    EXPECT_GE(editor()->datePicker->date(), before - 1); // now
    tapCancel();
    // Cancel must leave the setting absent, not store the date the picker happened to show.
    EXPECT_FALSE(app().getLastBudgetResetDate().has_value());

    tapRow(home().menuTableView, {1, 0});
    toolkit::PickerView* wheels = editor()->datePicker->wheels();
    wheels->tapRow(wheels->selectedRowInComponent(0) - 10, 0);
    // The wheels start from the present time, so the expected value is read off the picker after
    // turning it ten rows back.
    const double picked = editor()->datePicker->date();
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    // An empty optional does not equal a number, so this also fails if nothing was stored.
    EXPECT_EQ(app().getLastBudgetResetDate(), picked);
    auto* reset = dynamic_cast<MenuCustomCell*>(home().menuTableView->cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->explainLabel->text().toStdString(),
              format::dateText(picked, format::DateStyle::Short, format::DateStyle::Short));
}

TEST_F(DetailAndEditorTest, ChoiceModesOfferTheirTwoTextsAndCannotBeTyped) {
    struct Mode {
        int dataMode;
        const char* key;
        QStringList rows;
    };
    const Mode modes[] = {
        {EditingViewController::DataChoice, "dataMode", {"Transactions", "Budget Totals"}},
        {EditingViewController::AccountChoice, "accountMode", {"Current Account", "All Accounts"}},
    };
    for (const Mode& mode : modes) {
        auto options = std::make_shared<ExportOptions>();
        // This is the one shared editor, so the second round gets it as the first left it. That is
        // why the test sets the object, mode, key, date flag and text anew before pushing it.
        EditingViewController* shared = MasterViewController::editingViewController();
        shared->setEditedObject(options);
        shared->setDataMode(mode.dataMode);
        shared->setEditedFieldKey(mode.key);
        shared->setDateEditing(false);
        shared->setTextValue(mode.rows[0]);
        navigation().pushViewController(shared, true);
        settle();
        EXPECT_FALSE(shared->textField->isEnabled());
        ASSERT_TRUE(shared->datamodePickerView->isVisible());
        ASSERT_EQ(shared->datamodePickerView->numberOfRowsInComponent(0), 2);
        EXPECT_EQ(shared->datamodePickerView->titleForRow(0, 0), mode.rows[0]);
        EXPECT_EQ(shared->datamodePickerView->titleForRow(1, 0), mode.rows[1]);
        // The text starts on row 0, so choosing row 1 is a real change and a Save that did nothing
        // would be noticed.
        shared->datamodePickerView->tapRow(1, 0);
        EXPECT_EQ(shared->textField->text(), mode.rows[1]);
        tapSave();
        // Save writes into the object given to setEditedObject, so the result is read from there,
        // from the property that belongs to the mode.
        const std::string written =
            mode.dataMode == EditingViewController::DataChoice ? options->dataMode() : options->accountMode();
        EXPECT_EQ(written, mode.rows[1].toStdString());
    }
}

TEST_F(DetailAndEditorTest, AMemoryWarningLetsGoOfTheEditorOnlyWhenItIsNotShown) {
    // A QPointer turns null when its object is destroyed, so it can be asked about an editor that
    // may be gone; a plain pointer would dangle.
    QPointer<EditingViewController> first(MasterViewController::editingViewController());
    app().applicationDidReceiveMemoryWarning();
    settle();
    EXPECT_TRUE(first.isNull());
    // After the release the same call supplies an editor again, so callers need not know that the
    // former one was dropped.
    QPointer<EditingViewController> watched(MasterViewController::editingViewController());
    ASSERT_FALSE(watched.isNull());

    home().flipAction();
    tapRow(home().menuTableView, {1, 0});
    ASSERT_EQ(editor(), watched.data());
    // This time the editor is on the navigation stack, and destroying it would pull the screen
    // from under the user. The same object must survive and still be the shared one.
    app().applicationDidReceiveMemoryWarning();
    settle();
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(MasterViewController::editingViewController(), watched.data());
}
