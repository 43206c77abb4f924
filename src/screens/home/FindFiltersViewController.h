#pragma once

#include "ChoiceListViewController.h"
#include "records/KeyValueFields.h"
#include "reports/Find.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brindlet {

// What the home screen's find row filters by besides its words. The field editor writes the
// dates ("from", "to") as it writes an entry's fields.
struct FindFilters final : KeyValueFields {
    std::optional<double> from, to;
    std::optional<std::string> category;
    reports::ClearedFilter cleared = reports::ClearedFilter::Any;
    bool allAccounts = false;

    // How many filters are set: the filters button shows it.
    int count() const;
    void clear();
    void setValueForKey(const FieldValue& value, const std::string& key) override;
};

// A row of the filters screen: what it filters by, and what is chosen.
class FindFilterCell final : public toolkit::TableViewCell {
public:
    explicit FindFilterCell(const QString& reuseIdentifier);
    void layoutSubviews() override;

    toolkit::Label* nameLabel;
    toolkit::Label* valueLabel;
};

// The filters of the find row: a date range, a category, cleared or pending, this account or all.
class FindFiltersViewController final : public toolkit::ViewController,
                                        public toolkit::TableViewDataSource,
                                        public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit FindFiltersViewController(std::shared_ptr<FindFilters> filters);
    ~FindFiltersViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(toolkit::TableView& table) override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    QString titleForHeaderInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* filtersTableView = nullptr;

private:
    void editDate(const char* key, std::optional<double> date, const QString& title);
    void choose(const QString& title, QStringList choices, int chosen, std::function<void(int)> apply);

    std::shared_ptr<FindFilters> filters_;
    std::unique_ptr<ChoiceListViewController> choice_;
};

} // namespace brindlet
