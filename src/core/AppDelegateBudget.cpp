/*
 * Reads and resets the current account's budget, answers balance and last-entry questions, and
 * fills the export list. The budget queries run here directly on database_, while balances, last
 * amounts and export rows come from calls that are handed the database. The category scope decides
 * whether budget totals and the last reset date are read with the current account bound or without
 * it; a reset writes for the current account in either scope. Both export loads fill the same
 * list, so each one replaces what the other left.
 */
#include "AppDelegate.h"
#include "UserText.h"
#include "format/Formatters.h"
#include "journal/Journal.h"
#include "records/FigureStatements.h"

namespace brindlet {

using namespace figures;

namespace {

constexpr const char* kDeleteResetDateSql = "DELETE FROM tblBudgetResetDates WHERE accountid=?";
constexpr const char* kInsertResetDateSql = "INSERT INTO tblBudgetResetDates (resetdate, accountid) VALUES(?,?)";
// Every start date stays as the start of a budget period (reports/BudgetHistory.h); one moved back
// ends the periods it passes.
constexpr const char* kEndPeriodsSql = "DELETE FROM tblBudgetPeriods WHERE AccountID=?2 AND RESETDATE >= ?1";
constexpr const char* kKeepPeriodSql = "INSERT INTO tblBudgetPeriods (RESETDATE, AccountID) VALUES(?1,?2)";
// Has no account filter, so in the shared scope the latest reset of any account is the answer.
constexpr const char* kLastResetSharedSql = "SELECT resetdate FROM tblBudgetResetDates ORDER BY resetdate DESC LIMIT 1";
constexpr const char* kLastResetSql =
    "SELECT resetdate FROM tblBudgetResetDates WHERE accountid=? ORDER BY resetdate DESC LIMIT 1";
constexpr const char* kFirstEntryDateSql = "SELECT min(date) FROM tblTransactions";

} // namespace

BudgetTotals AppDelegate::getBudgetTotals() {
    BudgetTotals totals;
    const bool shared = categoryScope() == CategoryScope::Shared;
    Statement query(&database_, shared ? kBudgetTotalsSharedSql : kBudgetTotalsSql);
    // The per-account statement takes the same account id at positions 1 to 4; the shared one gets
    // nothing bound.
    if (!shared)
        for (int position = 1; position <= 4; ++position) query.bindText(position, currentAccountID_);
    const int stepped = query.step();
    if (stepped == SQLITE_ROW) {
        totals.budgetTotal = query.columnText(0);
        totals.spentTotal = query.columnText(1);
    }
    readThrough(query, stepped, "Could Not Read Budget");
    return totals;
}

WriteResult AppDelegate::resetBudget(double startDate) {
    constexpr const char* what = "Could Not Reset Budget";
    // The delete and the inserts are one action: a failed insert never leaves the account without a start date.
    return journaled(
        what, Offer::Undo, nullptr,
        [&] {
            // A delete that matches no row still succeeds in SQLite, so an account's first reset
            // passes through here as well.
            Statement remove(&database_, kDeleteResetDateSql);
            remove.bindText(1, currentAccountID_);
            WriteResult written = writeResultOf(remove, remove.step());
            // A row added takes a key no other device and no undo can hand out again.
            const std::pair<const char*, const char*> steps[] = {
                {kInsertResetDateSql, "tblBudgetResetDates"}, {kEndPeriodsSql, nullptr}, {kKeepPeriodSql, "tblBudgetPeriods"}};
            // The order matters: periods from the new start onwards go before that start is
            // inserted. With periods at 100, 200 and 300, a reset to 200 deletes 200 and 300, then
            // adds 200 back, leaving 100 and 200 with no duplicate. All three statements take the
            // date as parameter 1 and the account as parameter 2, whatever order their text names
            // them in.
            for (const auto& [sql, addsTo] : steps) {
                if (!written) break;
                Statement step(&database_, sql);
                step.bindDouble(1, startDate);
                step.bindText(2, currentAccountID_);
                written = writeResultOf(step, step.step());
                // Only the inserts name a table, because the last insert row id means nothing new
                // after a delete. The outcome replaces written, so a failure here also stops the
                // remaining steps.
                if (written && addsTo)
                    written = journal::placeAboveRememberedKeys(database_, addsTo, database_.lastInsertRowId()).result;
            }
            return reportFailure(std::move(written), what);
        },
        [&] {
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Reset the budget of %1 to %2"),
                            {currentAccountName_,
                             format::dateText(startDate, format::DateStyle::Medium, format::DateStyle::None)});
        });
}

std::optional<double> AppDelegate::getLastBudgetResetDate() {
    const bool shared = categoryScope() == CategoryScope::Shared;
    Statement query(&database_, shared ? kLastResetSharedSql : kLastResetSql);
    if (!shared) query.bindText(1, currentAccountID_);
    const int stepped = query.step();
    // No reset date and a failed read both come back as nullopt; the step code passed to
    // readThrough is what tells them apart.
    if (stepped != SQLITE_ROW) {
        readThrough(query, stepped, "Could Not Read Budget");
        return std::nullopt;
    }
    return query.columnDouble(0);
}

std::optional<double> AppDelegate::firstEntryDate() {
    Statement query(&database_, kFirstEntryDateSql);
    const int stepped = query.step();
    readThrough(query, stepped, "Could Not Read Budget");
    // min() over an empty table still yields one row, holding NULL, so checking for a row alone
    // would turn "no entries" into date 0.
    if (stepped != SQLITE_ROW || query.columnIsNull(0)) return std::nullopt;
    return query.columnDouble(0);
}

// The home screen asks for the balance and then the cleared balance of the same account: both come
// from one pass, kept until the file changes (a change by this connection or a commit by another).
Transaction::Balances AppDelegate::returnBalances(const std::string& accountID) {
    sqlite3* db = database_.handle();
    int64_t dataVersion = 0;
    if (db) {
        Statement version(db, "PRAGMA data_version");
        if (version.step() == SQLITE_ROW) dataVersion = version.columnInt64(0);
    }
    // Both halves are needed: the change count covers rows written through this connection, and
    // data_version moves only for commits by others. From {12, 3}, a row inserted here gives {13,
    // 3}, while a commit elsewhere gives {12, 4}; either one differs from the kept stamp.
    const std::pair<int64_t, int64_t> stamp{db ? sqlite3_total_changes64(db) : 0, dataVersion};
    // One account is kept at a time, so asking for another replaces it. Without an open handle the
    // balances are fetched on every call.
    if (!db || !balances_ || balances_->accountID != accountID || balances_->stamp != stamp)
        balances_ = KeptBalances{accountID, stamp, Transaction::getBalances(database(), accountID)};
    return balances_->balances;
}

double AppDelegate::returnBalance(const std::string& accountID) { return returnBalances(accountID).balance; }

Transaction::AccountBalances AppDelegate::returnBalancesByAccount() {
    return Transaction::getBalancesByAccount(database());
}

// Goes to the database on each call; the kept balances serve single accounts only.
double AppDelegate::returnBalanceAllAccounts() { return Transaction::getBalanceAllAccounts(database()); }

double AppDelegate::returnClearedBalance(const std::string& accountID) { return returnBalances(accountID).cleared; }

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
    // Cleared first, so a load that finds no rows leaves an empty list and not the previous
    // export.
    exporttransactions_.clear();
    for (auto& row : ExportTransaction::loadExportTransactions(database(), fromDate, toDate, allAccounts))
        exporttransactions_.emplace_back(std::move(row));
}

void AppDelegate::loadExportBudgetTotals(double fromDate, double toDate) {
    exporttransactions_.clear();
    for (auto& row : ExportBudgetTotals::loadExportBudgetTotals(database(), fromDate, toDate))
        exporttransactions_.emplace_back(std::move(row));
}

} // namespace brindlet
