/*
 * Answers, for spending and for earning, what the shared screens need to know about their side:
 * localized texts, how a cell takes its record, and which call of the application object does the
 * work. Each function passes its arguments straight on and keeps no state; the application object
 * is handed in by the caller and holds the lists. The two halves run in the same order, so a
 * change to one can be checked against its counterpart in the other.
 */
#include "EntrySides.h"

#include "IncomeCustomCell.h"
#include "IncomeSubCustomCell.h"
#include "SpendCustomCell.h"
#include "SpendSubCustomCell.h"
#include "core/AppDelegate.h"
#include "toolkit/Resources.h"

namespace brindlet {

using toolkit::localizedString;

// ---- spending

QString SpendSide::title() { return localizedString("Spend"); }
// Spending names the budget in its strip, while the earn strip has the category alone.
QString SpendSide::categoryStrip() { return localizedString("Category / Budget"); }
QString SpendSide::categoryPlaceholder() { return localizedString("Enter Spend Category"); }
QString SpendSide::subCategoryPlaceholder() { return localizedString("Enter Spend Subcategory"); }
QString SpendSide::amountAlertTitle() { return localizedString("Spend Amount"); }

// The pointer is given up with std::move, so it must not be used here after the call.
void SpendSide::fillCategoryRow(SpendCustomCell& cell, std::shared_ptr<SpendCategory> category) {
    cell.setDataSpendDictionary(std::move(category));
}
void SpendSide::fillSubCategoryRow(SpendSubCustomCell& cell, std::shared_ptr<SpendSubCategory> subcategory) {
    cell.setDataSpendSubDictionary(std::move(subcategory));
}

// Hands out a reference, so nothing is copied here and the result is good only as long as the list
// it refers to.
const RecordList<SpendCategory>& SpendSide::categories(AppDelegate& app) { return app.spendcategories(); }
void SpendSide::loadCategories(AppDelegate& app) { app.loadSpendCategories(); }
std::shared_ptr<SpendCategory> SpendSide::addCategory(AppDelegate& app) { return app.addSpendCategory(); }
// The WriteResult is returned as it came, leaving the caller to decide what a failed write means
// for the screen.
WriteResult SpendSide::removeCategory(AppDelegate& app, const std::shared_ptr<SpendCategory>& category) {
    return app.removeSpendCategory(category);
}
const RecordList<SpendSubCategory>& SpendSide::subCategories(AppDelegate& app) { return app.spendsubcategories(); }
// The parent is needed only for loading. Reading the list through subCategories takes no parent,
// so it gives whatever the application object holds at that moment.
void SpendSide::loadSubCategories(AppDelegate& app, const SpendCategory& parent) { app.loadSpendSubCategories(parent); }
std::shared_ptr<SpendSubCategory> SpendSide::addSubCategory(AppDelegate& app, const SpendCategory& parent) {
    return app.addSpendSubCategory(parent);
}
WriteResult SpendSide::removeSubCategory(AppDelegate& app, const std::shared_ptr<SpendSubCategory>& subcategory) {
    return app.removeSpendSubCategory(subcategory);
}
// The parameter is the SubCategory type used by both sides, so the side is decided by the function
// called here and not by the argument.
std::string SpendSide::lastAmount(AppDelegate& app, const SubCategory& subcategory) {
    return app.returnLastAmount(subcategory);
}
std::string SpendSide::lastPayee(AppDelegate& app, const SubCategory& subcategory) {
    return app.returnLastPayee(subcategory);
}
// Amount, payee, memo and check are all strings, so two of them swapped would still compile; their
// order has to match the call below.
std::shared_ptr<Transaction> SpendSide::addTransaction(AppDelegate& app, const SubCategory& subcategory,
                                                       const std::string& amount, const std::string& payee,
                                                       const std::string& memo, const std::string& check) {
    return app.addTransaction(subcategory, amount, payee, memo, check);
}

// ---- earning

QString IncomeSide::title() { return localizedString("Earn"); }
QString IncomeSide::categoryStrip() { return localizedString("Category"); }
QString IncomeSide::categoryPlaceholder() { return localizedString("Enter Income Category"); }
QString IncomeSide::subCategoryPlaceholder() { return localizedString("Enter Income Subcategory"); }
QString IncomeSide::amountAlertTitle() { return localizedString("Earn Amount"); }

// Earn cells have a setter of their own name, which is why filling a row is a question for the
// side and not for the screen.
void IncomeSide::fillCategoryRow(IncomeCustomCell& cell, std::shared_ptr<IncomeCategory> category) {
    cell.setDataIncomeDictionary(std::move(category));
}
void IncomeSide::fillSubCategoryRow(IncomeSubCustomCell& cell, std::shared_ptr<IncomeSubCategory> subcategory) {
    cell.setDataIncomeSubDictionary(std::move(subcategory));
}

const RecordList<IncomeCategory>& IncomeSide::categories(AppDelegate& app) { return app.incomecategories(); }
void IncomeSide::loadCategories(AppDelegate& app) { app.loadIncomeCategories(); }
std::shared_ptr<IncomeCategory> IncomeSide::addCategory(AppDelegate& app) { return app.addIncomeCategory(); }
WriteResult IncomeSide::removeCategory(AppDelegate& app, const std::shared_ptr<IncomeCategory>& category) {
    return app.removeIncomeCategory(category);
}
const RecordList<IncomeSubCategory>& IncomeSide::subCategories(AppDelegate& app) { return app.incomesubcategories(); }
// As on the spend side, one category's subcategories are asked for at a time.
void IncomeSide::loadSubCategories(AppDelegate& app, const IncomeCategory& parent) {
    app.loadIncomeSubCategories(parent);
}
std::shared_ptr<IncomeSubCategory> IncomeSide::addSubCategory(AppDelegate& app, const IncomeCategory& parent) {
    return app.addIncomeSubCategory(parent);
}
WriteResult IncomeSide::removeSubCategory(AppDelegate& app, const std::shared_ptr<IncomeSubCategory>& subcategory) {
    return app.removeIncomeSubCategory(subcategory);
}
// The spend function would accept the same argument and return the same type, so only its name
// shows that this one asks for earn amounts.
std::string IncomeSide::lastAmount(AppDelegate& app, const SubCategory& subcategory) {
    return app.returnLastIncomeAmount(subcategory);
}
std::string IncomeSide::lastPayee(AppDelegate& app, const SubCategory& subcategory) {
    return app.returnLastIncomePayee(subcategory);
}
std::shared_ptr<Transaction> IncomeSide::addTransaction(AppDelegate& app, const SubCategory& subcategory,
                                                        const std::string& amount, const std::string& payee,
                                                        const std::string& memo, const std::string& check) {
    // Ends in a differently named call from the spend side though the arguments are identical;
    // this name is what makes the entry an earn entry.
    return app.addTransactionIncome(subcategory, amount, payee, memo, check);
}

} // namespace brindlet
