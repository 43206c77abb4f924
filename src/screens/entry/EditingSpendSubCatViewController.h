#pragma once

#include "EntrySides.h"
#include "SubCategoryEditorScreen.h"

namespace brindlet {

// The spend subcategory editor, opened on a subcategory just added.
class EditingSpendSubCatViewController final : public SubCategoryEditorScreen<SpendSide> {
public:
    EditingSpendSubCatViewController() : SubCategoryEditorScreen<SpendSide>(QStringLiteral("EditingSpendSubCatView")) {
        view(); // the opener sets the placeholder before the push
    }

    void setSpendsubcategory(std::shared_ptr<SpendSubCategory> subcategory) { setSubCategory(std::move(subcategory)); }
    const std::shared_ptr<SpendSubCategory>& spendsubcategory() const { return subCategory(); }
};

} // namespace brindlet
