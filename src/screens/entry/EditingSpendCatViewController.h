#pragma once

#include "CategoryEditorScreen.h"
#include "EntrySides.h"

#include <string>

namespace brindlet {

// The spend category editor: name, budget, and the budget and subcategories switches. The
// "Budget:" caption names the budget field beside it, and stands alone before the switch when
// there is no budget.
class EditingSpendCatViewController final : public CategoryEditorScreen<SpendSide> {
public:
    void showStoredEntries() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void switchBudgetAction();
    void alertSimpleAction();

    toolkit::TextField* textBudgetField = nullptr;
    toolkit::Switch* switchBudget = nullptr;
    toolkit::Label* budgetLabel = nullptr;

private:
    bool acceptsEntries() override;
    void takeEntries(SpendCategory& category) override;

    std::string budget_; // the budget field's text as an amount, from the last check
};

} // namespace brindlet
