#pragma once

#include "reports/BudgetHistory.h"
#include "toolkit/ViewController.h"
#include "toolkit/TableView.h"

namespace brindlet {

// A category's figures in one past budget period: its name and what was left, and below them the
// budget, the carry and what was spent.
class BudgetHistoryCell final : public toolkit::TableViewCell {
public:
    explicit BudgetHistoryCell(const QString& reuseIdentifier);
    void show(const std::string& name, const reports::PeriodFigures& period);
    void layoutSubviews() override;

    toolkit::Label* nameLabel;
    toolkit::Label* leftLabel;
    toolkit::Label* figuresLabel;
};

// Budget History, on the menu side: one section per past budget period (from, to), newest first,
// with a row per budgeted category. "Export" writes the history as CSV.
class BudgetHistoryViewController final : public toolkit::ViewController,
                                          public toolkit::TableViewDataSource,
                                          public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    BudgetHistoryViewController();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void exportHistory();

    int numberOfSectionsInTableView(toolkit::TableView& table) override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    QString titleForHeaderInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView&, toolkit::IndexPath) override {
        return std::nullopt;
    }

    toolkit::TableView* historyTableView = nullptr;

private:
    // The past periods, newest first: index into each category's periods.
    int pastPeriods() const;
    size_t periodIndex(int section) const;

    reports::BudgetHistory history_;
};

} // namespace brindlet
