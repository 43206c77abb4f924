/*
 * Keeps one editing screen for several users, made on first request and reused until it is
 * cleared. The latest SharedEditor constructed is the one shared() returns, so one must be alive
 * before shared() is called.
 */
#include "SharedEditor.h"

#include "records/LedgerContext.h"
#include "toolkit/Resources.h"
#include "toolkit/ViewController.h"

namespace brindlet {
namespace {

SharedEditor* current = nullptr;

} // namespace

SharedEditor::SharedEditor() { current = this; }

SharedEditor::~SharedEditor() {
    // If A is made and then B, destroying A leaves B current; destroying B leaves none, even if A
    // still lives.
    if (current == this) current = nullptr;
}

SharedEditor& SharedEditor::shared() { return *current; }

EditingViewController* SharedEditor::editingViewController() {
    if (!editor_) editor_ = std::make_unique<EditingViewController>();
    return editor_.get();
}

void SharedEditor::pushCreateDateEditor(toolkit::NavigationController* stack) {
    EditingViewController* editor = editingViewController();
    // The editor may hold settings from an earlier use, so it is configured anew before each push.
    editor->configure({.editedObject = nullptr,
                       .dataMode = EditingViewController::DataMode::CreateDate,
                       .editedFieldKey = "",
                       .dateEditing = true,
                       .dateValue = currentDateValue(),
                       .title = toolkit::localizedString("Create Date"),
                       .placeholder = toolkit::localizedString("Create Date")});
    if (stack) stack->pushViewController(editor, true);
}

void SharedEditor::cleareditingViewController() {
    if (editor_ && editor_->isViewLoaded() && editor_->view()->isVisible()) return;
    // The editor may still be running the call that led here; it goes once that call is over.
    if (editor_) editor_.release()->deleteLater();
}

} // namespace brindlet
