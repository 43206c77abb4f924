/*
 * Asks for the PIN, or sets and removes it, with the same screen. openMode_ decides which: from
 * the menu a switch and two fields are shown and save() stores or clears the PIN, while on entry a
 * single field is checked as it is typed and the screen dismisses itself on a match. loadView
 * reads openMode_ and existingPIN_ once, so both must be set before the view loads. The menu row
 * at the end shows whether a PIN is set.
 */
#include "LoginViewController.h"

#include "core/AppDelegate.h"
#include "toolkit/Geometry.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

namespace {

// The field starts hidden; loadView and switchAction decide which fields the current mode and
// switch position show.
TextField* makePinField(QWidget* parent, const QRect& frame, const QString& placeholder) {
    auto* field = new TextField(frame, parent);
    field->setBorderStyle(TextField::Border::Bezel);
    field->setTextColor(Qt::black);
    field->setFont(systemFont(25));
    field->setKeyboardType(TextField::Keyboard::NumberPad);
    field->setSecureTextEntry(true);
    field->setAlignment(Qt::AlignCenter);
    field->setClearButtonAlways(true);
    field->setPlaceholderText(placeholder);
    field->hide();
    return field;
}

void showPinAlert(const QString& message) {
    (new AlertView(localizedString("PIN"), message, localizedString("OK"), {}))->show();
}

} // namespace

LoginViewController::LoginViewController() { setTitle(localizedString("PIN")); }

void LoginViewController::loadView() {
    auto* root = new View(kApplicationFrame, nullptr);
    root->setObjectName("pinScreen");
    root->setBackgroundColor(Qt::black);

    switchCtl = new Switch(QRect(110, 20, 94, 27), root);
    switchCtl->setObjectName("pinSwitch");
    switchCtl->setAccessibleName(localizedString("PIN"));
    switchCtl->onValueChanged([this] { switchAction(); });
    textPassword1 = makePinField(root, QRect(30, 60, 260, 40), localizedString("Enter PIN"));
    textPassword1->setObjectName("textPassword1");
    textPassword1->onTextChanged([this] { textField1DidChange(); });
    textPassword2 = makePinField(root, QRect(30, 110, 260, 40), localizedString("Re-enter PIN"));
    // This field has no change handler, since its text matters only when save() compares it with
    // the first.
    textPassword2->setObjectName("textPassword2");

    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Save, [this] { save(); }, this));
    setView(root);

    // From the menu, the switch and both fields start out according to whether a PIN exists. The
    // fields are left empty even then, as the old PIN is not filled in.
    if (openMode_ == SetFromMenu) {
        const bool pinSet = !existingPIN_.empty();
        switchCtl->setOn(pinSet);
        textPassword1->setVisible(pinSet);
        textPassword2->setVisible(pinSet);
    } else {
        switchCtl->hide();
        textPassword1->show();
    }
}

// The first field takes the keyboard each time the screen is in view: it can only once it shows.
void LoginViewController::viewDidAppear(bool) {
    // With the switch off the field is hidden and there is nothing to type into, so the keyboard
    // stays away.
    if (textPassword1->isVisible()) textPassword1->becomeFirstResponder();
}

// Changes only what is shown. Switching off does not remove the PIN yet; that happens in save(),
// so leaving without saving keeps it.
void LoginViewController::switchAction() {
    if (switchCtl->isOn()) {
        textPassword1->show();
        if (openMode_ == SetFromMenu) textPassword2->show();
        textPassword1->becomeFirstResponder();
    } else {
        textPassword1->hide();
        textPassword2->hide();
        textPassword1->resignFirstResponder();
    }
}

// Each keystroke is drawn at once; the PIN is checked beside it and the screen goes the moment a
// check of a typed text answers yes.
void LoginViewController::textField1DidChange() {
    // While a PIN is being chosen from the menu there is nothing to check it against until Save.
    if (openMode_ != Entry) return;
    AppDelegate::shared()->verifyPINAsync(toStdString(textPassword1->text()), this, [this](bool right) {
        // A no is passed over without a message, because each beginning of the right PIN is wrong
        // too: 1, 12 and 123 all fail on the way to 1234. The answer comes later, so isUp() keeps
        // a late yes from dismissing whatever has taken this screen's place.
        if (!right || !isUp()) return;
        textPassword1->clear();
        dismissModalViewControllerAnimated(true);
    });
}

// False as well when the screen is on no navigation stack.
bool LoginViewController::isUp() const {
    return navigationController() && navigationController()->visibleViewController() == this;
}

void LoginViewController::save() {
    AppDelegate& app = *AppDelegate::shared();
    if (switchCtl->isOn()) {
        const QString first = textPassword1->text();
        // Two empty fields would pass the comparison below, so this test must come first: an empty
        // PIN is how the rest of this code recognises that none is set. Either alert returns
        // before anything is stored and leaves the screen open for another try.
        if (first.isEmpty()) return alertMissing();
        if (first != textPassword2->text()) return alertMatch();
        app.savePIN(toStdString(first));
    } else {
        app.clearPIN();
    }
    if (NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void LoginViewController::alertMissing() { showPinAlert(localizedString("Missing PIN")); }

void LoginViewController::alertMatch() { showPinAlert(localizedString("PIN's don't match")); }

PINCustomCell::PINCustomCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), nameLabel(makeLabel(contentView(), style::kBold18)),
      explainLabel(makeLabel(contentView(), style::kBold18.aligned(Qt::AlignRight))) {}

// The state is read when the row is filled, so it must be filled again after the PIN is set or
// cleared. Without an app delegate it reads OFF.
void PINCustomCell::setDataDictionary(std::shared_ptr<MainMenuItems> item) {
    item_ = std::move(item);
    nameLabel->setText(item_ ? localizedString(item_->name().c_str()) : QString());
    const bool pinSet = AppDelegate::shared() && !AppDelegate::shared()->getPIN().empty();
    explainLabel->setText(pinSet ? localizedString("ON") : localizedString("OFF"));
    explainLabel->setTextColor(pinSet ? rgba(0, 0, 1) : QColor(Qt::black));
}

void PINCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    nameLabel->setGeometry(10, 5, 130, 35);
    explainLabel->setGeometry(220, 5, 50, 35);
}

} // namespace brindlet
