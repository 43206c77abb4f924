/*
 * Lists one category's subcategories and opens the amount screen or the name editor on them. The
 * Side parameter supplies the record types, the loading and the list itself, which belongs to the
 * application object and not to this screen. Each appearance therefore loads that list for the
 * current category before the rows are built, and row numbers are indexes into it. The category
 * has to be set before the screen appears.
 */
#include "SubCategoryListScreen.h"

#include "EntryScreens.h"
#include "core/AppDelegate.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

namespace {
constexpr const char* kSubCategoryCell = "SubCategory";
}

template <class Side> SubCategoryListScreen<Side>::SubCategoryListScreen() = default;

// Defined here because the unique_ptr members need the complete editor and amount screen types
// when they are destroyed.
template <class Side> SubCategoryListScreen<Side>::~SubCategoryListScreen() = default;

template <class Side> typename EntryListViewController::Shape SubCategoryListScreen<Side>::shape() const {
    return {localizedString("Subcategory"), SubCategoryRowCell::kHeight, 0, Side::kSubCategoryList};
}

// Loading comes before reloadRows(), since rowCount() and rowCell() read the loaded list. Without
// a category nothing is loaded and the title is empty.
template <class Side> void SubCategoryListScreen<Side>::viewWillAppear(bool) {
    if (category_) Side::loadSubCategories(app(), *category_);
    reloadRows();
    setTitle(category_ ? toQString(category_->category()) : QString());
}

// If the category cannot be reverted the answer is false at once, and the base class is not asked.
template <class Side> bool SubCategoryListScreen<Side>::dataChanged() {
    if (category_ && !category_->revert()) return false;
    return EntryListViewController::dataChanged();
}

template <class Side> int SubCategoryListScreen<Side>::rowCount() const {
    return static_cast<int>(Side::subCategories(app()).size());
}

template <class Side> EntryRowCell* SubCategoryListScreen<Side>::rowCell(TableView& table, int row) {
    auto* cell = dequeueCell<typename Side::SubCategoryCell>(table, kSubCategoryCell);
    cell->show(Side::subCategories(app())[row]);
    return cell;
}

template <class Side>
std::optional<AccessoryType> SubCategoryListScreen<Side>::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return AccessoryType::DisclosureIndicator;
}

template <class Side> void SubCategoryListScreen<Side>::openRow(int row) {
    openGetAmount(Side::subCategories(app())[row]);
}

// The record is hydrated before the amount screen receives it; amountScreen_ keeps that screen
// between pushes.
template <class Side> void SubCategoryListScreen<Side>::openGetAmount(const std::shared_ptr<Record>& subcategory) {
    if (!subcategory) return;
    subcategory->hydrate();
    pushAmountScreen(amountScreen_, subcategory);
}

template <class Side> void SubCategoryListScreen<Side>::addAction() {
    if (category_) Side::addSubCategory(app(), *category_);
}

// An index past the end of the list is ignored, so no editor opens for it.
template <class Side> void SubCategoryListScreen<Side>::inspectInserted(std::size_t index) {
    const auto& subcategories = Side::subCategories(app());
    if (index < subcategories.size()) inspectSubCategory(subcategories[index]);
}

// The guard keeps a second call for the same record from pushing another editor. Otherwise a fresh
// editor replaces the old one and is filled before the push. Mode 0 is not kExistingRecord, so
// Cancel in it deletes the subcategory.
template <class Side> void SubCategoryListScreen<Side>::inspectSubCategory(const std::shared_ptr<Record>& subcategory) {
    if (!subcategory || (editor_ && editor_->editedObject() == subcategory)) return;
    subcategory->hydrate();
    Editor* editor = replace(editor_, std::make_unique<Editor>());
    editor->setOpenMode(0);
    editor->setSubCategory(subcategory);
    editor->setEditedFieldKey("subcategory");
    editor->setTextValue(toQString(subcategory->subcategory()));
    editor->setTitle(localizedString("Subcategory"));
    editor->textField->setPlaceholderText(Side::subCategoryPlaceholder());
    navigationController()->pushViewController(editor, true);
}

template <class Side> WriteResult SubCategoryListScreen<Side>::removeRow(int row) {
    return Side::removeSubCategory(app(), Side::subCategories(app())[row]);
}

// The member templates are defined in this file, so both sides must be instantiated here for other
// files to link against them.
template class SubCategoryListScreen<SpendSide>;
template class SubCategoryListScreen<IncomeSide>;

} // namespace brindlet
