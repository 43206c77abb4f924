#pragma once

#include "NameEditorViewController.h"
#include "toolkit/Label.h"
#include "toolkit/Switch.h"

#include <memory>

namespace brindlet {

// The spend and earn category editors: the name and the subcategories switch. Save moves the
// category's subcategories to the new name and writes the category, as one unit.
template <class Side> class CategoryEditorScreen : public NameEditorViewController {
public:
    using Record = typename Side::CategoryRecord;

    // The category edited; the opener sets it before the push.
    void setCategory(std::shared_ptr<Record> category);
    const std::shared_ptr<Record>& category() const { return category_; }

    // Fills the fields with the category as stored, for an editor on an existing category.
    virtual void showStoredEntries();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void save() override;

    void switchSubsAction();
    void alertCategoryError();

    toolkit::Switch* switchSubs = nullptr;
    toolkit::Label* subsLabel = nullptr;

    CategoryEditorScreen() : NameEditorViewController(QString::fromLatin1(Side::kCategoryEditorLayout)) {}

protected:
    // Checks made before the name's; answers whether saving may go on.
    virtual bool acceptsEntries() { return true; }
    // Gives the record the entries beyond the name and the subcategories switch.
    virtual void takeEntries(Record&) {}
    // Writes what the editor keeps beside the category's row, once the row is written and in the
    // same action (a failure is reported, the action rolls back and the editor stays open).
    virtual WriteResult saveBesideRow(Record&) { return WriteResult::done(); }
    bool removeNewRecord() override;

    std::shared_ptr<Record> category_;
};

} // namespace brindlet
