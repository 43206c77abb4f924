/*
 * Asks for the date and ending balance of a statement and hands both to a callback. Each
 * appearance resets the picker and the field, while a change of data redraws just the starting
 * balance, so a half-typed amount survives it. The Begin button and the field's return key both
 * run start(), which checks the text, reads both inputs, leaves the screen and then calls
 * started_. loadView() has to run first, since the other steps use the widgets it makes.
 */
#include "StatementViewController.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Geometry.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

#include <cmath>

namespace brindlet {

using namespace toolkit;

StatementViewController::StatementViewController(Started started) : started_(std::move(started)) {
    setTitle(localizedString("Statement"));
}

void StatementViewController::loadView() {
    auto* root = new View(kContentFrame, nullptr);
    root->setObjectName("statementScreen");
    root->setBackgroundColor(rgba(0.77, 0.80, 0.85));
    const int W = kScreenWidth;

    makeLabel(root, style::kBold14.colored(grey(0.3)), QRect(12, 10, W - 24, 18), localizedString("Starting Balance"));
    startLabel = makeLabel(root, TextStyle::plain(15).withLines(2).shrinkingTo(11), QRect(12, 28, W - 24, 40));
    startLabel->setObjectName("startLabel");

    makeLabel(root, style::kBold14.colored(grey(0.3)), QRect(12, 74, W - 24, 18), localizedString("Ending Balance"));
    balanceField = new TextField(QRect(10, 94, W - 20, 36), root);
    balanceField->setObjectName("balanceField");
    balanceField->setKeyboardType(TextField::Keyboard::NumbersAndPunctuation);
    balanceField->setPlaceholderText(localizedString("Ending Balance"));
    balanceField->setAccessibleName(localizedString("Ending Balance"));
    balanceField->onReturn([this] { start(); });

    makeLabel(root, style::kBold14.colored(grey(0.3)), QRect(12, 140, W - 24, 18), localizedString("Statement Date"));
    datePicker = new DatePicker(root);
    datePicker->setObjectName("statementDatePicker");
    datePicker->setGeometry(0, 160, W, 216);

    navigationItem()->setLeftBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Cancel, [this] { cancel(); }, this));
    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        localizedString("Begin"), BarButtonItem::Style::Done, [this] { start(); }, this));
    setView(root);
}

void StatementViewController::viewWillAppear(bool) {
    showStart();
    datePicker->setDate(currentDateValue());
    balanceField->clear();
    balanceField->becomeFirstResponder();
}

// The field gives up the keyboard with the screen, so the keys go on to the screen beneath.
void StatementViewController::viewWillDisappear(bool) { balanceField->resignFirstResponder(); }

bool StatementViewController::dataChanged() {
    showStart();
    return true;
}

// With no earlier statement the start counts as 0 cents, and the second wording says so in place
// of a date.
void StatementViewController::showStart() {
    AppDelegate& app = *AppDelegate::shared();
    const auto previous = app.lastStatement();
    const std::string money = centsText(previous ? previous->balanceCents : 0);
    startLabel->setText(previous ? localizedString("%1, the ending balance of the statement of %2")
                                       .arg(toQString(money), toQString(statementDateText(previous->date)))
                                 : localizedString("%1: no earlier statement").arg(toQString(money)));
}

void StatementViewController::start() {
    const std::string amount = format::normalizeAmount(toStdString(balanceField->text()));
    // An amount that normalizes to nothing keeps the screen open with the text still in the field,
    // and started_ is not called.
    if (amount.empty()) {
        (new AlertView(localizedString("Ending Balance"), localizedString("Invalid Amount"), localizedString("OK"), {},
                       this))
            ->show();
        return;
    }
    // Rounding matters because the product can fall just short of a whole cent: 0.29 * 100.0 is
    // 28.999999999999996, which a plain cast would cut to 28.
    const auto cents = static_cast<int64_t>(std::llround(format::readAmountText(amount) * 100.0));
    const double date = datePicker->date();
    // Popping comes before the callback, so a screen that the callback pushes is not the one taken
    // off here.
    navigationController()->popViewControllerAnimated(true);
    if (started_) started_(date, cents);
}

void StatementViewController::cancel() { navigationController()->popViewControllerAnimated(true); }

} // namespace brindlet
