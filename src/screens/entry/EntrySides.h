/*
 * Describes at compile time how the spend screens differ from the earn screens. A screen template
 * takes one of the two sides as its parameter and reads record types, cell types, layout names,
 * sizes and texts from it, and reaches the application object through its static functions.
 * Choices rest on one constant, kSpend, so no object is created and no state is kept. The
 * application object is passed into each operation and owns the lists, which lets the same screen
 * code serve both sides.
 */
#pragma once

#include "core/AppDelegate.h"
#include "records/Category.h"
#include "records/SubCategory.h"
#include "records/Transaction.h"
#include "toolkit/Resources.h"

#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <type_traits>

namespace brindlet {

// Declarations are enough, because the side only names these types. Including their headers
// instead would run in a circle, since the editor's header includes this one.
class SpendCustomCell;
class IncomeCustomCell;
class SpendCatViewController;
class EditingSpendCatViewController;
template <class Side> class CategoryListScreen;
template <class Side> class SubCategoryListScreen;
template <class Side> class AmountEntryScreen;
template <class Side> class CategoryEditorScreen;
template <class Side> class SubCategoryEditorScreen;

// Spending and earning walk the same screens: categories, subcategories, the amount, the editors.
// The screens are written once over a side; each line below is one point where the walks differ,
// with the spend value first and the earn value second.
enum class EntryKind { Spend, Earn };

// Declared down here because its parameter is an EntryKind, which has to be known first.
template <EntryKind kind> class SubCategoryCustomCell;

// Holds nothing but type names, constants and static functions, so it is used as a template
// argument and needs no instance.
template <EntryKind kind> struct EntrySide {
    static constexpr bool kSpend = kind == EntryKind::Spend;
    // Pick<SpendCategory, IncomeCategory> is SpendCategory for Spend and IncomeCategory for Earn.
    // Both types have to be declared, but neither has to be complete.
    template <class SpendThing, class EarnThing> using Pick = std::conditional_t<kSpend, SpendThing, EarnThing>;

    using CategoryRecord = Pick<SpendCategory, IncomeCategory>;
    using SubCategoryRecord = Pick<SpendSubCategory, IncomeSubCategory>;
    using CategoryCell = Pick<SpendCustomCell, IncomeCustomCell>;
    using SubCategoryCell = SubCategoryCustomCell<kind>;
    using SubCategoryScreen = SubCategoryListScreen<EntrySide>;
    using AmountScreen = AmountEntryScreen<EntrySide>;
    using CategoryEditor = Pick<EditingSpendCatViewController, CategoryEditorScreen<EntrySide>>;
    using SubCategoryEditor = SubCategoryEditorScreen<EntrySide>;

    // The income flag of the side's records and entries.
    static constexpr const char* kIncome = kSpend ? "0" : "1";
    // The list names of the list notices.
    static constexpr const char* kCategoryList = kSpend ? "spendcategories" : "incomecategories";
    // A plain string, so a misspelling would still compile; it has to equal the name under which
    // the application object announces the list.
    static constexpr const char* kSubCategoryList = kSpend ? "spendsubcategories" : "incomesubcategories";
    // Spend rows are 9 taller than earn rows, whose 44 is also the list screen's starting value.
    static constexpr int kCategoryRowHeight = kSpend ? 53 : 44;
    // The budget panel below the categories; an earn category has no budget.
    static constexpr int kPanelHeight = kSpend ? 55 : 0;
    // Given as x, y, width and height. Both frames end at 310 on the right (5 + 305 and 10 + 300);
    // the earn one only starts 5 further in.
    static constexpr QRect kDateTableFrame = kSpend ? QRect(5, 47, 305, 100) : QRect(10, 47, 300, 100);
    // Layouts are chosen by name, so this text and the two below have to match the layouts' names
    // exactly.
    static constexpr const char* kAmountLayout = kSpend ? "GetAmount" : "GetIncomeAmount";
    static constexpr const char* kCategoryEditorLayout = kSpend ? "EditingSpendCatView" : "EditingIncomeCatView";
    static constexpr const char* kSubCategoryEditorLayout =
        kSpend ? "EditingSpendSubCatView" : "EditingIncomeSubCatView";

    // A plain conditional will do for the texts, because both branches are a QString and compile
    // for either side.
    static QString title() { return kSpend ? toolkit::localizedString("Spend") : toolkit::localizedString("Earn"); }
    static QString categoryStrip() {
        return kSpend ? toolkit::localizedString("Category / Budget") : toolkit::localizedString("Category");
    }
    static QString categoryPlaceholder() {
        return kSpend ? toolkit::localizedString("Enter Spend Category")
                      : toolkit::localizedString("Enter Income Category");
    }
    static QString subCategoryPlaceholder() {
        return kSpend ? toolkit::localizedString("Enter Spend Subcategory")
                      : toolkit::localizedString("Enter Income Subcategory");
    }
    // What the categories screen says while the side has no category.
    static QString noCategoriesHint() {
        // Tells the user to tap "+", so the wording depends on that button staying in the bar.
        return kSpend ? toolkit::localizedString("No spend categories yet. Tap + to add one.")
                      : toolkit::localizedString("No earn categories yet. Tap + to add one.");
    }
    static QString amountAlertTitle() {
        return kSpend ? toolkit::localizedString("Spend Amount") : toolkit::localizedString("Earn Amount");
    }

    // The application object's lists and operations of the side.
    static const RecordList<CategoryRecord>& categories(AppDelegate& app) {
        // Here the branches return lists of different record types, so if constexpr is needed: it
        // drops the other side's branch, whose type would not fit the return type.
        if constexpr (kSpend)
            return app.spendcategories();
        else
            return app.incomecategories();
    }
    static void loadCategories(AppDelegate& app) {
        // Returns nothing; the loaded list is read separately through categories.
        if constexpr (kSpend)
            app.loadSpendCategories();
        else
            app.loadIncomeCategories();
    }
    static std::shared_ptr<CategoryRecord> addCategory(AppDelegate& app) {
        if constexpr (kSpend)
            return app.addSpendCategory();
        else
            return app.addIncomeCategory();
    }
    // Takes the record itself and not a row number, so a caller that has only a row looks the
    // record up first.
    static WriteResult removeCategory(AppDelegate& app, const std::shared_ptr<CategoryRecord>& category) {
        if constexpr (kSpend)
            return app.removeSpendCategory(category);
        else
            return app.removeIncomeCategory(category);
    }
    static const RecordList<SubCategoryRecord>& subCategories(AppDelegate& app) {
        if constexpr (kSpend)
            return app.spendsubcategories();
        else
            return app.incomesubcategories();
    }
    // The parent is the side's own category type, matching what the chosen load call expects.
    static void loadSubCategories(AppDelegate& app, const CategoryRecord& parent) {
        if constexpr (kSpend)
            app.loadSpendSubCategories(parent);
        else
            app.loadIncomeSubCategories(parent);
    }
    static std::shared_ptr<SubCategoryRecord> addSubCategory(AppDelegate& app, const CategoryRecord& parent) {
        if constexpr (kSpend)
            return app.addSpendSubCategory(parent);
        else
            return app.addIncomeSubCategory(parent);
    }
    static WriteResult removeSubCategory(AppDelegate& app, const std::shared_ptr<SubCategoryRecord>& subcategory) {
        if constexpr (kSpend)
            return app.removeSpendSubCategory(subcategory);
        else
            return app.removeIncomeSubCategory(subcategory);
    }
    // Parameter and result have the same types on both sides, so a plain conditional works, and
    // only the chosen call is made.
    static std::string lastAmount(AppDelegate& app, const SubCategory& subcategory) {
        return kSpend ? app.returnLastAmount(subcategory) : app.returnLastIncomeAmount(subcategory);
    }
    static std::string lastPayee(AppDelegate& app, const SubCategory& subcategory) {
        return kSpend ? app.returnLastPayee(subcategory) : app.returnLastIncomePayee(subcategory);
    }
    // A template over the cell because the cell classes are only declared in this header: the
    // setter is looked up when a caller that knows the whole class uses it. The other side's
    // setter is never looked up, so a cell needs only its own.
    template <class Cell> static void fillCategoryRow(Cell& cell, std::shared_ptr<CategoryRecord> category) {
        if constexpr (kSpend)
            cell.setDataSpendDictionary(std::move(category));
        else
            cell.setDataIncomeDictionary(std::move(category));
    }
    // The four texts go on in the order amount, payee, memo, check for both sides. They share one
    // type, so the compiler would not notice a swap.
    static std::shared_ptr<Transaction> addTransaction(AppDelegate& app, const SubCategory& subcategory,
                                                       const std::string& amount, const std::string& payee,
                                                       const std::string& memo, const std::string& check) {
        return kSpend ? app.addTransaction(subcategory, amount, payee, memo, check)
                      : app.addTransactionIncome(subcategory, amount, payee, memo, check);
    }
};

using SpendSide = EntrySide<EntryKind::Spend>;
using IncomeSide = EntrySide<EntryKind::Earn>;

} // namespace brindlet
