#include "Record.h"

#include "LedgerContext.h"

namespace brindlet {

Statement& StatementSlot::use(Database* db, std::string_view sql) {
    sqlite3* handle = db ? db->handle() : nullptr;
    if (!statement_.isPrepared() || statement_.connection() != handle || statement_.sql() != sql)
        statement_.prepare(handle, sql);
    return statement_;
}

Statement& StatementSlot::prepareAgain(Database* db, std::string_view sql) {
    statement_.prepare(db ? db->handle() : nullptr, sql);
    return statement_;
}

bool Record::stepForKey(Statement& statement, int keyPosition) {
    statement.bindInt(keyPosition, primaryKey_);
    return statement.step() == SQLITE_ROW;
}

const char* Record::forScope(const char* shared, const char* perAccount) {
    return isSharedScope(ledgerContext().catScopeMode()) ? shared : perAccount;
}

bool Record::stepScopedRead(Statement& statement) {
    if (isSharedScope(ledgerContext().catScopeMode())) return stepForKey(statement, 1);
    const std::string account = ledgerContext().currentAccountID();
    statement.bindText(1, account);
    statement.bindText(2, account);
    return stepForKey(statement, 3);
}

void EditableRecord::readHydrateRow(bool onlyDropped) {
    Statement& row = statementSlots().hydrate.use(database_, hydrateSql());
    if (stepForKey(row))
        takeHydrateRow(row, onlyDropped);
    else if (!onlyDropped)
        takeHydrateDefaults();
    row.reset();
}

void EditableRecord::hydrate() {
    if (hydrated_) return;
    readHydrateRow(false);
    hydrated_ = true;
}

void EditableRecord::writeBack() {
    if (!dirty_) return;
    if (hasDroppedFields()) readHydrateRow(true);
    Statement& update = statementSlots().dehydrate.use(database_, writeBackSql());
    bindWriteBack(update);
    stepOnce(update);
    dirty_ = false;
}

void EditableRecord::dehydrate() {
    writeBack();
    dropFields();
    hydrated_ = false;
}

void EditableRecord::deleteFromDatabase() {
    Statement& remove = statementSlots().remove.prepareAgain(database_, deleteSql());
    remove.bindInt(1, primaryKey_);
    stepOnce(remove);
}

int stepOnce(Statement& statement) {
    const int rc = statement.step();
    statement.reset();
    return rc;
}

int32_t insertedKey(Database* db, int stepResult) {
    // Any unfinished insert answers -1: the last inserted key would name some other row.
    if (stepResult != SQLITE_DONE || !db) return -1;
    return static_cast<int32_t>(db->lastInsertRowId());
}

} // namespace brindlet
