#pragma once

#include "CategoryListScreen.h"
#include "EntrySides.h"

namespace brindlet {

// The earn categories, each with what was earned in it since the budget start; there is no budget.
class IncomeCatViewController final : public CategoryListScreen<IncomeSide> {
public:
    void openIncomeSubCategory(const std::shared_ptr<IncomeCategory>& category) { openSubCategory(category); }
    void inspectIncomeCategory(const std::shared_ptr<IncomeCategory>& category) { inspectCategory(category); }
    IncomeSubCatViewController* incomesubcatViewController() const { return subCategoryViewController(); }
};

} // namespace brindlet
