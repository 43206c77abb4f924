/*
 * Inserts, loads, edits and totals the entries of tblTransactions. An insert combines the caller's
 * texts with the date and account from the LedgerContext, and a transfer becomes two rows written
 * in one SQL transaction. Edits run through EditableRecord, which needs only the column table and
 * the row statements given here. Balances are added up as whole cents in 64-bit integers and
 * become doubles at the end. Inserts and row statements share classSlots, while list loads,
 * balances and last-value lookups prepare a statement for each call.
 */
#include "Transaction.h"

#include "FigureStatements.h"
#include "LedgerContext.h"
#include "SubCategory.h"
#include "journal/Journal.h"

namespace brindlet {

using namespace figures;

namespace {

// The columns of one entry, read by key, and after the key by the history loads, so a load
// is one statement.
#define READ_COLUMNS                                                                                                   \
    "COALESCE(category,''), COALESCE(subcategory,''), COALESCE(amount,'0'), COALESCE(date,''), COALESCE(income,'0'), " \
    "COALESCE(payee,''), COALESCE(memo,''), COALESCE(checknum,''), COALESCE(reconcile,'0')"
// The order of READ_COLUMNS must match kColumns in columns(), because fields are taken by position
// and not by name. A creation read finds category at 0, a list load at 1, after the key.
constexpr const char* kReadSql = "SELECT " READ_COLUMNS " FROM tblTransactions WHERE ID=?";
// Entries come newest first and stop at 500, so for a longer account this list is not the whole
// history and should not be used to add up a balance.
constexpr const char* kLoadTransactionsSql =
    "SELECT ID, " READ_COLUMNS " FROM tblTransactions WHERE AccountID=? ORDER BY date DESC LIMIT 500";
// The filter applies before the limit: an uncleared entry is listed even when 500 newer cleared
// ones exist.
constexpr const char* kLoadPendingSql =
    "SELECT ID, " READ_COLUMNS " FROM tblTransactions WHERE AccountID=? AND Reconcile='0' ORDER BY date DESC LIMIT 500";
// The assignments stand in the order of the Written columns, because bindWriteBack() numbers its
// parameters that way. Moving a column here means moving it in kColumns and READ_COLUMNS too.
constexpr const char* kWriteBackSql = "UPDATE tblTransactions SET category=?, subcategory=?, amount=?, date=?, "
                                      "payee=?, memo=?, checknum=?, reconcile=? WHERE ID=?";
constexpr const char* kDeleteSql = "DELETE FROM tblTransactions WHERE ID=?";

// The four entry inserts take the same eight parameters in the same order and differ only in the
// literal income and reconcile flags, which is what lets insertEntry() bind whichever one it is
// given.
constexpr const char* kInsertSpendClearedSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES(?, ?, ?, '0', ?, ?, ?, ?, ?,'1')";
constexpr const char* kInsertSpendPendingSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES(?, ?, ?, '0', ?, ?, ?, ?, ?,'0')";
constexpr const char* kInsertEarnClearedSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES(?, ?, ?, '1', ?, ?, ?, ?, ?,'1')";
constexpr const char* kInsertEarnPendingSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES(?, ?, ?, '1', ?, ?, ?, ?, ?,'0')";
// Category and subcategory are literals here, so the amount is parameter 1 and six remain to bind.
// Both halves are stored with reconcile '1', whatever the automatic-clearing setting says.
constexpr const char* kInsertTransferOutSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES('Account', 'Transfer', ?, '0', ?, ?, ?, ?, ?,'1')";
constexpr const char* kInsertTransferInSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES('Account', 'Transfer', ?, '1', ?, ?, ?, ?, ?,'1')";

// No account is named in these lookups, so the newest entry of the pair counts whichever account
// it was booked to.
constexpr const char* kLastAmountSql = "SELECT COALESCE(Amount,'0') FROM tblTransactions WHERE Income = '0' AND "
                                       "Category=? AND Subcategory=? ORDER BY Date DESC LIMIT 1";
constexpr const char* kLastPayeeSql = "SELECT COALESCE(Payee,'') FROM tblTransactions WHERE Income = '0' AND "
                                      "Category=? AND Subcategory=? ORDER BY Date DESC LIMIT 1";
constexpr const char* kLastIncomeAmountSql = "SELECT COALESCE(Amount,'0') FROM tblTransactions WHERE Income = '1' "
                                             "AND Category=? AND Subcategory=? ORDER BY Date DESC LIMIT 1";
constexpr const char* kLastIncomePayeeSql = "SELECT COALESCE(Payee,'') FROM tblTransactions WHERE Income = '1' AND "
                                            "Category=? AND Subcategory=? ORDER BY Date DESC LIMIT 1";

StatementSlots classSlots;

InsertResult insertEntry(Database* db, const char* sql, const SubCategory& entry, const std::string& amount,
                         const std::string& payee, const std::string& memo, const std::string& check) {
    LedgerContext& app = ledgerContext();
    // The insert slot is shared by the spend, earn and transfer texts, so it is prepared for the
    // text at hand on each call.
    Statement& insert = classSlots.insert.prepareAgain(db, sql);
    insert.bindText(1, entry.category());
    insert.bindText(2, entry.subcategory());
    insert.bindText(3, amount);
    // The date is the one the application object holds for new entries, not the clock, so an entry
    // can be booked to another day.
    insert.bindDouble(4, app.tempCreateDate());
    insert.bindText(5, payee);
    insert.bindText(6, memo);
    insert.bindText(7, app.currentAccountID());
    insert.bindText(8, check);
    // The statement is passed by reference and stepped while the arguments are evaluated, so
    // insertedKey() sees it after the insert has run.
    return insertedKey(db, "tblTransactions", insert, stepOnce(insert), "Entry");
}

constexpr const char* kBalanceUnread = "Could Not Read Balance";

double fromCents(int64_t cents) { return static_cast<double>(cents) / 100.0; }

// Adds cents to a total; a total that would pass 64 bits is reported and answers false (the engine's
// own sums say so themselves, readThrough()).
bool addCents(int64_t& total, int64_t cents) {
    // The builtin stores the wrapped sum even when it overflows, so after a false answer the total
    // is useless and the caller has to give it up.
    const bool overflows = __builtin_add_overflow(total, cents, &total);
    if (overflows)
        reportFailure(WriteResult::failed(withRest(kTooLargeToSumWords, "integer overflow")), kBalanceUnread);
    return !overflows;
}

// The fallback is for a pair with no entry yet. An entry whose amount is NULL gives "0" through
// COALESCE, while a pair without entries gives the "0.00" passed in.
std::string lastValue(Database* db, const char* sql, const SubCategory& pair, const char* noRow) {
    Statement statement(db, sql);
    statement.bindText(1, pair.category());
    statement.bindText(2, pair.subcategory());
    return statement.step() == SQLITE_ROW ? statement.columnText(0) : std::string(noRow);
}

} // namespace

Transaction::Transaction(int64_t key, Database* db) : TransactionFields(key, db) {
    Statement& row = classSlots.init.use(db, kReadSql);
    // Runs in the constructor body, where columns() already resolves to this class;
    // takeCreationRead() then resets the shared statement for the next record.
    takeCreationRead(row, stepForKey(row));
}

// The income flag stays: a transaction never turns from spend to earn.
std::span<const Column> Transaction::columns() const {
    // Without Snapshot columns, the creation read and hydrate take the same nine columns. Income
    // is Kept: it is read with the others and survives dehydrate(), but the update has no
    // parameter for it.
    static constexpr Column kColumns[] = {
        Column::text("category", &Transaction::category_, Column::Written, "No category", "Unknown"),
        Column::text("subcategory", &Transaction::subcategory_, Column::Written, "No subcategory", ""),
        Column::text("amount", &Transaction::amount_, Column::Written, "0.00", "0.00"),
        Column::date("createdate", &Transaction::createdate_, Column::Written),
        Column::text("income", &Transaction::income_, Column::Kept, "0", "0"),
        Column::text("payee", &Transaction::payee_, Column::Written, "", ""),
        Column::text("memo", &Transaction::memo_, Column::Written, "", ""),
        Column::text("checknum", &Transaction::checknum_, Column::Written, "", ""),
        Column::text("reconcile", &Transaction::reconcile_, Column::Written, "0", "0"),
    };
    return kColumns;
}

const RowStatements& Transaction::rowStatements() const {
    // One text serves the creation read and hydrate, though each runs from its own slot. A
    // Snapshot column added to the table would need a separate hydrate statement that leaves it
    // out.
    static const RowStatements statements{classSlots, kReadSql, kWriteBackSql, kDeleteSql};
    return statements;
}

RecordList<Transaction> Transaction::loadTransactions(Database* db, const std::string& accountID, bool pendingOnly) {
    Statement query(db, pendingOnly ? kLoadPendingSql : kLoadTransactionsSql);
    query.bindText(1, accountID);
    return recordsOf<Transaction>(query, db, "Could Not Read Entries");
}

InsertResult Transaction::insertNewTransactionIntoDatabase(Database* db, const SubCategory& spendSubCategory,
                                                           const std::string& amountEntered,
                                                           const std::string& payeeEntered,
                                                           const std::string& memoEntered,
                                                           const std::string& checkEntered) {
    // The automatic-clearing setting is read at the moment of the insert and fixes the reconcile
    // flag of the new row: '1' when on, '0' when off. Changing the setting later does not touch
    // rows already stored.
    const char* sql = ledgerContext().autoClear() ? kInsertSpendClearedSql : kInsertSpendPendingSql;
    return insertEntry(db, sql, spendSubCategory, amountEntered, payeeEntered, memoEntered, checkEntered);
}

InsertResult Transaction::insertNewTransactionIncomeIntoDatabase(Database* db, const SubCategory& incomeSubCategory,
                                                                 const std::string& amountEntered,
                                                                 const std::string& payeeEntered,
                                                                 const std::string& memoEntered,
                                                                 const std::string& checkEntered) {
    const char* sql = ledgerContext().autoClear() ? kInsertEarnClearedSql : kInsertEarnPendingSql;
    return insertEntry(db, sql, incomeSubCategory, amountEntered, payeeEntered, memoEntered, checkEntered);
}

// Example: 50.00 moved from Checking to Savings gives Checking a row with income '0' and payee "To
// Savings", and Savings a row with income '1' and payee "From Checking". The payee passed in is
// not used, since each half names the other account.
WriteResult Transaction::insertNewTransferIntoDatabase(Database* db, const std::string& amountEntered,
                                                       const std::string& /*payeeEntered*/,
                                                       const std::string& memoEntered, const std::string& checkEntered,
                                                       int64_t fromAccountID, int64_t toAccountID) {
    constexpr const char* what = "Could Not Save Transfer";
    // Checked first because the transaction below dereferences the connection.
    if (!db) return reportFailure(WriteResult::failed(kNoDatabaseMessage), what);
    LedgerContext& app = ledgerContext();
    const std::string fromID = std::to_string(fromAccountID);
    const std::string toID = std::to_string(toAccountID);
    const std::string fromName = app.getAccountName(fromID);
    const std::string toName = app.getAccountName(toID);
    // Read once, so both halves carry the same date.
    const double date = app.tempCreateDate();

    auto writeHalf = [&](const char* sql, const std::string& payee, const std::string& accountID) {
        Statement& insert = classSlots.insert.prepareAgain(db, sql);
        insert.bindText(1, amountEntered);
        insert.bindDouble(2, date);
        insert.bindText(3, payee);
        insert.bindText(4, memoEntered);
        insert.bindText(5, accountID);
        insert.bindText(6, checkEntered);
        WriteResult written = writeResultOf(insert, stepOnce(insert));
        // The key is placed inside the same SQL transaction and right after its insert, while the
        // last inserted key still names this half. A failure here counts as a failure of the half,
        // so the commit is not reached.
        if (written) written = journal::placeAboveRememberedKeys(*db, "tblTransactions", db->lastInsertRowId()).result;
        return written;
    };

    // Both halves share one SQL transaction: money leaving one account without arriving in the
    // other would put the balances wrong. The second half runs only if the first succeeded, and
    // the commit only if both did.
    SqlTransaction unit(*db);
    if (!unit.isActive()) return reportFailure(unit.began(), what);
    WriteResult written = writeHalf(kInsertTransferOutSql, "To " + toName, fromID);
    if (written) written = writeHalf(kInsertTransferInSql, "From " + fromName, toID);
    if (written) written = unit.commit();
    // The halves do not report for themselves, so a failed transfer gives the user one alert,
    // whichever step failed.
    return reportFailure(std::move(written), what);
}

Transaction::Balances Transaction::getBalances(Database* db, const std::string& accountID) {
    Statement statement(db, kBalancesSql);
    statement.bindText(1, accountID);
    const int stepped = statement.step();
    // readThrough() also accepts a statement that ended without a row, so the second test is
    // needed before the columns are read.
    if (!readThrough(statement, stepped, kBalanceUnread) || stepped != SQLITE_ROW) return {};
    return {fromCents(statement.columnInt64(0)), fromCents(statement.columnInt64(1))};
}

double Transaction::getBalance(Database* db, const std::string& accountID) {
    return getBalances(db, accountID).balance;
}

double Transaction::getBalanceAllAccounts(Database* db) { return getBalancesByAccount(db).total.balance; }

double Transaction::getClearedBalance(Database* db, const std::string& accountID) {
    return getBalances(db, accountID).cleared;
}

Transaction::AccountBalances Transaction::getBalancesByAccount(Database* db) {
    AccountBalances balances;
    int64_t total = 0, clearedTotal = 0;
    Statement statement(db, kBalancesByAccountSql);
    int stepped;
    while ((stepped = statement.step()) == SQLITE_ROW) {
        const int64_t balance = statement.columnInt64(1), cleared = statement.columnInt64(2);
        // An overflow gives up the whole answer, including accounts already stored, so no partial
        // set of balances is shown next to a missing total.
        if (!addCents(total, balance) || !addCents(clearedTotal, cleared)) return {};
        balances.byAccount[statement.columnInt64(0)] = {fromCents(balance), fromCents(cleared)};
    }
    // The loop also ends when a step fails, so the totals are filled in only once the read is
    // known to have reached its end.
    if (!readThrough(statement, stepped, kBalanceUnread)) return {};
    balances.total = {fromCents(total), fromCents(clearedTotal)};
    return balances;
}

std::string Transaction::getLastAmount(Database* db, const SubCategory& spendSubCategory) {
    return lastValue(db, kLastAmountSql, spendSubCategory, "0.00");
}

std::string Transaction::getLastPayee(Database* db, const SubCategory& spendSubCategory) {
    return lastValue(db, kLastPayeeSql, spendSubCategory, "");
}

std::string Transaction::getLastIncomeAmount(Database* db, const SubCategory& incomeSubCategory) {
    return lastValue(db, kLastIncomeAmountSql, incomeSubCategory, "0.00");
}

std::string Transaction::getLastIncomePayee(Database* db, const SubCategory& incomeSubCategory) {
    return lastValue(db, kLastIncomePayeeSql, incomeSubCategory, "");
}

// Statements that list loads and balances prepare for themselves are not in these slots; they
// belong to the local variables of each call.
void Transaction::finalizeStatements() { classSlots.finalizeAll(); }

} // namespace brindlet
