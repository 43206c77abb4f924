#pragma once

#include "EntryRowCell.h"
#include "EntrySides.h"
#include "records/SubCategory.h"

#include <memory>
#include <string>

namespace brindlet {

// A subcategory with what was booked to it since the budget start; the spend and earn rows differ
// only in the sign they write before the figure.
class SubCategoryRowCell : public EntryRowCell {
public:
    static constexpr int kHeight = 44;

    // Shows the subcategory; the one already shown stays as it is.
    void show(std::shared_ptr<SubCategory> subcategory);
    const std::shared_ptr<SubCategory>& shown() const { return subcategory_; }
    void layoutSubviews() override;

protected:
    SubCategoryRowCell(const QString& reuseIdentifier, std::string figurePrefix);

private:
    std::string figurePrefix_;
    std::shared_ptr<SubCategory> subcategory_;
};

// The row of one side: what was spent is written with a leading "-", what was earned without a sign.
template <EntryKind kind> class SubCategoryCustomCell final : public SubCategoryRowCell {
public:
    explicit SubCategoryCustomCell(const QString& reuseIdentifier)
        : SubCategoryRowCell(reuseIdentifier, kind == EntryKind::Spend ? "-" : "") {}
};

} // namespace brindlet
