#pragma once

#include "db/Database.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace brindlet {

// A bank statement the user reconciled an account against: its date and ending balance. The
// entries reconciled with it carry its key in tblTransactions.statementID; their `reconcile` flag
// stays "1" (cleared), so everything that reads the flag reads them as before.
struct BankStatement {
    int64_t key = 0;
    int64_t accountID = 0;
    double date = 0;          // a date value: seconds since 1970
    int64_t balanceCents = 0; // the ending balance in whole cents

    // The newest statement of an account (by date, then by key); none before the first.
    static std::optional<BankStatement> latest(Database* db, int64_t accountID);
    // The statement an entry is reconciled with; none while it is not.
    static std::optional<BankStatement> ofEntry(Database* db, int64_t entryKey);
    // Which of the account's newest 500 entries (those the history shows) a statement holds.
    static std::set<int64_t> reconciledEntries(Database* db, int64_t accountID);
    // The account's cleared balance in whole cents: cleared earnings less cleared spendings.
    static int64_t clearedCents(Database* db, int64_t accountID);

    // Stores a statement (its key is the answer's), and reconciles with it every cleared entry of its
    // account that no statement holds yet.
    static InsertResult finish(Database* db, int64_t accountID, double date, int64_t balanceCents);
    // One cleared entry of `cents` (an earning when above zero, a spending below) in category
    // "Account", subcategory "Adjustment", dated and named by `payee`, in the account.
    static InsertResult insertAdjustment(Database* db, int64_t accountID, double date, int64_t cents,
                                         const std::string& amountText, const std::string& payee);
};

// The schema the upgrade adds for statements.
inline constexpr const char* kCreateStatementsSql =
    "CREATE TABLE IF NOT EXISTS tblStatements(ID INTEGER PRIMARY KEY, AccountID INT, date REAL, balance INTEGER)";
inline constexpr const char* kAddStatementColumnSql = "ALTER TABLE tblTransactions ADD statementID INTEGER";

} // namespace brindlet
