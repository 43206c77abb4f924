/*
 * Edits one value as typed text, as a date on a picker or as a choice on a wheel, and writes it
 * where the mode says. A caller passes a Request to configure() before showing the screen;
 * viewWillAppear then picks the control and fills it. Field, wheel and hint are kept in step by
 * typedTextChanged and didSelectRow. save() reads the control that belongs to the mode and closes
 * the screen, while cancel() closes it without writing.
 */
#include "EditingViewController.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

#include <algorithm>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

QString editorDateText(double date) { return toQString(dateText(date, DateStyle::Medium, DateStyle::Short)); }

// A choice is stored as its English value, which the export compares; the user reads it in the
// user's language.
QString choiceText(const QString& value) { return localizedString(value.toUtf8().constData()); }

} // namespace

EditingViewController::EditingViewController() : FormViewController(QStringLiteral("EditingView")) {
    QWidget* root = view();
    // Date picker and wheel take the same place at 200 from the top, so viewWillAppear must leave
    // at most one of them visible.
    datePicker = new DatePicker(root);
    datePicker->setObjectName("datePicker");
    datePicker->setGeometry(0, 200, root->width(), PickerView::kDefaultHeight);
    setAutoresizing(datePicker, FlexibleWidth);
    datePicker->onValueChanged([this] { dateChanged(); });

    datamodePickerView = new PickerView(root);
    datamodePickerView->setObjectName("choicePicker");
    datamodePickerView->setGeometry(0, 200, root->width(), PickerView::kDefaultHeight);
    setAutoresizing(datamodePickerView, FlexibleWidth);
    datamodePickerView->setShowsSelectionIndicator(true);
    datamodePickerView->setDelegate(this);
    datamodePickerView->hide();
}

// Sets every part of the request, empty ones included, so that nothing of the last caller's field
// is left in a shared editor. It writes to textField, which viewDidLoad creates.
void EditingViewController::configure(const Request& request) {
    setEditedObject(request.editedObject);
    setDataMode(request.dataMode);
    setEditedFieldKey(request.editedFieldKey);
    setDateEditing(request.dateEditing);
    setTextValue(request.textValue);
    setDateValue(request.dateValue);
    setTitle(request.title);
    textField->setPlaceholderText(request.placeholder);
    suggestions_ = request.suggestions;
    unknownHint_ = request.unknownHint;
}

void EditingViewController::viewDidLoad() {
    textField = view()->findChild<TextField*>(QStringLiteral("textField"));
    if (!textField) textField = new TextField(QRect(20, 40, 280, 31), view());
    QRect frame = textField->geometry();
    // The field grows downwards by 10 and the hint is placed from the new frame. With the fallback
    // field, top 40 and height 31 become height 41, its bottom() is 80, and the hint runs from 88
    // to 128, clear of the wheel at 200.
    frame.setHeight(frame.height() + 10);
    textField->setGeometry(frame);
    textField->setFont(systemFont(16, true));
    if (auto* background = dynamic_cast<View*>(view())) background->setBackgroundColor(rgba(0.77, 0.80, 0.85));
    textField->onReturn([this] { save(); });
    textField->onTextChanged([this] { typedTextChanged(); });
    // Between the field and the wheel.
    hintLabel = makeLabel(view(), TextStyle::plain(14).colored(rgba(0.6, 0.1, 0.1)).withLines(2).shrinkingTo(11),
                          QRect(frame.x(), frame.bottom() + 8, frame.width(), 40));
    hintLabel->setObjectName("hintLabel");
    hintLabel->hide();
}

void EditingViewController::viewWillAppear(bool) {
    textField->setKeyboardType(editedFieldKey_ == "amount" ? TextField::Keyboard::NumbersAndPunctuation
                                                           : TextField::Keyboard::Default);
    // Suggestions go first. The fixed choices are listed by their stored English values, because a
    // picked row becomes the value that is saved; titleForRow translates them for display.
    if (suggesting())
        pickerViewArray = suggestions_;
    else
        pickerViewArray = dataMode_ == DataMode::AccountChoice
                              ? QStringList{QStringLiteral("Current Account"), QStringLiteral("All Accounts")}
                              : QStringList{QStringLiteral("Transactions"), QStringLiteral("Budget Totals")};
    datamodePickerView->reloadAllComponents();
    hintLabel->hide();

    // In date editing the field only displays the picker's date and takes no typing. The early
    // return keeps the wheel, the hint and the keyboard out of it.
    if (dateEditing_) {
        textField->setEnabled(false);
        if (!dateValue_) dateValue_ = currentDateValue();
        textField->setText(editorDateText(*dateValue_));
        datePicker->setDate(*dateValue_);
        datePicker->show();
        datamodePickerView->hide();
        return;
    }
    datePicker->hide();
    // The wheel opens on the field's value, not where the last caller left it.
    datamodePickerView->selectRow(0, 0);
    // Needs the wheel already at row 0, because a value that is not in the list leaves the wheel
    // where it stands.
    showOnWheel(textValue_);
    if (choosing()) {
        textField->setText(choiceText(textValue_));
        textField->setEnabled(false);
        datamodePickerView->show();
    } else {
        textField->setText(textValue_);
        textField->setEnabled(true);
        datamodePickerView->setVisible(suggesting() && !suggestions_.isEmpty());
        // Called directly so that the hint also judges the text the field opens with, not only
        // later typing.
        typedTextChanged();
        textField->becomeFirstResponder();
    }
}

void EditingViewController::showOnWheel(const QString& value) {
    // indexOf gives -1 for a text that is no row, and the wheel then stays put instead of jumping
    // while a name is half typed.
    const auto row = pickerViewArray.indexOf(value);
    if (row >= 0) datamodePickerView->selectRow(static_cast<int>(row), 0);
}

void EditingViewController::typedTextChanged() {
    if (!suggesting()) return;
    const QString typed = textField->text();
    hintLabel->setText(unknownHint_);
    // The match is exact, case included. With "Food" on offer, "Foo" and "food" show the hint,
    // while "Food" hides it and turns the wheel to that row. An empty field gets no hint.
    hintLabel->setVisible(!typed.isEmpty() && !suggestions_.contains(typed));
    showOnWheel(typed);
}

void EditingViewController::dateChanged() {
    if (dateEditing_) textField->setText(editorDateText(datePicker->date()));
}

void EditingViewController::save() {
    switch (dataMode_) {
    case DataMode::FieldEdit: {
        // An amount is checked before anything is written. An empty result from normalizeAmount
        // stops the save with an alert and leaves the screen open, so the user can correct the
        // text.
        if (editedFieldKey_ == "amount") {
            const std::string normalised = normalizeAmount(toStdString(textField->text()));
            if (normalised.empty())
                return alertSimpleAction(localizedString("Invalid Amount"), localizedString("Amount"));
            // Put back into the field because the store below reads the field's text.
            textField->setText(toQString(normalised));
        }
        // A date is stored as the picker's number; the field's text is only its formatted display
        // and is not parsed back.
        if (editedObject_) {
            if (dateEditing_)
                editedObject_->setValueForKey(datePicker->date(), editedFieldKey_);
            else
                editedObject_->setValueForKey(toStdString(textField->text()), editedFieldKey_);
        }
        break;
    }
    // This mode and the next read the picker and need no edited object. The picker is set from the
    // request only when dateEditing is on, so their callers have to ask for it.
    case DataMode::BudgetStart: AppDelegate::shared()->resetBudget(datePicker->date()); break;
    case DataMode::CreateDate: AppDelegate::shared()->setTempCreateDate(datePicker->date()); break;
    case DataMode::DataChoice:
    case DataMode::AccountChoice:
        // Stores textValue_ and not the field's text, which is the translation shown to the user.
        if (editedObject_) editedObject_->setValueForKey(toStdString(textValue_), editedFieldKey_);
        break;
    default: break; // any other mode only closes
    }
    close();
}

void EditingViewController::cancel() { close(); }

void EditingViewController::close() {
    textField->resignFirstResponder();
    // The editor may be on no navigation stack, in which case only the keyboard goes away.
    if (NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void EditingViewController::alertSimpleAction(const QString& message, const QString& title) {
    (new AlertView(title, message, localizedString("OK"), {}))->show();
}

int EditingViewController::numberOfRowsInComponent(PickerView&, int) {
    return static_cast<int>(pickerViewArray.size());
}

// Suggested names are the user's own and show as they are; the choices are read in the user's language.
QString EditingViewController::titleForRow(PickerView&, int row, int) {
    // value() gives an empty text for a row outside the list, where indexing would not be allowed.
    return suggesting() ? pickerViewArray.value(row) : choiceText(pickerViewArray.value(row));
}

void EditingViewController::didSelectRow(PickerView&, int row, int) {
    // A suggestion goes straight into the field, which save() reads and the user may still change.
    // A choice is kept in textValue_ as its stored value, and the field only shows its
    // translation.
    if (suggesting()) return textField->setText(pickerViewArray.value(row));
    textValue_ = pickerViewArray.value(row);
    textField->setText(choiceText(textValue_));
}

} // namespace brindlet
