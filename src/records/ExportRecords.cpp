/*
 * Reads transactions and per-category budget figures over a date range for export, and keeps the
 * user's choices of range, data and accounts. Each kind of row can be read by key through a
 * statement kept in a slot, or listed through a statement local to the call. Lists arrive whole or
 * row by row through a callback, and a matching count gives their length beforehand. The
 * transaction queries take their account choice from the `allAccounts` argument, while the budget
 * queries follow the category scope in force.
 */
#include "ExportRecords.h"

#include "FigureStatements.h"
#include "LedgerContext.h"

namespace brindlet {

using namespace figures;

namespace {

// The columns of one exported entry, read by key, and after the key by the export loads.
#define EXPORT_COLUMNS                                                                                                 \
    "COALESCE(category,''), COALESCE(subcategory,''), COALESCE(amount,'0'), COALESCE(date,''), COALESCE(income,'0'), " \
    "COALESCE(payee,''), COALESCE(memo,''), COALESCE(checknum,''), COALESCE(accountid,'')"
constexpr const char* kTransactionReadSql = "SELECT " EXPORT_COLUMNS " FROM tblTransactions WHERE ID=?";
// A row whose date is NULL fails both comparisons, so it is neither listed nor counted; the by-key
// read can still return it, with its date as an empty text.
constexpr const char* kExportAllAccountsSql =
    "SELECT ID, " EXPORT_COLUMNS " FROM tblTransactions WHERE (date >= ? AND date <= ?) ORDER BY date";
constexpr const char* kExportCurrentAccountSql =
    "SELECT ID, " EXPORT_COLUMNS " FROM tblTransactions WHERE (date >= ? AND date <= ?) AND accountid=? ORDER BY date";
// The conditions repeat those of the two list statements above, so a count agrees with its list as
// long as the table is unchanged in between. Change them together.
constexpr const char* kCountAllAccountsSql = "SELECT count(*) FROM tblTransactions WHERE (date >= ? AND date <= ?)";
constexpr const char* kCountCurrentAccountSql =
    "SELECT count(*) FROM tblTransactions WHERE (date >= ? AND date <= ?) AND accountid=?";
// Needs neither dates nor account: the budget lists left-join the sums to the categories, so a
// category without spending in the range still gives a row.
constexpr const char* kCountSpendCategoriesSql = "SELECT count(*) FROM tblCategories WHERE Income = '0'";

StatementSlots transactionSlots, budgetSlots;

} // namespace

// The second date copies the first instead of reading the clock again, so the two start exactly
// equal. This relies on fromDate_ being declared before toDate_.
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

// The read runs in this constructor's body because a virtual call made while the base is being
// constructed would not reach this class's columns().
ExportTransaction::ExportTransaction(int64_t key, Database* db) : TransactionFields(key, db) {
    Statement& row = transactionSlots.init.use(db, kTransactionReadSql);
    takeCreationRead(row, stepForKey(row));
}

std::span<const Column> ExportTransaction::columns() const {
    // Same order as EXPORT_COLUMNS, which selects its expressions without aliases; keep the two in
    // step.
    static constexpr Column kColumns[] = {
        Column::text("category", &ExportTransaction::category_, Column::Snapshot, "No category"),
        Column::text("subcategory", &ExportTransaction::subcategory_, Column::Snapshot, "No subcategory"),
        Column::text("amount", &ExportTransaction::amount_, Column::Snapshot, "0.00"),
        Column::date("createdate", &ExportTransaction::createdate_, Column::Snapshot),
        Column::text("income", &ExportTransaction::income_, Column::Snapshot, "0"),
        Column::text("payee", &ExportTransaction::payee_, Column::Snapshot, ""),
        Column::text("memo", &ExportTransaction::memo_, Column::Snapshot, ""),
        Column::text("checknum", &ExportTransaction::checknum_, Column::Snapshot, ""),
        Column::text("accountID", &ExportTransaction::accountID_, Column::Snapshot, ""),
    };
    return kColumns;
}

namespace {

// A statement over the range, both ends, of every account or of the current one.
Statement rangeQuery(Database* db, const char* allAccountsSql, const char* currentAccountSql, double fromDate,
                     double toDate, bool allAccounts) {
    Statement query(db, allAccounts ? allAccountsSql : currentAccountSql);
    query.bindDouble(1, fromDate);
    query.bindDouble(2, toDate);
    // The all-accounts texts have two parameters, so binding a third there would be out of range.
    if (!allAccounts) query.bindText(3, ledgerContext().currentAccountID());
    return query;
}

// Owns the query, which ends with the call. count(*) yields a row even for an empty range, so the
// fallback 0 stands for a step that gave none.
int64_t countOf(Statement query) { return query.step() == SQLITE_ROW ? query.columnInt64(0) : 0; }

} // namespace

RecordList<ExportTransaction> ExportTransaction::loadExportTransactions(Database* db, double fromDate, double toDate,
                                                                        bool allAccounts) {
    Statement query = rangeQuery(db, kExportAllAccountsSql, kExportCurrentAccountSql, fromDate, toDate, allAccounts);
    return recordsOf<ExportTransaction>(query, db, "Could Not Read Entries");
}

bool ExportTransaction::eachExportTransaction(Database* db, double fromDate, double toDate, bool allAccounts,
                                              const Each& each) {
    Statement query = rangeQuery(db, kExportAllAccountsSql, kExportCurrentAccountSql, fromDate, toDate, allAccounts);
    return eachRecordOf<ExportTransaction>(query, db, "Could Not Read Entries", each);
}

int64_t ExportTransaction::countExportTransactions(Database* db, double fromDate, double toDate, bool allAccounts) {
    return countOf(rangeQuery(db, kCountAllAccountsSql, kCountCurrentAccountSql, fromDate, toDate, allAccounts));
}

// Ends the by-key statement kept in the slot; an unfinalized statement would keep sqlite3_close
// from closing the connection.
void ExportTransaction::finalizeStatements() { transactionSlots.finalizeAll(); }

ExportBudgetTotals::ExportBudgetTotals(int64_t key, Database* db, double fromDate, double toDate)
    : CategoryFields(key, db) {
    const bool shared = inSharedScope();
    Statement& row = budgetSlots.init.use(db, forScope(kBudgetReadSharedSql, kBudgetReadScopedSql));
    row.bindDouble(1, fromDate);
    row.bindDouble(2, toDate);
    if (!shared) row.bindText(3, ledgerContext().currentAccountID());
    // The key follows the range and, per account, the account: parameter 3 in the shared text, 4
    // in the scoped one.
    takeCreationRead(row, stepForKey(row, shared ? 3 : 4));
}

std::span<const Column> ExportBudgetTotals::columns() const {
    // Follows the first four columns of the figure statements; the two switches selected after
    // them are not mapped. A budget of 100 with 30.25 spent is 10000 - 3025 = 6975 cents, read as
    // "69.75". Without spending the sum is NULL, so the spent and left-over texts come out empty.
    static constexpr Column kColumns[] = {
        Column::text("category", &ExportBudgetTotals::category_, Column::Snapshot, "No category"),
        Column::text("budgetAmount", &ExportBudgetTotals::budgetAmount_, Column::Snapshot, "0.00"),
        Column::text("spentAmount", &ExportBudgetTotals::spentAmount_, Column::Snapshot, "0.00"),
        Column::text("leftoverAmount", &ExportBudgetTotals::leftoverAmount_, Column::Snapshot, "0.00"),
    };
    return kColumns;
}

RecordList<ExportBudgetTotals> ExportBudgetTotals::loadExportBudgetTotals(Database* db, double fromDate,
                                                                          double toDate) {
    RecordList<ExportBudgetTotals> list;
    // The list takes shared ownership of each row. A caller that must know whether every row was
    // read uses eachExportBudgetTotal directly, which answers that.
    eachExportBudgetTotal(db, fromDate, toDate, [&list](std::shared_ptr<ExportBudgetTotals> row) {
        list.push_back(std::move(row));
    });
    return list;
}

bool ExportBudgetTotals::eachExportBudgetTotal(Database* db, double fromDate, double toDate, const Each& each) {
    // The scope narrows the sums, not the categories: both texts list every account's spend
    // categories, which is why the count takes no scope.
    Statement query(db, forScope(kBudgetListSharedSql, kBudgetListScopedSql));
    query.bindDouble(1, fromDate);
    query.bindDouble(2, toDate);
    if (!inSharedScope()) query.bindText(3, ledgerContext().currentAccountID());
    return eachRecordOf<ExportBudgetTotals>(query, db, "Could Not Read Budget Totals", each);
}

int64_t ExportBudgetTotals::countExportBudgetTotals(Database* db) { return countOf(Statement(db, kCountSpendCategoriesSql)); }

void ExportBudgetTotals::finalizeStatements() { budgetSlots.finalizeAll(); }

} // namespace brindlet
