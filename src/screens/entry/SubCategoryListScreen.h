#pragma once

#include "EntryListViewController.h"

#include <memory>

namespace brindlet {

// The subcategories of one spend or earn category, titled with its name; a tap opens the amount.
// Made once and given the chosen category before every push.
template <class Side> class SubCategoryListScreen : public EntryListViewController {
public:
    using CategoryRecord = typename Side::CategoryRecord;
    using Record = typename Side::SubCategoryRecord;
    using AmountScreen = typename Side::AmountScreen;
    using Editor = typename Side::SubCategoryEditor;

    SubCategoryListScreen();
    ~SubCategoryListScreen() override;

    void setCategory(std::shared_ptr<CategoryRecord> category) { category_ = std::move(category); }
    const std::shared_ptr<CategoryRecord>& category() const { return category_; }

    void viewWillAppear(bool animated) override;
    // Gone with its category; otherwise the category's subcategories as they are now.
    bool dataChanged() override;

    void addAction();
    void openGetAmount(const std::shared_ptr<Record>& subcategory);
    // The editor on a subcategory just added, unless it already edits it.
    void inspectSubCategory(const std::shared_ptr<Record>& subcategory);

    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;

    toolkit::TableView* subcategorytableView() const { return tableView(); }
    Editor* editingViewController() const { return editor_.get(); }

protected:
    Shape shape() const override;
    int rowCount() const override;
    EntryRowCell* rowCell(toolkit::TableView& table, int row) override;
    void openRow(int row) override;
    void addRecord() override { addAction(); }
    void inspectInserted(std::size_t index) override;
    WriteResult removeRow(int row) override;

private:
    std::shared_ptr<CategoryRecord> category_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<AmountScreen> amountScreen_;
};

} // namespace brindlet
