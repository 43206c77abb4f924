#pragma once

#include "AmountEntryScreen.h"
#include "EntrySides.h"

namespace brindlet {

// The amount of an earning.
class EditingGetIncomeAmountViewController final : public AmountEntryScreen<IncomeSide> {
public:
    EditingGetIncomeAmountViewController() : AmountEntryScreen<IncomeSide>(QStringLiteral("GetIncomeAmount")) {
        view(); // made from its layout at once: its date is the time it was made
    }

    void setIncomesubcategory(std::shared_ptr<IncomeSubCategory> subcategory) {
        setSubCategory(std::move(subcategory));
    }
    const std::shared_ptr<IncomeSubCategory>& incomesubcategory() const { return subCategory(); }
};

} // namespace brindlet
