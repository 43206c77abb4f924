#pragma once

#include "toolkit/ViewController.h"

namespace brindlet {

// A screen made from a layout whose navigation bar holds Cancel and Save: the amount entry and
// the category editors.
class EntryFormViewController : public toolkit::ViewController {
public:
    // The layout's "save:" and "cancel:".
    bool performAction(const QString& action) override;

    virtual void save() = 0;
    virtual void cancel() = 0;

protected:
    explicit EntryFormViewController(const QString& layoutName) : ViewController(layoutName) {}
};

} // namespace brindlet
