#pragma once

#include "db/WriteResult.h"
#include "records/Category.h"
#include "records/SubCategory.h"
#include "records/Transaction.h"

#include <QRect>
#include <QString>

#include <memory>
#include <string>

namespace brindlet {

class AppDelegate;
class SpendCustomCell;
class IncomeCustomCell;
class SpendSubCustomCell;
class IncomeSubCustomCell;
class SpendSubCatViewController;
class IncomeSubCatViewController;
class EditingGetAmountViewController;
class EditingGetIncomeAmountViewController;
class EditingSpendCatViewController;
class EditingIncomeCatViewController;
class EditingSpendSubCatViewController;
class EditingIncomeSubCatViewController;

// Spending and earning walk the same screens: categories, subcategories, the amount, the editors.
// These two sides are every point where the walks differ; the screens are written once over them.

struct SpendSide {
    using CategoryRecord = SpendCategory;
    using SubCategoryRecord = SpendSubCategory;
    using CategoryCell = SpendCustomCell;
    using SubCategoryCell = SpendSubCustomCell;
    using SubCategoryScreen = SpendSubCatViewController;
    using AmountScreen = EditingGetAmountViewController;
    using CategoryEditor = EditingSpendCatViewController;
    using SubCategoryEditor = EditingSpendSubCatViewController;

    static constexpr const char* kCategoryList = "spendcategories";
    static constexpr const char* kSubCategoryList = "spendsubcategories";
    static constexpr int kCategoryRowHeight = 53;
    // The budget panel below the categories.
    static constexpr int kPanelHeight = 55;
    static constexpr QRect kDateTableFrame{5, 47, 305, 100};

    static QString title();
    static QString categoryStrip();
    static QString categoryPlaceholder();
    static QString subCategoryPlaceholder();
    static QString amountAlertTitle();
    static const char* amountLayout() { return "GetAmount"; }
    static const char* categoryEditorLayout() { return "EditingSpendCatView"; }
    static const char* subCategoryEditorLayout() { return "EditingSpendSubCatView"; }

    static void fillCategoryRow(SpendCustomCell& cell, std::shared_ptr<SpendCategory> category);
    static void fillSubCategoryRow(SpendSubCustomCell& cell, std::shared_ptr<SpendSubCategory> subcategory);

    static const RecordList<SpendCategory>& categories(AppDelegate& app);
    static void loadCategories(AppDelegate& app);
    static std::shared_ptr<SpendCategory> addCategory(AppDelegate& app);
    static WriteResult removeCategory(AppDelegate& app, const std::shared_ptr<SpendCategory>& category);
    static const RecordList<SpendSubCategory>& subCategories(AppDelegate& app);
    static void loadSubCategories(AppDelegate& app, const SpendCategory& parent);
    static std::shared_ptr<SpendSubCategory> addSubCategory(AppDelegate& app, const SpendCategory& parent);
    static WriteResult removeSubCategory(AppDelegate& app, const std::shared_ptr<SpendSubCategory>& subcategory);
    static std::string lastAmount(AppDelegate& app, const SubCategory& subcategory);
    static std::string lastPayee(AppDelegate& app, const SubCategory& subcategory);
    static std::shared_ptr<Transaction> addTransaction(AppDelegate& app, const SubCategory& subcategory,
                                                       const std::string& amount, const std::string& payee,
                                                       const std::string& memo, const std::string& check);
};

struct IncomeSide {
    using CategoryRecord = IncomeCategory;
    using SubCategoryRecord = IncomeSubCategory;
    using CategoryCell = IncomeCustomCell;
    using SubCategoryCell = IncomeSubCustomCell;
    using SubCategoryScreen = IncomeSubCatViewController;
    using AmountScreen = EditingGetIncomeAmountViewController;
    using CategoryEditor = EditingIncomeCatViewController;
    using SubCategoryEditor = EditingIncomeSubCatViewController;

    static constexpr const char* kCategoryList = "incomecategories";
    static constexpr const char* kSubCategoryList = "incomesubcategories";
    static constexpr int kCategoryRowHeight = 44;
    static constexpr int kPanelHeight = 0;
    static constexpr QRect kDateTableFrame{10, 47, 300, 100};

    static QString title();
    static QString categoryStrip();
    static QString categoryPlaceholder();
    static QString subCategoryPlaceholder();
    static QString amountAlertTitle();
    static const char* amountLayout() { return "GetIncomeAmount"; }
    static const char* categoryEditorLayout() { return "EditingIncomeCatView"; }
    static const char* subCategoryEditorLayout() { return "EditingIncomeSubCatView"; }

    static void fillCategoryRow(IncomeCustomCell& cell, std::shared_ptr<IncomeCategory> category);
    static void fillSubCategoryRow(IncomeSubCustomCell& cell, std::shared_ptr<IncomeSubCategory> subcategory);

    static const RecordList<IncomeCategory>& categories(AppDelegate& app);
    static void loadCategories(AppDelegate& app);
    static std::shared_ptr<IncomeCategory> addCategory(AppDelegate& app);
    static WriteResult removeCategory(AppDelegate& app, const std::shared_ptr<IncomeCategory>& category);
    static const RecordList<IncomeSubCategory>& subCategories(AppDelegate& app);
    static void loadSubCategories(AppDelegate& app, const IncomeCategory& parent);
    static std::shared_ptr<IncomeSubCategory> addSubCategory(AppDelegate& app, const IncomeCategory& parent);
    static WriteResult removeSubCategory(AppDelegate& app, const std::shared_ptr<IncomeSubCategory>& subcategory);
    static std::string lastAmount(AppDelegate& app, const SubCategory& subcategory);
    static std::string lastPayee(AppDelegate& app, const SubCategory& subcategory);
    static std::shared_ptr<Transaction> addTransaction(AppDelegate& app, const SubCategory& subcategory,
                                                       const std::string& amount, const std::string& payee,
                                                       const std::string& memo, const std::string& check);
};

} // namespace brindlet
