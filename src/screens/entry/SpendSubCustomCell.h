#pragma once

#include "SubCategoryRowCell.h"

namespace brindlet {

// A spend subcategory: what was spent, written with a leading "-".
class SpendSubCustomCell final : public SubCategoryRowCell {
public:
    explicit SpendSubCustomCell(const QString& reuseIdentifier) : SubCategoryRowCell(reuseIdentifier, "-") {}

    void setDataSpendSubDictionary(std::shared_ptr<SpendSubCategory> subcategory) { show(std::move(subcategory)); }
};

} // namespace brindlet
