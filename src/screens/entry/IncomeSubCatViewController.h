#pragma once

#include "EntrySides.h"
#include "SubCategoryListScreen.h"

namespace brindlet {

// The subcategories of an earn category, each with what was earned in it since the budget start.
class IncomeSubCatViewController final : public SubCategoryListScreen<IncomeSide> {
public:
    void setIncomecategory(std::shared_ptr<IncomeCategory> category) { setCategory(std::move(category)); }
    const std::shared_ptr<IncomeCategory>& incomecategory() const { return category(); }
};

} // namespace brindlet
