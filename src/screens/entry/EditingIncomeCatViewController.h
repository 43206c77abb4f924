#pragma once

#include "CategoryEditorScreen.h"
#include "EntrySides.h"

namespace brindlet {

// The earn category editor: the name and the subcategories switch.
class EditingIncomeCatViewController final : public CategoryEditorScreen<IncomeSide> {
public:
    EditingIncomeCatViewController() : CategoryEditorScreen<IncomeSide>(QStringLiteral("EditingIncomeCatView")) {
        view(); // the opener fills the name before the push
    }

    void setIncomecategory(std::shared_ptr<IncomeCategory> category) { setCategory(std::move(category)); }
    const std::shared_ptr<IncomeCategory>& incomecategory() const { return category(); }
};

} // namespace brindlet
