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

StatementSlots& classSlots() {
    static StatementSlots slots;
    return slots;
}

} // namespace

Account::Account(int32_t key, Database* db) : EditableRecord(key, db) {
    Statement& row = classSlots().init.use(db, kReadSql);
    if (stepForKey(row))
        takeHydrateRow(row, false);
    else
        takeHydrateDefaults();
    row.reset();
    dirty_ = false;
}

StatementSlots& Account::statementSlots() const { return classSlots(); }
const char* Account::hydrateSql() const { return kHydrateSql; }
const char* Account::writeBackSql() const { return kWriteBackSql; }
const char* Account::deleteSql() const { return kDeleteSqls[3]; }

void Account::takeHydrateRow(const Statement& row, bool onlyDropped) {
    fill(name_, row.columnText(0), onlyDropped);
    fill(setdefault_, row.columnText(1), onlyDropped);
}

void Account::takeHydrateDefaults() {
    name_ = "Unknown Account";
    setdefault_ = "0";
}

void Account::bindWriteBack(Statement& update) const {
    update.bindText(1, name());
    update.bindText(2, setdefault());
    update.bindInt(3, primaryKey_);
}

void Account::dropFields() {
    name_.reset();
    setdefault_.reset();
}

void Account::deleteFromDatabase() {
    if (!database_) return;
    SqlTransaction unit(*database_);
    if (!unit.isActive()) return;
    for (const char* sql : kDeleteSqls) {
        Statement& remove = classSlots().remove.prepareAgain(database_, sql);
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
    Statement& insert = classSlots().insert.prepareAgain(db, kInsertSql);
    return insertedKey(db, stepOnce(insert));
}

void Account::finalizeStatements() { classSlots().finalizeAll(); }

} // namespace brindlet
