#pragma once

#include "CategoryEditorScreen.h"
#include "EntrySides.h"
#include "reports/BudgetHistory.h"
#include "screens/home/ChoiceListViewController.h"
#include "toolkit/Button.h"

#include <memory>
#include <string>

namespace brindlet {

// The spend category editor: name, budget, and the budget and subcategories switches. The
// "Budget:" caption names the budget field beside it, and stands alone before the switch when
// there is no budget. A budgeted category also chooses its rollover, which Save keeps from the
// current budget period on.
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
    toolkit::Label* rolloverLabel = nullptr;
    toolkit::Button* rolloverButton = nullptr;

    // The three choices, in the order of reports::RolloverMode.
    static QStringList rolloverChoices();
    void chooseRollover();

private:
    WriteResult saveBesideRow(SpendCategory& category) override;
    bool acceptsEntries() override;
    void takeEntries(SpendCategory& category) override;

    std::string budget_; // the budget field's text as an amount, from the last check
    reports::RolloverMode storedMode_ = reports::RolloverMode::StartFresh;
    reports::RolloverMode mode_ = reports::RolloverMode::StartFresh;
    std::unique_ptr<ChoiceListViewController> choice_;
};

} // namespace brindlet
