#pragma once

#include "AmountEntryScreen.h"
#include "EntrySides.h"

namespace brindlet {

// The amount of a spending.
class EditingGetAmountViewController final : public AmountEntryScreen<SpendSide> {
public:
    EditingGetAmountViewController() : AmountEntryScreen<SpendSide>(QStringLiteral("GetAmount")) {
        view(); // made from its layout at once: its date is the time it was made
    }

    void setSpendsubcategory(std::shared_ptr<SpendSubCategory> subcategory) { setSubCategory(std::move(subcategory)); }
    const std::shared_ptr<SpendSubCategory>& spendsubcategory() const { return subCategory(); }
};

} // namespace brindlet
