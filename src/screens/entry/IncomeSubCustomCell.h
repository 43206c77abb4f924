#pragma once

#include "SubCategoryRowCell.h"

namespace brindlet {

// An earn subcategory: what was earned, without a sign.
class IncomeSubCustomCell final : public SubCategoryRowCell {
public:
    explicit IncomeSubCustomCell(const QString& reuseIdentifier) : SubCategoryRowCell(reuseIdentifier, "") {}

    void setDataIncomeSubDictionary(std::shared_ptr<IncomeSubCategory> subcategory) { show(std::move(subcategory)); }
};

} // namespace brindlet
