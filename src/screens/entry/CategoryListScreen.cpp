/*
 * Shows one side's categories and leads on from them: to the subcategories, to the amount or to
 * the editor. The rows index straight into the application object's category list, so whatever
 * changes that list has to be followed by a reload before a row is used. Side supplies the
 * records, cells, texts and storage calls, while the base class drives the list through the
 * overridden hooks. The screens opened from here are owned by this one, and the navigation
 * controller gets plain pointers to them.
 */
#include "CategoryListScreen.h"

#include "EntryScreens.h"
#include "IncomeCustomCell.h"
#include "SpendCustomCell.h"
#include "core/AppDelegate.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

namespace {
constexpr const char* kCategoryCell = "Category";
}

template <class Side> CategoryListScreen<Side>::CategoryListScreen() { setTitle(Side::title()); }

// Defaulted here and not in the header because the unique_ptr members need the complete screen
// types to delete them, and this file includes those.
template <class Side> CategoryListScreen<Side>::~CategoryListScreen() = default;

template <class Side> typename EntryListViewController::Shape CategoryListScreen<Side>::shape() const {
    return {Side::categoryStrip(), Side::kCategoryRowHeight, Side::kPanelHeight, Side::kCategoryList};
}

// Loads before reloading, so that the row count and the cells come from the same fresh list.
// offerCategoriesToCopy() calls this too, to refresh after a copy.
template <class Side> void CategoryListScreen<Side>::viewWillAppear(bool) {
    Side::loadCategories(app());
    reloadRows();
}

template <class Side> int CategoryListScreen<Side>::rowCount() const {
    return static_cast<int>(Side::categories(app()).size());
}

// Expects a row below rowCount(); the hint rows of an empty list have no category behind them and
// come from emptyListRows() instead.
template <class Side> EntryRowCell* CategoryListScreen<Side>::rowCell(TableView& table, int row) {
    auto* cell = dequeueCell<typename Side::CategoryCell>(table, kCategoryCell);
    Side::fillCategoryRow(*cell, Side::categories(app())[row]);
    return cell;
}

template <class Side>
std::optional<AccessoryType> CategoryListScreen<Side>::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    if (rowCount() == 0) return std::nullopt; // the rows of an empty list keep their own
    return AccessoryType::DetailDisclosureButton;
}

// A list without categories says how to add one; where each account has its own, it also offers
// the categories of another account.
template <class Side> std::vector<EntryListViewController::EmptyListRow> CategoryListScreen<Side>::emptyListRows() {
    std::vector<EmptyListRow> rows{{Side::noCategoriesHint(), {}}};
    // The copy row needs both conditions: categories kept per account, and at least one account to
    // copy this side's categories from. Otherwise the hint stands alone.
    if (app().categoryScope() == CategoryScope::PerAccount &&
        !app().accountsToCopyCategoriesFrom(Side::kIncome).empty())
        rows.push_back({localizedString("Copy Categories From…"), [this] { offerCategoriesToCopy(); }});
    return rows;
}

template <class Side> void CategoryListScreen<Side>::offerCategoriesToCopy() {
    // The names are built in the order of this list and the callback captures its own copy, so the
    // chosen index still means the account the user saw: index 1 is the second name and
    // accounts[1].
    const RecordList<Account> accounts = app().accountsToCopyCategoriesFrom(Side::kIncome);
    QStringList names;
    for (const auto& account : accounts) names << toQString(account->name());
    auto* sheet = new ActionSheet(localizedString("Copy Categories From"), localizedString("Cancel"), names, this,
                                  [this, accounts](int index) {
                                      // An index outside the list chooses no account, and nothing
                                      // is copied.
                                      if (index < 0 || index >= static_cast<int>(accounts.size())) return;
                                      // A failure was shown. Either way the screen shows what the
                                      // file holds now, the spend screen's totals included.
                                      app().copyCategories(*accounts[index], Side::kIncome);
                                      viewWillAppear(false);
                                  });
    sheet->showInView(view());
}

template <class Side>
void CategoryListScreen<Side>::accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath path) {
    // The bounds check matters for an empty list, whose hint rows still have row numbers but no
    // category to inspect.
    if (path.row >= 0 && path.row < rowCount()) inspectStoredCategory(Side::categories(app())[path.row]);
}

template <class Side> void CategoryListScreen<Side>::openRow(int row) { openSubCategory(Side::categories(app())[row]); }

template <class Side> void CategoryListScreen<Side>::openSubCategory(const std::shared_ptr<Record>& category) {
    if (!category) return;
    // Only the text "1" counts as on. A category Rent with any other value goes straight to the
    // amount, with a subcategory record made of Rent and an empty name.
    if (category->subsON() == "1") {
        // Made on first use and then reused for every category, so setCategory has to come before
        // each push or the screen would still hold the previous one.
        if (!subcategoryScreen_) subcategoryScreen_ = std::make_unique<SubCategoryScreen>();
        category->hydrate();
        subcategoryScreen_->setCategory(category);
        navigationController()->pushViewController(subcategoryScreen_.get(), true);
        return;
    }
    // No subcategories: the entry is filed under the category and an empty subcategory.
    pushAmountScreen(amountScreen_,
                     std::make_shared<typename Side::SubCategoryRecord>(category->category(), std::string()));
}

template <class Side> void CategoryListScreen<Side>::addRecord() { Side::addCategory(app()); }

template <class Side> void CategoryListScreen<Side>::inspectInserted(std::size_t index) {
    // The list is fetched again by reference, and the index is checked against its present size,
    // so an insert that left no such entry opens no editor.
    const auto& categories = Side::categories(app());
    if (index < categories.size()) inspectCategory(categories[index]);
}

// For a category just added: open mode 0 and no call to showStoredEntries(), so unlike
// inspectStoredCategory() this path doesn't put the stored name into the name field itself.
template <class Side> void CategoryListScreen<Side>::inspectCategory(const std::shared_ptr<Record>& category) {
    if (!category || (editor_ && editor_->editedObject() == category)) return;
    category->hydrate();
    navigationController()->pushViewController(openEditor(category, 0), true);
}

template <class Side> void CategoryListScreen<Side>::inspectStoredCategory(const std::shared_ptr<Record>& category) {
    if (!category) return;
    Editor* editor = openEditor(category, NameEditorViewController::kExistingRecord);
    // Has to follow openEditor(), which sets the category; without one, showStoredEntries() has
    // nothing to fill in.
    editor->showStoredEntries();
    navigationController()->pushViewController(editor, true);
}

// A new editor on the category, ready to be pushed.
template <class Side>
typename Side::CategoryEditor* CategoryListScreen<Side>::openEditor(const std::shared_ptr<Record>& category,
                                                                    int openMode) {
    // Each opening gets a fresh editor in place of the last, so no typed text carries over.
    // textField is used below, before any push, so the editor must build its view in its
    // constructor, as EditingIncomeCatViewController does by calling view().
    Editor* editor = replace(editor_, std::make_unique<Editor>());
    editor->setOpenMode(openMode);
    editor->setCategory(category);
    editor->setEditedFieldKey("category");
    editor->setTextValue(toQString(category->category()));
    editor->setTitle(localizedString("Category"));
    editor->textField->setPlaceholderText(Side::categoryPlaceholder());
    return editor;
}

// The result goes back to the caller, so a failed removal can be told from a successful one.
template <class Side> WriteResult CategoryListScreen<Side>::removeRow(int row) {
    return Side::removeCategory(app(), Side::categories(app())[row]);
}

template class CategoryListScreen<SpendSide>;
template class CategoryListScreen<IncomeSide>;

} // namespace brindlet
