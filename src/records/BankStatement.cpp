/*
 * Stores the statements an account was reconciled against and links entries to them through
 * statementID. The two lookups of a single statement share statementOf, which turns a row into a
 * value. finish inserts the statement first, because the update that follows stamps its key on the
 * entries. An adjustment is stored as cleared and without a statement key, so it must be inserted
 * before finish for that statement to hold it.
 */
#include "BankStatement.h"

#include "FigureStatements.h"
#include "Record.h"

namespace brindlet {
namespace {

constexpr const char* kLatestSql = "SELECT ID, AccountID, date, balance FROM tblStatements WHERE AccountID=? "
                                   "ORDER BY date DESC, ID DESC LIMIT 1";
// An entry whose statementID is NULL joins to nothing and gives no row.
constexpr const char* kOfEntrySql = "SELECT s.ID, s.AccountID, s.date, s.balance FROM tblTransactions t "
                                    "JOIN tblStatements s ON s.ID = t.statementID WHERE t.ID=?";
// In one pass over the rows the history loads, as the history's load reads them.
constexpr const char* kReconciledSql = "SELECT ID FROM (SELECT ID, statementID FROM tblTransactions WHERE AccountID=? "
                                       "ORDER BY date DESC LIMIT 500) WHERE statementID IS NOT NULL";
// The cleared half of the balances' statement, so it reads the index by account alone.
constexpr const char* kClearedCentsSql = "SELECT COALESCE(sum(CASE reconcile WHEN '1' THEN " BRINDLET_BALANCE_CENTS
                                         " END), 0) FROM tblTransactions WHERE AccountID=?";
constexpr const char* kInsertSql = "INSERT INTO tblStatements (AccountID, date, balance) VALUES (?, ?, ?)";
// The NULL test leaves earlier links alone: an entry held by statement 4 stays with 4 when
// statement 5 is finished.
constexpr const char* kReconcileSql =
    "UPDATE tblTransactions SET statementID=? WHERE AccountID=? AND reconcile='1' AND statementID IS NULL";
constexpr const char* kInsertAdjustmentSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES('Account', 'Adjustment', ?, ?, ?, ?, '', ?, '', '1')";

// Columns are read by position, so both queries must select key, account, date and balance in this
// order. Any step result but a row gives nullopt.
std::optional<BankStatement> statementOf(Statement& row) {
    if (row.step() != SQLITE_ROW) return std::nullopt;
    return BankStatement{row.columnInt64(0), row.columnInt64(1), row.columnDouble(2), row.columnInt64(3)};
}

} // namespace

std::optional<BankStatement> BankStatement::latest(Database* db, int64_t accountID) {
    Statement row(db, kLatestSql);
    // The column is declared INT, so SQLite compares the bound text "7" as the number 7.
    row.bindText(1, std::to_string(accountID));
    return statementOf(row);
}

std::optional<BankStatement> BankStatement::ofEntry(Database* db, int64_t entryKey) {
    Statement row(db, kOfEntrySql);
    row.bindInt64(1, entryKey);
    return statementOf(row);
}

std::set<int64_t> BankStatement::reconciledEntries(Database* db, int64_t accountID) {
    std::set<int64_t> keys;
    // The inner query picks the 500 newest entries before the filter runs, so ten reconciled ones
    // among them give ten keys, however many older ones exist.
    Statement rows(db, kReconciledSql);
    rows.bindText(1, std::to_string(accountID));
    while (rows.step() == SQLITE_ROW) keys.insert(rows.columnInt64(0));
    return keys;
}

int64_t BankStatement::clearedCents(Database* db, int64_t accountID) {
    Statement sum(db, kClearedCentsSql);
    sum.bindText(1, std::to_string(accountID));
    // The CASE gives NULL for an uncleared entry, which sum skips, and COALESCE makes a sum over
    // nothing 0.
    return sum.step() == SQLITE_ROW ? sum.columnInt64(0) : 0;
}

InsertResult BankStatement::finish(Database* db, int64_t accountID, double date, int64_t balanceCents) {
    Statement insert(db, kInsertSql);
    insert.bindText(1, std::to_string(accountID));
    insert.bindDouble(2, date);
    insert.bindInt64(3, balanceCents);
    const InsertResult stored = insertedKey(db, "tblStatements", insert, insert.step(), "Statement");
    if (!stored) return stored;
    Statement reconcile(db, kReconcileSql);
    reconcile.bindInt64(1, stored.key);
    reconcile.bindText(2, std::to_string(accountID));
    if (WriteResult done = reportFailure(writeResultOf(reconcile, reconcile.step()), "Could Not Finish Statement");
        !done)
        return {-1, std::move(done)};
    return stored;
}

InsertResult BankStatement::insertAdjustment(Database* db, int64_t accountID, double date, int64_t cents,
                                             const std::string& amountText, const std::string& payee) {
    Statement insert(db, kInsertAdjustmentSql);
    insert.bindText(1, amountText);
    // cents only picks the income flag, while amountText is stored as given: 250 gives "1", -250
    // and 0 give "0".
    insert.bindText(2, cents > 0 ? "1" : "0");
    insert.bindDouble(3, date);
    insert.bindText(4, payee);
    insert.bindText(5, std::to_string(accountID));
    return insertedKey(db, "tblTransactions", insert, insert.step(), "Entry");
}

} // namespace brindlet
