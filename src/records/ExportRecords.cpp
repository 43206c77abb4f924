#include "ExportRecords.h"

#include "LedgerContext.h"

namespace brindlet {
namespace {

constexpr const char* kTransactionReadSql =
    "SELECT COALESCE(category,''), COALESCE(subcategory,''), COALESCE(amount,'0'), COALESCE(date,''), "
    "COALESCE(income,'0'), COALESCE(payee,''), COALESCE(memo,''), COALESCE(checknum,''), COALESCE(accountid,'') "
    "FROM tblTransactions WHERE ID=?";
constexpr const char* kBudgetReadSharedSql =
    "SELECT COALESCE(a.category,'') category, COALESCE(budget,'0'), cast(COALESCE(b.totalspent,'') as text) "
    "totalspent, cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) WHEN ',' THEN "
    "substr(budget,1,length(budget)-3) + '.' || substr(budget,length(budget)-1,2) ELSE budget END - "
    "b.totalspent),'') as text) leftover, budgetON, subsON from tblcategories a left outer join (select CASE "
    "substr(amount,length(amount)-2,1) WHEN ',' THEN sum(substr(amount,1,length(amount)-3) + '.' || "
    "substr(amount,length(amount)-1,2)) ELSE sum(amount) END totalspent, category from tbltransactions WHERE (date >= "
    "? AND date <= ?) AND Income='0' group by category) b on a.category = b.category where ID=? group by a.category";
constexpr const char* kBudgetReadScopedSql =
    "SELECT COALESCE(a.category,'') category, COALESCE(budget,'0'), cast(COALESCE(b.totalspent,'') as text) "
    "totalspent, cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) WHEN ',' THEN "
    "substr(budget,1,length(budget)-3) + '.' || substr(budget,length(budget)-1,2) ELSE budget END - "
    "b.totalspent),'') as text) leftover, budgetON, subsON from tblcategories a left outer join (select CASE "
    "substr(amount,length(amount)-2,1) WHEN ',' THEN sum(substr(amount,1,length(amount)-3) + '.' || "
    "substr(amount,length(amount)-1,2)) ELSE sum(amount) END totalspent, category from tbltransactions WHERE (date >= "
    "? AND date <= ?) AND AccountID=? AND Income='0' group by category) b on a.category = b.category where ID=? "
    "group by a.category";

StatementSlots& transactionSlots() {
    static StatementSlots classSlots;
    return classSlots;
}

StatementSlots& budgetSlots() {
    static StatementSlots classSlots;
    return classSlots;
}

} // namespace

ExportOptions::ExportOptions() : fromDate_(currentDateValue()), toDate_(fromDate_) {}

void ExportOptions::setValueForKey(const FieldValue& value, const std::string& key) {
    if (const double* date = std::get_if<double>(&value)) {
        if (key == "fromDate") setFromDate(*date);
        if (key == "toDate") setToDate(*date);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        if (key == "dataMode") setDataMode(*text);
        if (key == "accountMode") setAccountMode(*text);
    }
}

ExportTransaction::ExportTransaction(int64_t key, Database* db) : Record(key, db) {
    Statement& row = transactionSlots().init.use(db, kTransactionReadSql);
    const Read read = stepForKey(row);
    noteRead(read, row);
    if (read == Read::Row) {
        category_ = row.columnText(0);
        subcategory_ = row.columnText(1);
        amount_ = row.columnText(2);
        createdate_ = row.columnDouble(3);
        income_ = row.columnText(4);
        payee_ = row.columnText(5);
        memo_ = row.columnText(6);
        checknum_ = row.columnText(7);
        accountID_ = row.columnText(8);
    } else {
        category_ = "No category";
        subcategory_ = "No subcategory";
        amount_ = "0.00";
        income_ = "0";
        payee_ = memo_ = checknum_ = accountID_ = "";
    }
    row.reset();
    dirty_ = false;
}

void ExportTransaction::finalizeStatements() { transactionSlots().finalizeAll(); }

ExportBudgetTotals::ExportBudgetTotals(int64_t key, Database* db, double fromDate, double toDate) : Record(key, db) {
    const bool shared = isSharedScope(ledgerContext().catScopeMode());
    Statement& row = budgetSlots().init.use(db, shared ? kBudgetReadSharedSql : kBudgetReadScopedSql);
    row.bindDouble(1, fromDate);
    row.bindDouble(2, toDate);
    if (!shared) row.bindText(3, ledgerContext().currentAccountID());
    const Read read = stepForKey(row, shared ? 3 : 4);
    noteRead(read, row);
    if (read == Read::Row) {
        category_ = row.columnText(0);
        budgetAmount_ = row.columnText(1);
        spentAmount_ = row.columnText(2);
        leftoverAmount_ = row.columnText(3);
    } else {
        category_ = "No category";
        budgetAmount_ = spentAmount_ = leftoverAmount_ = "0.00";
    }
    row.reset();
    dirty_ = false;
}

void ExportBudgetTotals::finalizeStatements() { budgetSlots().finalizeAll(); }

} // namespace brindlet
