#pragma once

#include "ViewController.h"

namespace brindlet::toolkit {

// A screen made from a layout whose navigation bar holds Cancel and Save, the layout naming them
// "cancel:" and "save:": the field editor, the amount entry screens and the category editors.
class FormViewController : public ViewController {
public:
    bool performAction(const QString& action) override;

    virtual void save() = 0;
    virtual void cancel() = 0;

protected:
    explicit FormViewController(const QString& layoutName) : ViewController(layoutName) {}
};

} // namespace brindlet::toolkit
