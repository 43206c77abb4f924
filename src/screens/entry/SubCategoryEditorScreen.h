#pragma once

#include "NameEditorViewController.h"

#include <memory>

namespace brindlet {

// The spend and earn subcategory editors: only the name, stored as typed (the empty one too).
template <class Side> class SubCategoryEditorScreen : public NameEditorViewController {
public:
    using Record = typename Side::SubCategoryRecord;

    // The subcategory edited; the opener sets it before the push.
    void setSubCategory(std::shared_ptr<Record> subcategory) {
        subcategory_ = std::move(subcategory);
        setEditedObject(subcategory_);
    }
    const std::shared_ptr<Record>& subCategory() const { return subcategory_; }

    void save() override;

    SubCategoryEditorScreen() : NameEditorViewController(QString::fromLatin1(Side::kSubCategoryEditorLayout)) {}

protected:
    bool removeNewRecord() override;

    std::shared_ptr<Record> subcategory_;
};

} // namespace brindlet
