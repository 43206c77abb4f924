#pragma once

#include "EntrySides.h"
#include "SubCategoryListScreen.h"

namespace brindlet {

// The subcategories of a spend category, each with what was spent in it since the budget start.
class SpendSubCatViewController final : public SubCategoryListScreen<SpendSide> {
public:
    void setSpendcategory(std::shared_ptr<SpendCategory> category) { setCategory(std::move(category)); }
    const std::shared_ptr<SpendCategory>& spendcategory() const { return category(); }
};

} // namespace brindlet
