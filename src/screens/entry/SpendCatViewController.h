#pragma once

#include "CategoryListScreen.h"
#include "EntrySides.h"

#include <cstdint>
#include <map>

namespace brindlet {

// Where every spending starts: the spend categories with budget, spent and left over, and a panel
// below them with the totals of all budgeted categories and the budget start date. What each
// category carries into the period is read each time the screen appears, with the figures.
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

protected:
    EntryRowCell* rowCell(toolkit::TableView& table, int row) override;

private:
    std::map<int64_t, int64_t> carries_; // by category key, in cents
};

} // namespace brindlet
