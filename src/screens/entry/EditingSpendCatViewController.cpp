/*
 * Adds a budget and its rollover mode to the spend category editor. The budget amount and its
 * switch are stored with the category, while the rollover mode is written separately through
 * saveBesideRow, within the same save. showStoredEntries reads the stored values, the controls and
 * the choice list change them, and the base's save() collects them through acceptsEntries and
 * takeEntries. mode_ is the choice on screen and storedMode_ the one last read, so the mode is
 * written only when they differ.
 */
#include "EditingSpendCatViewController.h"

#include "EntryLook.h"
#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "screens/home/StoredAmount.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

namespace {

// The budget row: with a budget its caption, then the field, before the switch; without one the
// caption alone, ending before the switch as the subcategories caption does below it.
constexpr QRect kBudgetFieldFrame(88, 88, 104, 0); // the height is the name field's
// Ends at 10 + 72 = 82, 6 points before the budget field, which spans 88 to 192 and leaves 8
// points to the switch at 200.
constexpr QRect kCaptionBesideField(10, 93, 72, 30);
// Ends at 42 + 150 = 192, the same right edge as the field, so the caption keeps its 8 points from
// the switch when the field is hidden.
constexpr QRect kCaptionAlone(42, 93, 150, 30);

} // namespace

void EditingSpendCatViewController::viewDidLoad() {
    CategoryEditorScreen<SpendSide>::viewDidLoad();
    textBudgetField = view()->findChild<TextField*>(QStringLiteral("textBudgetField"));
    if (!textBudgetField) textBudgetField = new TextField(view());
    // The height comes from the name field as it stands after the base's viewDidLoad, so this must
    // not move above that call.
    textBudgetField->setGeometry(kBudgetFieldFrame.x(), kBudgetFieldFrame.y(), kBudgetFieldFrame.width(),
                                 textField->height());
    textBudgetField->setFont(style::kBold16.font());
    textBudgetField->setClearButtonAlways(true);
    textBudgetField->setKeyboardType(TextField::Keyboard::NumbersAndPunctuation);
    textBudgetField->setPlaceholderText(localizedString("Budget Amount"));
    textBudgetField->onReturn([this] { save(); });

    switchBudget = new Switch(QRect(200, 95, 94, 27), view());
    switchBudget->setObjectName("switchBudget");
    switchBudget->onValueChanged([this] { switchBudgetAction(); });
    budgetLabel =
        makeLabel(view(), TextStyle::plain(18).colored(kEntryDarkGrey).aligned(Qt::AlignRight).shrinkingTo(12),
                  kCaptionAlone, localizedString("Budget:"));
    switchBudget->setAccessibleName(budgetLabel->text());

    rolloverLabel = makeLabel(view(), TextStyle::plain(18).colored(kEntryDarkGrey).shrinkingTo(12),
                              QRect(20, 190, 280, 26), localizedString("Rollover:"));
    rolloverButton = makeButton(view(), style::kWhiteButton, QRect(20, 218, 280, 40), {}, [this] { chooseRollover(); });
    rolloverButton->setObjectName("rolloverButton");
    rolloverButton->setAccessibleName(localizedString("Rollover"));

    // The base linked the name field directly to the subcategories switch; these calls put the
    // budget controls between the two and the rollover button at the end.
    QWidget::setTabOrder(textField, textBudgetField);
    QWidget::setTabOrder(textBudgetField, switchBudget);
    QWidget::setTabOrder(switchBudget, switchSubs);
    QWidget::setTabOrder(switchSubs, rolloverButton);
}

// The order is part of the logic: a label's position is the integer value of its RolloverMode. The
// choice list, its callback and the button title all convert between the two by a plain cast, so a
// reordered or inserted label would change which mode is chosen.
QStringList EditingSpendCatViewController::rolloverChoices() {
    return {localizedString("Start fresh"), localizedString("Carry over what is left"),
            localizedString("Carry over what is left and what is overspent")};
}

void EditingSpendCatViewController::chooseRollover() {
    if (choice_) choice_.release()->deleteLater(); // it may still be running the tap that chose
    choice_ = std::make_unique<ChoiceListViewController>(localizedString("Rollover"), rolloverChoices(),
                                                         static_cast<int>(mode_), [this](int row) {
                                                             // Changes only the choice held here and the button's
                                                             // title. The database is left alone until save(), so
                                                             // leaving the editor without saving keeps the stored
                                                             // mode.
                                                             mode_ = static_cast<reports::RolloverMode>(row);
                                                             rolloverButton->setTitle(rolloverChoices()[row]);
                                                         });
    navigationController()->pushViewController(choice_.get(), true);
}

WriteResult EditingSpendCatViewController::saveBesideRow(SpendCategory& category) {
    // An untouched mode counts as success without a write, which lets the rest of the save go
    // through.
    if (mode_ == storedMode_) return WriteResult::done();
    AppDelegate& app = *AppDelegate::shared();
    // Without a reset so far the date is 0. showStoredEntries() reads the mode with the same
    // fallback, so reading and writing agree on the starting point.
    const double since = app.getLastBudgetResetDate().value_or(0);
    return reports::setRolloverMode(app.database(), category.primaryKey(), mode_, since);
}

void EditingSpendCatViewController::showStoredEntries() {
    CategoryEditorScreen<SpendSide>::showStoredEntries();
    if (!category_) return;
    textBudgetField->setText(toQString(editableAmount(category_->budgetAmount())));
    const double since = AppDelegate::shared()->getLastBudgetResetDate().value_or(0);
    // Both are set together, so opening and saving without a new choice finds them equal and
    // writes no mode.
    storedMode_ = mode_ = reports::rolloverModeOf(AppDelegate::shared()->database(), category_->primaryKey(), since);
}

void EditingSpendCatViewController::viewWillAppear(bool animated) {
    CategoryEditorScreen<SpendSide>::viewWillAppear(animated);
    if (!category_) return;
    switchBudget->setOn(category_->budgetON() == "1");
    // Called directly so that the field, caption and rollover controls match the switch even if
    // setting it to the value it already had reports no change.
    switchBudgetAction();
    rolloverButton->setTitle(rolloverChoices()[static_cast<int>(mode_)]);
}

// The record takes the state at once, since viewWillAppear sets the switch from the record: a
// budget just turned on is still on after a visit to the rollover list.
void EditingSpendCatViewController::switchBudgetAction() {
    const bool on = switchBudget->isOn();
    if (category_) category_->setBudgetON(on ? "1" : "0");
    textBudgetField->setVisible(on);
    // The caption moves along with the field's visibility: with a budget it spans 10 to 82 beside
    // the field, without one 42 to 192, over the space the field leaves free.
    budgetLabel->setGeometry(on ? kCaptionBesideField : kCaptionAlone);
    // Only a budget carries anything.
    rolloverLabel->setVisible(on);
    rolloverButton->setVisible(on);
}

void EditingSpendCatViewController::alertSimpleAction() {
    alert(localizedString("Budget Amount"), localizedString("Invalid Entry"));
}

bool EditingSpendCatViewController::acceptsEntries() {
    // The normalized amount is kept in budget_ for takeEntries(), which save() calls only after
    // this has answered true.
    budget_ = format::normalizeAmount(toStdString(textBudgetField->text()));
    // An empty result, from a blank or an invalid text, stops the save only while the budget is
    // on. With the switch off it is accepted.
    if (budget_.empty() && switchBudget->isOn()) {
        alertSimpleAction();
        return false;
    }
    return true;
}

void EditingSpendCatViewController::takeEntries(SpendCategory& category) {
    // A valid budget is kept also while the budget is off, for when it is turned on again.
    category.setBudgetAmount(budget_);
    category.setBudgetON(switchBudget->isOn() ? "1" : "0");
}

} // namespace brindlet
