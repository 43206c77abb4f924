#include "ExportRecords.h"

#include "CentsSql.h"
#include "LedgerContext.h"

namespace brindlet {
namespace {

// The columns of one exported entry, read by key, and by the given export loads after the key.
#define EXPORT_COLUMNS                                                                                                 \
    "COALESCE(category,''), COALESCE(subcategory,''), COALESCE(amount,'0'), COALESCE(date,''), COALESCE(income,'0'), " \
    "COALESCE(payee,''), COALESCE(memo,''), COALESCE(checknum,''), COALESCE(accountid,'')"
constexpr const char* kTransactionReadSql = "SELECT " EXPORT_COLUMNS " FROM tblTransactions WHERE ID=?";
constexpr const char* kExportAllAccountsSql =
    "SELECT ID, " EXPORT_COLUMNS " FROM tblTransactions WHERE (date >= ? AND date <= ?) ORDER BY date";
constexpr const char* kExportCurrentAccountSql =
    "SELECT ID, " EXPORT_COLUMNS " FROM tblTransactions WHERE (date >= ? AND date <= ?) AND accountid=? ORDER BY date";

// The spending dated within the range (parameters 1 and 2, both ends included) per category name,
// in cents: every account's, or the current account's (parameter 3).
#define RANGE_SPENT_SHARED BRINDLET_SPENT_BY_CATEGORY("(date >= ? AND date <= ?) AND Income='0'")
#define RANGE_SPENT_SCOPED BRINDLET_SPENT_BY_CATEGORY("(date >= ? AND date <= ?) AND AccountID=? AND Income='0'")

// One category by key: the given statements with their sums in whole cents.
constexpr const char* kBudgetReadSharedSql = "SELECT " BRINDLET_SPEND_ROW_FIGURES RANGE_SPENT_SHARED
                                             " on a.category = b.category where ID=? group by a.category";
constexpr const char* kBudgetReadScopedSql = "SELECT " BRINDLET_SPEND_ROW_FIGURES RANGE_SPENT_SCOPED
                                             " on a.category = b.category where ID=? group by a.category";
// Every spend category of every account with its figures, in one pass, in the order of the given
// export load ("SELECT ID FROM tblCategories WHERE Income = '0' ORDER BY category").
constexpr const char* kBudgetListSharedSql =
    "SELECT a.ID, " BRINDLET_SPEND_LIST_FIGURES RANGE_SPENT_SHARED
    " on a.category = b.category WHERE a.Income = '0' ORDER BY a.category, a.ID";
constexpr const char* kBudgetListScopedSql =
    "SELECT a.ID, " BRINDLET_SPEND_LIST_FIGURES RANGE_SPENT_SCOPED
    " on a.category = b.category WHERE a.Income = '0' ORDER BY a.category, a.ID";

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
        takeRow(row, 0);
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

ExportTransaction::ExportTransaction(Database* db, const Statement& listRow) : Record(db, listRow) {
    takeRow(listRow, 1);
}

void ExportTransaction::takeRow(const Statement& row, int first) {
    category_ = row.columnText(first);
    subcategory_ = row.columnText(first + 1);
    amount_ = row.columnText(first + 2);
    createdate_ = row.columnDouble(first + 3);
    income_ = row.columnText(first + 4);
    payee_ = row.columnText(first + 5);
    memo_ = row.columnText(first + 6);
    checknum_ = row.columnText(first + 7);
    accountID_ = row.columnText(first + 8);
}

RecordList<ExportTransaction> ExportTransaction::loadExportTransactions(Database* db, double fromDate, double toDate,
                                                                        bool allAccounts) {
    Statement query(db, allAccounts ? kExportAllAccountsSql : kExportCurrentAccountSql);
    query.bindDouble(1, fromDate);
    query.bindDouble(2, toDate);
    if (!allAccounts) query.bindText(3, ledgerContext().currentAccountID());
    return recordsOf<ExportTransaction>(query, db);
}

void ExportTransaction::finalizeStatements() { transactionSlots().finalizeAll(); }

ExportBudgetTotals::ExportBudgetTotals(int64_t key, Database* db, double fromDate, double toDate) : Record(key, db) {
    const bool shared = inSharedScope();
    Statement& row = budgetSlots().init.use(db, forScope(kBudgetReadSharedSql, kBudgetReadScopedSql));
    row.bindDouble(1, fromDate);
    row.bindDouble(2, toDate);
    if (!shared) row.bindText(3, ledgerContext().currentAccountID());
    const Read read = stepForKey(row, shared ? 3 : 4);
    noteRead(read, row);
    if (read == Read::Row) {
        takeFigureRow(row, 0);
    } else {
        category_ = "No category";
        budgetAmount_ = spentAmount_ = leftoverAmount_ = "0.00";
    }
    row.reset();
    dirty_ = false;
}

ExportBudgetTotals::ExportBudgetTotals(Database* db, const Statement& listRow) : Record(db, listRow) {
    takeFigureRow(listRow, 1);
}

void ExportBudgetTotals::takeFigureRow(const Statement& row, int first) {
    category_ = row.columnText(first);
    budgetAmount_ = row.columnText(first + 1);
    spentAmount_ = row.columnText(first + 2);
    leftoverAmount_ = row.columnText(first + 3);
}

RecordList<ExportBudgetTotals> ExportBudgetTotals::loadExportBudgetTotals(Database* db, double fromDate,
                                                                          double toDate) {
    Statement query(db, forScope(kBudgetListSharedSql, kBudgetListScopedSql));
    query.bindDouble(1, fromDate);
    query.bindDouble(2, toDate);
    if (!inSharedScope()) query.bindText(3, ledgerContext().currentAccountID());
    return recordsOf<ExportBudgetTotals>(query, db);
}

void ExportBudgetTotals::finalizeStatements() { budgetSlots().finalizeAll(); }

} // namespace brindlet
