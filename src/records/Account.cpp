/*
 * Reads, edits, adds and deletes rows of tblAccounts. An account made by key runs its own SELECT
 * in the constructor, while loadAccounts builds the whole list from one query. Deleting and
 * changing the default each run several statements inside one SqlTransaction, and a return before
 * commit carries the failure.
 */
#include "Account.h"

namespace brindlet {
namespace {

constexpr const char* kInsertSql = "INSERT INTO tblAccounts (name, setdefault) VALUES('New Account','0')";
// The columns of one account, read by key, and after the key by the accounts load.
#define ACCOUNT_COLUMNS "COALESCE(name,'') name, COALESCE(setdefault,'0') setdefault"
constexpr const char* kReadSql = "SELECT " ACCOUNT_COLUMNS " from tblAccounts WHERE ID = ?";
// SQLite matches the ORDER BY term to the column alias first, so a NULL name sorts as ''.
constexpr const char* kLoadSql = "SELECT ID, " ACCOUNT_COLUMNS " FROM tblAccounts ORDER BY Name";
constexpr const char* kHydrateSql = "SELECT COALESCE(name,''), COALESCE(setdefault,'0') FROM tblAccounts WHERE ID=?";
constexpr const char* kWriteBackSql = "UPDATE tblAccounts SET name=?, setdefault=? WHERE ID=?";
// Run from top to bottom, the account's own row last. rowStatements takes index 3 by number, so
// the tblAccounts delete must keep that place.
constexpr const char* kDeleteSqls[] = {
    "DELETE FROM tblTransactions WHERE AccountID=?",
    "DELETE FROM tblBudgetResetDates WHERE AccountID=?",
    "DELETE FROM tblCategories WHERE AccountID=?",
    "DELETE FROM tblAccounts WHERE ID=?",
};
constexpr const char* kClearDefaultSql = "UPDATE tblAccounts SET SetDefault='0'";
constexpr const char* kSetDefaultSql = "UPDATE tblAccounts SET SetDefault='1' WHERE ID=?";

StatementSlots classSlots;

} // namespace

Account::Account(int64_t key, Database* db) : EditableRecord(key, db) {
    Statement& row = classSlots.init.use(db, kReadSql);
    takeCreationRead(row, stepForKey(row));
}

std::span<const Column> Account::columns() const {
    // Same order as the select lists and the parameters of kWriteBackSql: name is 1, setdefault is
    // 2, and the key follows as 3.
    static constexpr Column kColumns[] = {
        Column::text("name", &Account::name_, Column::Written, "Unknown Account", "Unknown Account"),
        Column::text("setdefault", &Account::setdefault_, Column::Written, "0", "0"),
    };
    return kColumns;
}

RecordList<Account> Account::loadAccounts(Database* db) {
    Statement query(db, kLoadSql);
    return recordsOf<Account>(query, db, "Could Not Read Accounts");
}

const RowStatements& Account::rowStatements() const {
    static const RowStatements statements{classSlots, kHydrateSql, kWriteBackSql, kDeleteSqls[3]};
    return statements;
}

WriteResult Account::deleteFromDatabase() {
    if (!database_) return reported(WriteResult::failed(kNoDatabaseMessage), "Delete");
    SqlTransaction unit(*database_);
    if (!unit.isActive()) return reported(unit.began(), "Delete");
    for (const char* sql : kDeleteSqls) {
        // One slot serves four different texts, so it is given its SQL anew on each pass.
        Statement& remove = classSlots.remove.prepareAgain(database_, sql);
        remove.bindInt64(1, primaryKey_);
        if (WriteResult removed = writeResultOf(remove, stepOnce(remove)); !removed)
            return reported(std::move(removed), "Delete");
    }
    return reported(unit.commit(), "Delete");
}

WriteResult Account::setNewDefaultAccount() {
    constexpr const char* what = "Could Not Change Default Account";
    if (!database_) return reportFailure(WriteResult::failed(kNoDatabaseMessage), what);
    SqlTransaction unit(*database_);
    if (!unit.isActive()) return reportFailure(unit.began(), what);
    Statement clearAll(database_, kClearDefaultSql);
    Statement setOne(database_, kSetDefaultSql);
    setOne.bindInt64(1, primaryKey_);
    // Clearing must come first, or it would wipe the new default too: with 1 as the default of
    // accounts 1, 2 and 3, a call on 3 goes from 1,0,0 to 0,0,0 and then 0,0,1. Each later step
    // runs only if the one before it succeeded.
    WriteResult written = writeResultOf(clearAll, clearAll.step());
    if (written) written = writeResultOf(setOne, setOne.step());
    if (written) written = unit.commit();
    return reportFailure(std::move(written), what);
}

InsertResult Account::insertNewAccountIntoDatabase(Database* db) {
    Statement& insert = classSlots.insert.prepareAgain(db, kInsertSql);
    return insertedKey(db, "tblAccounts", insert, stepOnce(insert), "Account");
}

void Account::finalizeStatements() { classSlots.finalizeAll(); }

} // namespace brindlet
