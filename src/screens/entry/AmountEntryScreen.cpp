/*
 * Sets up and runs the amount form once for both sides; the Side type supplies what differs, such
 * as the layout, the last values, the store call and the alert title. viewDidLoad gathers the
 * layout's fields, restyles them and starts the entry's date. Each appearance then looks up the
 * last amount and payee of the subcategory the opener has set. Return walks down the fields and
 * ends in save(), which leaves for the root screen only once the entry is stored; an invalid
 * amount or a failed insert keeps the form open.
 */
#include "AmountEntryScreen.h"

#include "EntryLook.h"
#include "EntrySides.h"
#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "screens/home/StoredAmount.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

// The layout's field, or one made where the layout would have put it.
TextField* fieldNamed(QWidget* root, const char* name, QRect fallback) {
    // findChild answers null when the layout has no field of that name. The field made instead
    // gets root as its parent, so the callers can use either one without a null check.
    auto* field = root->findChild<TextField*>(QString::fromLatin1(name));
    return field ? field : new TextField(fallback, root);
}

// Keeps the layout's position: `dx` more to the left, `dw` wider, 10 points taller.
void widen(TextField* field, int dx, int dw, const TextStyle& font, bool clearButton) {
    // A field at x 15, 295 wide and 30 high, widened with dx 5 and dw 5, ends up at x 10, 300 wide
    // and 40 high. With dw 0 the field only moves left and keeps its width.
    const QRect f = field->geometry();
    field->setGeometry(f.x() - dx, f.y(), f.width() + dw, f.height() + 10);
    field->setFont(font.font());
    field->setClearButtonAlways(clearButton);
}

} // namespace

template <class Side> void AmountEntryScreen<Side>::viewDidLoad() {
    QWidget* root = view();
    textField = fieldNamed(root, "textField", QRect(15, 3, 295, 30));
    textCheckField = fieldNamed(root, "textCheckField", QRect(15, 111, 150, 30));
    textPayeeField = fieldNamed(root, "textPayeeField", QRect(15, 161, 295, 30));
    textMemoField = fieldNamed(root, "textMemoField", QRect(15, 211, 295, 30));

    const QRect amount = textField->geometry();
    // Halves the amount field to make room for the last-value button. From the fallback frame, x
    // becomes 10, the width (295 + 5) / 2 + 15 = 165 and the height 40.
    textField->setGeometry(amount.x() - 5, amount.y(), (amount.width() + 5) / 2 + 15, amount.height() + 10);
    textField->setFont(style::kBold18.font());
    widen(textPayeeField, 5, 5, style::kBold16, true);
    widen(textMemoField, 5, 5, style::kBold16, true);
    widen(textCheckField, 5, 0, style::kBold16, false);

    textField->setKeyboardType(TextField::Keyboard::NumbersAndPunctuation);
    textField->setAccessibleName(localizedString("Amount")); // it shows no placeholder
    textCheckField->setKeyboardType(TextField::Keyboard::NumbersAndPunctuation);
    textPayeeField->setPlaceholderText(localizedString("Payee/From"));
    textMemoField->setPlaceholderText(localizedString("Memo"));
    textCheckField->setPlaceholderText(localizedString("Check #"));
    // Only a View takes the background colour; with another kind of root widget the cast gives
    // null and the colour is left alone.
    if (auto* background = dynamic_cast<View*>(root)) background->setBackgroundColor(kEntryGroupedBackground);

    // Read after the resize above, since the button is placed by the final width. With the
    // fallback frame it starts at 165 + 22 = 187, 12 points past the amount field's right edge at
    // 175, and is as high as the field.
    const int a = textField->width(), b = textField->height();
    lastvalueButton = makeButton(root, style::kWhiteButton, QRect(a + 22, 3, 125, b), QStringLiteral("0.00"),
                                 [this] { useLastValue(); });
    lastvalueButton->setObjectName("lastvalueButton");

    dateRow_ = std::make_unique<CreateDateRow>(*this, root, Side::kDateTableFrame);
    dateTableView = dateRow_->tableView();
    // The fields below the date row lie over the table's empty lower margin.
    for (TextField* field : {textCheckField, textPayeeField, textMemoField}) field->raise();

    for (TextField* field : {textField, textCheckField, textPayeeField, textMemoField})
        field->onReturn([this, field] { textFieldShouldReturn(field); });
    // Tab goes down the screen, as Return does.
    QWidget::setTabOrder(textField, lastvalueButton);
    // Each call places its second widget right after its first, so the pairs have to be chained
    // from top to bottom; in another order a later call could undo an earlier one.
    QWidget::setTabOrder(lastvalueButton, dateTableView);
    QWidget::setTabOrder(dateTableView, textCheckField);
    QWidget::setTabOrder(textCheckField, textPayeeField);
    QWidget::setTabOrder(textPayeeField, textMemoField);

    // The entry's date lives in the application object, not in this form: save() passes no date
    // along. Setting it here makes a new form start from the present instead of the date of the
    // entry before.
    AppDelegate::shared()->setTempCreateDate(currentDateValue());
}

// The date row is reloaded at each appearance because the date may have been changed since the
// form was last in view.
template <class Side> void AmountEntryScreen<Side>::viewWillAppear(bool) {
    textField->setEnabled(true);
    textField->becomeFirstResponder();
    loadLastValues();
    dateTableView->reloadData();
}

template <class Side> void AmountEntryScreen<Side>::loadLastValues() {
    // With no subcategory there is nothing to look up, and the button keeps the 0.00 from
    // viewDidLoad.
    if (!subcategory_) return;
    AppDelegate& app = *AppDelegate::shared();
    // Kept in its editable form, because useLastValue() puts this same string into the amount
    // field, where save() parses it like typed text.
    lastvalueAmount = toQString(editableAmount(Side::lastAmount(app, *subcategory_)));
    lastvalueButton->setTitle(lastvalueAmount);
    // Only its place beside the amount tells the eye what the figure is.
    lastvalueButton->setAccessibleName(localizedString("Last Amount %1").arg(lastvalueAmount).trimmed());
    textPayeeField->setText(toQString(Side::lastPayee(app, *subcategory_)));
}

template <class Side> void AmountEntryScreen<Side>::useLastValue() {
    textField->setText(lastvalueAmount);
    textCheckField->becomeFirstResponder();
}

// The last branch stands for the memo, the only other field that viewDidLoad connects here.
template <class Side> void AmountEntryScreen<Side>::textFieldShouldReturn(TextField* field) {
    if (field == textField)
        textCheckField->becomeFirstResponder();
    else if (field == textCheckField)
        textPayeeField->becomeFirstResponder();
    else if (field == textPayeeField)
        textMemoField->becomeFirstResponder();
    else
        save();
}

template <class Side> void AmountEntryScreen<Side>::save() {
    // normalizeAmount answers an empty string for text it can't take as an amount, so this one
    // test covers both a blank field and an invalid one. It comes before anything is written.
    const std::string amount = normalizeAmount(toStdString(textField->text()));
    if (amount.empty()) return alertSimpleAction();
    if (!subcategory_) return;
    AppDelegate& app = *AppDelegate::shared();
    // A failed insert was shown to the user: the screen stays, with everything as typed.
    if (!Side::addTransaction(app, *subcategory_, amount, toStdString(textPayeeField->text()),
                              toStdString(textMemoField->text()), toStdString(textCheckField->text())))
        return;
    app.loadTransactions();
    // focusWidget() is null when nothing in the view has had the focus, hence the check.
    if (QWidget* focused = view()->focusWidget()) focused->clearFocus();
    navigationController()->popToRootViewControllerAnimated(true);
}

template <class Side> void AmountEntryScreen<Side>::cancel() {
    if (QWidget* focused = view()->focusWidget()) focused->clearFocus();
    navigationController()->popViewControllerAnimated(true);
}

template <class Side> void AmountEntryScreen<Side>::alertSimpleAction() {
    (new AlertView(Side::amountAlertTitle(), localizedString("Invalid Entry"), localizedString("OK"), {}))->show();
}

// The method bodies are in this file and not in the header, so other files can link only against
// the sides instantiated here. A further Side needs its own line.
template class AmountEntryScreen<SpendSide>;
template class AmountEntryScreen<IncomeSide>;

} // namespace brindlet
