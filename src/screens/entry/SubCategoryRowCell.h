#pragma once

#include "EntryRowCell.h"
#include "records/SubCategory.h"

#include <memory>
#include <string>

namespace brindlet {

// A subcategory with what was booked to it since the budget start; the spend and earn rows differ
// only in the sign they write before the figure.
class SubCategoryRowCell : public EntryRowCell {
public:
    static constexpr int kHeight = 44;

    void layoutSubviews() override;

protected:
    SubCategoryRowCell(const QString& reuseIdentifier, std::string figurePrefix);
    // Shows the subcategory; the one already shown stays as it is.
    void show(std::shared_ptr<SubCategory> subcategory);
    const std::shared_ptr<SubCategory>& shown() const { return subcategory_; }

private:
    std::string figurePrefix_;
    std::shared_ptr<SubCategory> subcategory_;
};

} // namespace brindlet
