/*
 * Runs the name field and the ways out of an editor, while subclasses supply save() and
 * removeNewRecord(). Return in the field saves. Cancel either deletes a new record or reverts the
 * edited one, then pops the screen.
 */
#include "NameEditorViewController.h"

#include "EntryLook.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"

namespace brindlet {

using namespace toolkit;

NameEditorViewController::NameEditorViewController(const QString& layoutName)
    : toolkit::FormViewController(layoutName) {}

void NameEditorViewController::viewDidLoad() {
    textField = view()->findChild<TextField*>(QStringLiteral("textField"));
    // A layout without a child named "textField" gets one built here, so the later methods can use
    // the pointer unchecked once the view has loaded.
    if (!textField) textField = new TextField(QRect(20, 30, 280, 31), view());
    QRect frame = textField->geometry();
    frame.setHeight(frame.height() + 10);
    textField->setGeometry(frame);
    textField->setFont(style::kBold16.font());
    textField->setClearButtonAlways(true);
    textField->onReturn([this] { save(); });
    if (auto* background = dynamic_cast<View*>(view())) background->setBackgroundColor(kEntryGroupedBackground);
}

void NameEditorViewController::viewWillAppear(bool) {
    textField->setEnabled(true);
    textField->becomeFirstResponder();
}

// An existing record never reaches removeNewRecord(), because the mode is tested first; it is
// reverted instead, as is a new record whose removal failed.
void NameEditorViewController::cancel() {
    // A new record that could not be deleted (the user was told) stays as it was stored.
    const bool gone = !editsExistingRecord() && removeNewRecord();
    if (!gone && editedObject_) editedObject_->revert();
    close();
}

// Without an edited object there is nothing to lose, so the answer is true.
bool NameEditorViewController::dataChanged() { return !editedObject_ || editedObject_->revert(); }

void NameEditorViewController::close() {
    textField->resignFirstResponder();
    if (NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void NameEditorViewController::alert(const QString& title, const QString& message) {
    (new AlertView(title, message, localizedString("OK"), {}))->show();
}

} // namespace brindlet
