#include "Account.h"

namespace brindlet {
namespace {

constexpr const char* kInsertSql = "INSERT INTO tblAccounts (name, setdefault) VALUES('New Account','0')";
constexpr const char* kReadSql =
    "SELECT COALESCE(name,'') name, COALESCE(setdefault,'0') setdefault from tblAccounts WHERE ID = ?";
constexpr const char* kHydrateSql = "SELECT COALESCE(name,''), COALESCE(setdefault,'0') FROM tblAccounts WHERE ID=?";
constexpr const char* kWriteBackSql = "UPDATE tblAccounts SET name=?, setdefault=? WHERE ID=?";
constexpr const char* kDeleteSqls[] = {
    "DELETE FROM tblTransactions WHERE AccountID=?",
    "DELETE FROM tblBudgetResetDates WHERE AccountID=?",
    "DELETE FROM tblCategories WHERE AccountID=?",
    "DELETE FROM tblAccounts WHERE ID=?",
};
constexpr const char* kClearDefaultSql = "UPDATE tblAccounts SET SetDefault='0'";
constexpr const char* kSetDefaultSql = "UPDATE tblAccounts SET SetDefault='1' WHERE ID=?";

StatementSlots& slots() {
    static StatementSlots classSlots;
    return classSlots;
}

} // namespace

Account::Account(int32_t key, Database* db) : Record(key, db) {
    Statement& row = slots().init.use(db, kReadSql);
    if (stepForKey(row)) {
        name_ = row.columnText(0);
        setdefault_ = row.columnText(1);
    } else {
        name_ = "Unknown Account";
        setdefault_ = "0";
    }
    row.reset();
    dirty_ = false;
}

void Account::readHydrateRow(bool onlyDropped) {
    Statement& row = slots().hydrate.use(database_, kHydrateSql);
    if (stepForKey(row)) {
        fill(name_, row.columnText(0), onlyDropped);
        fill(setdefault_, row.columnText(1), onlyDropped);
    } else if (!onlyDropped) {
        name_ = "Unknown Account";
        setdefault_ = "0";
    }
    row.reset();
}

void Account::hydrate() {
    if (hydrated_) return;
    readHydrateRow(false);
    hydrated_ = true;
}

void Account::dehydrate() {
    if (dirty_) {
        if (!name_ || !setdefault_) readHydrateRow(true);
        Statement& update = slots().dehydrate.use(database_, kWriteBackSql);
        update.bindText(1, name());
        update.bindText(2, setdefault());
        update.bindInt(3, primaryKey_);
        stepOnce(update);
        dirty_ = false;
    }
    name_.reset();
    setdefault_.reset();
    hydrated_ = false;
}

void Account::deleteFromDatabase() {
    if (!database_) return;
    SqlTransaction unit(*database_);
    if (!unit.isActive()) return;
    for (const char* sql : kDeleteSqls) {
        Statement& remove = slots().remove.prepareAgain(database_, sql);
        remove.bindInt(1, primaryKey_);
        if (stepOnce(remove) != SQLITE_DONE) return;
    }
    unit.commit();
}

void Account::setNewDefaultAccount() {
    if (!database_) return;
    SqlTransaction unit(*database_);
    if (!unit.isActive()) return;
    Statement clearAll(database_->handle(), kClearDefaultSql);
    Statement setOne(database_->handle(), kSetDefaultSql);
    setOne.bindInt(1, primaryKey_);
    if (clearAll.step() == SQLITE_DONE && setOne.step() == SQLITE_DONE) unit.commit();
}

int32_t Account::insertNewAccountIntoDatabase(Database* db) {
    Statement& insert = slots().insert.prepareAgain(db, kInsertSql);
    return insertedKey(db, stepOnce(insert));
}

void Account::finalizeStatements() { slots().finalizeAll(); }

} // namespace brindlet
