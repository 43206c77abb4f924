#pragma once

#include "CategoryListScreen.h"
#include "EntrySides.h"

namespace brindlet {

// Where every spending starts: the spend categories with budget, spent and left over, and a panel
// below them with the totals of all budgeted categories and the budget start date.
class SpendCatViewController final : public CategoryListScreen<SpendSide> {
public:
    void loadView() override;
    void viewWillAppear(bool animated) override;

    // Fills the panel's four values from the ledger as it is now.
    void loadBudgetTotals();

    toolkit::Label* budgetdetailsLabel = nullptr;
    toolkit::Label* budgetedtitleLabel = nullptr;
    toolkit::Label* spendtitleLabel = nullptr;
    toolkit::Label* leftovertitleLabel = nullptr;
    toolkit::Label* resetdatetitleLabel = nullptr;
    toolkit::Label* budgetedamountLabel = nullptr;
    toolkit::Label* spendamountLabel = nullptr;
    toolkit::Label* leftoveramountLabel = nullptr;
    toolkit::Label* resetdateLabel = nullptr;
    // The scheduled spending still to come in the budget period, beside spent and left over.
    toolkit::Label* scheduledtitleLabel = nullptr;
    toolkit::Label* scheduledamountLabel = nullptr;
    toolkit::Label* equalLabel = nullptr;
};

} // namespace brindlet
