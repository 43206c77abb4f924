#pragma once

#include "EntryListViewController.h"

#include <memory>

namespace brindlet {

// The spend and earn categories: a tap goes on to the category's subcategories, or, for a category
// with subcategories off, straight to the amount; the detail button opens the category editor.
template <class Side> class CategoryListScreen : public EntryListViewController {
public:
    using Record = typename Side::CategoryRecord;
    using SubCategoryScreen = typename Side::SubCategoryScreen;
    using AmountScreen = typename Side::AmountScreen;
    using Editor = typename Side::CategoryEditor;

    CategoryListScreen(); // init
    ~CategoryListScreen() override;

    void viewWillAppear(bool animated) override;

    // After a category was chosen (openSpendSubCategory:).
    void openSubCategory(const std::shared_ptr<Record>& category);
    // The editor on a category just added (inspectSpendCategory:), unless it already edits it.
    void inspectCategory(const std::shared_ptr<Record>& category);
    // The editor on a category as stored (the detail button).
    void inspectStoredCategory(const std::shared_ptr<Record>& category);

    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    void accessoryButtonTappedForRowWithIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;

    toolkit::TableView* categorytableView() const { return tableView(); }
    // The screens most recently opened from here.
    SubCategoryScreen* subCategoryViewController() const { return subcategoryScreen_.get(); }
    Editor* editingViewController() const { return editor_.get(); }

protected:
    Shape shape() const override;
    int rowCount() const override;
    EntryRowCell* rowCell(toolkit::TableView& table, int row) override;
    void openRow(int row) override;
    void addRecord() override;
    void inspectInserted(std::size_t index) override;
    WriteResult removeRow(int row) override;
    std::vector<EmptyListRow> emptyListRows() override;

private:
    // "Copy Categories From…": the other accounts with categories of the side, to choose one.
    void offerCategoriesToCopy();
    Editor* openEditor(const std::shared_ptr<Record>& category, int openMode);

    std::unique_ptr<SubCategoryScreen> subcategoryScreen_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<AmountScreen> amountScreen_;
};

} // namespace brindlet
