#pragma once

#include "EditingViewController.h"

#include <memory>

namespace brindlet {

namespace toolkit {
class NavigationController;
}

// The one field editor of the program, made on first use. The window owns it for its life; the
// screens that edit a field reach it as they reach the application object:
//
//     EditingViewController* editor = SharedEditor::shared().editingViewController();
//     editor->configure({...});
//     navigationController()->pushViewController(editor, true);
class SharedEditor {
public:
    SharedEditor(); // becomes the shared one
    ~SharedEditor();
    SharedEditor(const SharedEditor&) = delete;
    SharedEditor& operator=(const SharedEditor&) = delete;

    // The window's editor; there is one while a window is up.
    static SharedEditor& shared();

    EditingViewController* editingViewController();
    // Pushes the editor onto `stack` to choose the date of a new entry, starting from now (not
    // from the date the screen shows): the create-date row of the amount entry and transfer screens.
    void pushCreateDateEditor(toolkit::NavigationController* stack);
    // Lets go of the editor unless it is on screen; the next use makes a new one (a memory warning).
    void cleareditingViewController();

private:
    std::unique_ptr<EditingViewController> editor_;
};

} // namespace brindlet
