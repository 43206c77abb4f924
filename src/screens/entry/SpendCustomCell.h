#pragma once

#include "EntryRowCell.h"
#include "records/Category.h"
#include "toolkit/ProgressView.h"

#include <memory>

namespace brindlet {

// A spend category with its budget, what was spent since the budget start and what is left over,
// a bar of the budget used, red once overspent; unbudgeted, only what was spent. A category that
// carries an amount into the period shows its budget and left-over with the carry, and
// "carried +$12.00" under its name.
class SpendCustomCell final : public EntryRowCell {
public:
    static constexpr int kHeight = 53;

    explicit SpendCustomCell(const QString& reuseIdentifier); // initWithFrame:reuseIdentifier:

    void setDataSpendDictionary(std::shared_ptr<SpendCategory> category, int64_t carryCents = 0);
    const std::shared_ptr<SpendCategory>& category() const { return category_; }
    bool isBudgeted() const { return budgeted_; }

    void layoutSubviews() override;
    // The figures with what they are, which only their places tell the eye.
    QStringList accessibilityTexts() const override;

    toolkit::Label* budgetLabel;
    toolkit::Label* equalLabel;
    toolkit::Label* leftoverLabel;
    toolkit::Label* carriedLabel;
    toolkit::ProgressView* progressBar;

private:
    std::shared_ptr<SpendCategory> category_;
    bool budgeted_ = true;
    int64_t carry_ = 0;
};

} // namespace brindlet
