#pragma once

#include "EntrySides.h"
#include "SubCategoryEditorScreen.h"

namespace brindlet {

// The earn subcategory editor, opened on a subcategory just added.
class EditingIncomeSubCatViewController final : public SubCategoryEditorScreen<IncomeSide> {
public:
    EditingIncomeSubCatViewController()
        : SubCategoryEditorScreen<IncomeSide>(QStringLiteral("EditingIncomeSubCatView")) {
        view(); // the opener sets the placeholder before the push
    }

    void setIncomesubcategory(std::shared_ptr<IncomeSubCategory> subcategory) {
        setSubCategory(std::move(subcategory));
    }
    const std::shared_ptr<IncomeSubCategory>& incomesubcategory() const { return subCategory(); }
};

} // namespace brindlet
