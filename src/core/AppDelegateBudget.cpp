#include "AppDelegate.h"

namespace brindlet {
namespace {

constexpr const char* kBudgetTotalsSharedSql =
    "SELECT cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) WHEN ',' THEN substr(budget,1,length(budget)-3) "
    "+ '.' || substr(budget,length(budget)-1,2) ELSE budget END),'') as text) TotalBudget, "
    "cast(COALESCE(sum(CASE substr(totalspent,length(totalspent)-2,1) WHEN ',' THEN "
    "substr(totalspent,1,length(totalspent)-3) + '.' || substr(totalspent,length(totalspent)-1,2) ELSE totalspent "
    "END),'') as text) TotalSpent, cast(COALESCE(sum(CASE substr(leftover,length(leftover)-2,1) WHEN ',' THEN "
    "substr(leftover,1,length(leftover)-3) + '.' || substr(leftover,length(leftover)-1,2) ELSE leftover END),'') as "
    "text) TotalLeftOver FROM (SELECT COALESCE(a.category,'') category, COALESCE(budget,'0') AS budget, "
    "cast(COALESCE(b.totalspent,'') as text) totalspent, cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) "
    "WHEN ',' THEN substr(budget,1,length(budget)-3) + '.' || substr(budget,length(budget)-1,2) ELSE budget END - "
    "b.totalspent),'') as text) leftover, budgetON, subsON from tblcategories a left outer join (select CASE "
    "substr(amount,length(amount)-2,1) WHEN ',' THEN sum(substr(amount,1,length(amount)-3) + '.' || "
    "substr(amount,length(amount)-1,2)) ELSE sum(amount) END totalspent, category from tbltransactions WHERE date > "
    "COALESCE((select resetdate from tblbudgetresetdates order by resetdate desc limit 1),'0') AND Income='0' group "
    "by category) b on a.category = b.category WHERE income='0' group by a.category having budgeton='1' and "
    "income='0')";
constexpr const char* kBudgetTotalsSql =
    "SELECT cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) WHEN ',' THEN substr(budget,1,length(budget)-3) "
    "+ '.' || substr(budget,length(budget)-1,2) ELSE budget END),'') as text) TotalBudget, "
    "cast(COALESCE(sum(CASE substr(totalspent,length(totalspent)-2,1) WHEN ',' THEN "
    "substr(totalspent,1,length(totalspent)-3) + '.' || substr(totalspent,length(totalspent)-1,2) ELSE totalspent "
    "END),'') as text) TotalSpent, cast(COALESCE(sum(CASE substr(leftover,length(leftover)-2,1) WHEN ',' THEN "
    "substr(leftover,1,length(leftover)-3) + '.' || substr(leftover,length(leftover)-1,2) ELSE leftover END),'') as "
    "text) TotalLeftOver FROM (SELECT COALESCE(a.category,'') category, COALESCE(budget,'0') AS Budget, "
    "cast(COALESCE(b.totalspent,'') as text) totalspent, cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) "
    "WHEN ',' THEN substr(budget,1,length(budget)-3) + '.' || substr(budget,length(budget)-1,2) ELSE budget END - "
    "b.totalspent),'') as text) leftover, budgetON, subsON from tblcategories a left outer join (select CASE "
    "substr(amount,length(amount)-2,1) WHEN ',' THEN sum(substr(amount,1,length(amount)-3) + '.' || "
    "substr(amount,length(amount)-1,2)) ELSE sum(amount) END totalspent, category from tbltransactions WHERE date > "
    "COALESCE((select resetdate from tblbudgetresetdates WHERE AccountID=? order by resetdate desc limit 1),'0') AND "
    "AccountID=? and Income='0' group by category) b on a.category = b.category WHERE accountid=? and income='0' "
    "group by a.category having accountid=? and budgeton='1' and income='0')";

constexpr const char* kDeleteResetDateSql = "DELETE FROM tblBudgetResetDates WHERE accountid=?";
constexpr const char* kInsertResetDateSql = "INSERT INTO tblBudgetResetDates (resetdate, accountid) VALUES(?,?)";
constexpr const char* kLastResetSharedSql = "SELECT resetdate FROM tblBudgetResetDates ORDER BY resetdate DESC LIMIT 1";
constexpr const char* kLastResetSql =
    "SELECT resetdate FROM tblBudgetResetDates WHERE accountid=? ORDER BY resetdate DESC LIMIT 1";

constexpr const char* kExportAllAccountsSql =
    "SELECT ID FROM tblTransactions WHERE (date >= ? AND date <= ?) ORDER BY date";
constexpr const char* kExportCurrentAccountSql =
    "SELECT ID FROM tblTransactions WHERE (date >= ? AND date <= ?) AND accountid=? ORDER BY date";
constexpr const char* kExportCategoriesSql = "SELECT ID FROM tblCategories WHERE Income = '0' ORDER BY category";

} // namespace

BudgetTotals AppDelegate::getBudgetTotals() {
    BudgetTotals totals;
    const bool shared = isSharedScope(catScopeMode_);
    Statement query(database_.handle(), shared ? kBudgetTotalsSharedSql : kBudgetTotalsSql);
    if (!shared)
        for (int position = 1; position <= 4; ++position) query.bindText(position, currentAccountID_);
    if (query.step() == SQLITE_ROW) {
        totals.budgetTotal = query.columnText(0);
        totals.spentTotal = query.columnText(1);
    }
    return totals;
}

void AppDelegate::resetBudget(double startDate) {
    // The old start date gives way only together with the new one landing.
    SqlTransaction unit(database_);
    if (!unit.isActive()) return;
    Statement remove(database_.handle(), kDeleteResetDateSql);
    remove.bindText(1, currentAccountID_);
    if (remove.step() != SQLITE_DONE) return;
    remove.finalize();
    Statement insert(database_.handle(), kInsertResetDateSql);
    insert.bindDouble(1, startDate);
    insert.bindText(2, currentAccountID_);
    if (insert.step() == SQLITE_DONE) unit.commit();
}

std::optional<double> AppDelegate::getLastBudgetResetDate() {
    const bool shared = isSharedScope(catScopeMode_);
    Statement query(database_.handle(), shared ? kLastResetSharedSql : kLastResetSql);
    if (!shared) query.bindText(1, currentAccountID_);
    if (query.step() != SQLITE_ROW) return std::nullopt;
    return query.columnDouble(0);
}

double AppDelegate::returnBalance(const std::string& accountID) {
    return Transaction::getBalance(database(), accountID);
}

double AppDelegate::returnBalanceAllAccounts() { return Transaction::getBalanceAllAccounts(database()); }

double AppDelegate::returnClearedBalance(const std::string& accountID) {
    return Transaction::getClearedBalance(database(), accountID);
}

std::string AppDelegate::returnLastAmount(const SubCategory& spendSubCategory) {
    return Transaction::getLastAmount(database(), spendSubCategory);
}

std::string AppDelegate::returnLastPayee(const SubCategory& spendSubCategory) {
    return Transaction::getLastPayee(database(), spendSubCategory);
}

std::string AppDelegate::returnLastIncomeAmount(const SubCategory& incomeSubCategory) {
    return Transaction::getLastIncomeAmount(database(), incomeSubCategory);
}

std::string AppDelegate::returnLastIncomePayee(const SubCategory& incomeSubCategory) {
    return Transaction::getLastIncomePayee(database(), incomeSubCategory);
}

void AppDelegate::loadExportTransactions(double fromDate, double toDate, bool allAccounts) {
    exporttransactions_.clear();
    Statement query(database_.handle(), allAccounts ? kExportAllAccountsSql : kExportCurrentAccountSql);
    query.bindDouble(1, fromDate);
    query.bindDouble(2, toDate);
    if (!allAccounts) query.bindText(3, currentAccountID_);
    while (query.step() == SQLITE_ROW)
        exporttransactions_.emplace_back(std::make_shared<ExportTransaction>(query.columnInt(0), database()));
}

void AppDelegate::loadExportBudgetTotals(double fromDate, double toDate) {
    exporttransactions_.clear();
    Statement query(database_.handle(), kExportCategoriesSql);
    while (query.step() == SQLITE_ROW)
        exporttransactions_.emplace_back(
            std::make_shared<ExportBudgetTotals>(query.columnInt(0), database(), fromDate, toDate));
}

} // namespace brindlet
