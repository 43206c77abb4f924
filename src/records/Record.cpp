/*
 * Moves one table row between the database and a record's fields, driven by the column table of
 * each class instead of code per field. A creation read or a list row fills the fields, assign()
 * marks edits dirty, and writeBack() binds the Written columns followed by the key. Three flags
 * steer this: loaded_ says the fields came from the row, hydrated_ lets hydrate() skip its read,
 * and dirty_ lets writeBack() skip its update. Statements sit in slots shared by the records of a
 * class, so a read takes its columns and then resets the statement before the slot serves another
 * record.
 */
#include "Record.h"

#include "LedgerContext.h"
#include "journal/Journal.h"

namespace brindlet {
Statement& StatementSlot::use(Database* db, std::string_view sql) {
    // Both the connection handle and the text must match: a statement belongs to the connection it
    // was prepared on, so a reopened database needs a new one, as does the other form of a scoped
    // statement.
    const bool current =
        db && statement_.isPrepared() && statement_.connection() == db->handle() && statement_.sql() == sql;
    if (!current) statement_.prepare(db, sql);
    return statement_;
}

Statement& StatementSlot::prepareAgain(Database* db, std::string_view sql) {
    statement_.prepare(db, sql);
    return statement_;
}

// The statement is left standing on its row, because the caller still has to read the columns;
// resetting here would lose them.
Record::Read Record::stepForKey(Statement& statement, int keyPosition) {
    statement.bindInt64(keyPosition, primaryKey_);
    const int rc = statement.step();
    if (rc == SQLITE_ROW) return Read::Row;
    return rc == SQLITE_DONE ? Read::NoRow : Read::Failed;
}

bool Record::inSharedScope() { return ledgerContext().categoryScope() == CategoryScope::Shared; }

const char* Record::forScope(const char* shared, const char* perAccount) {
    return inSharedScope() ? shared : perAccount;
}

// The scope is asked again here, so the statement must have been chosen with forScope() under the
// same setting, or the parameter numbers would not fit its text.
Record::Read Record::stepScopedRead(Statement& statement) {
    if (inSharedScope()) return stepForKey(statement, 1);
    bindCurrentAccount(statement, 2);
    return stepForKey(statement, 3);
}

// Column positions count only what the statement selects. In a SubCategory hydrate, category is 0
// and subcategory is 1, while the Snapshot spentAmount is skipped without moving the position.
void Record::takeColumns(const Statement& row, int first, Reading reading) {
    int at = first;
    for (const Column& column : columns()) {
        if (reading != Reading::Whole && !column.rehydrated()) continue;
        if (column.textField) {
            Field& field = this->*column.textField;
            // In a Dropped read a field that still holds a value may be an unsaved edit, so it is
            // kept; its position is still passed over below, so the next column lines up.
            if (reading != Reading::Dropped || !field) field = row.columnText(at);
        } else {
            DateField& field = this->*column.dateField;
            if (reading != Reading::Dropped || !field) field = row.columnDouble(at);
        }
        ++at;
    }
}

void Record::takeDefaults(Reading reading) {
    const bool atCreation = reading == Reading::Whole;
    for (const Column& column : columns()) {
        // Snapshot columns may carry a null `unknown` text, as spentAmount does, so skipping them
        // here also keeps that null from being made into a string.
        if (!atCreation && !column.rehydrated()) continue;
        if (column.textField)
            this->*column.textField = atCreation ? column.missing : column.unknown;
        else if (!atCreation)
            this->*column.dateField = currentDateValue();
    }
}

void Record::takeCreationRead(Statement& row, Read read) {
    noteRead(read, row);
    if (read == Read::Row)
        takeColumns(row, 0, Reading::Whole);
    else
        takeDefaults(Reading::Whole);
    // The reset comes last: the error text and the columns are taken while the statement still
    // stands on its result.
    row.reset();
    dirty_ = false;
}

void Record::setColumnValue(const FieldValue& value, const std::string& key) {
    for (const Column& column : columns()) {
        // Names that are not Written columns change nothing: for a Transaction, "memo" is set but
        // "income", which is Kept, is ignored.
        if (column.use != Column::Written || key != column.name) continue;
        if (const std::string* text = std::get_if<std::string>(&value); text && column.textField)
            assign(this->*column.textField, *text);
        if (const double* date = std::get_if<double>(&value); date && column.dateField)
            assign(this->*column.dateField, *date);
        return;
    }
}

void Record::noteRead(Read read, const Statement& statement) {
    loaded_ = read == Read::Row;
    if (read == Read::Row)
        unreadWhy_.clear();
    else
        unreadWhy_ = read == Read::NoRow ? kRowGoneMessage : withRest(kUnreadWords, statement.errorMessage());
}

// With onlyDropped set, the read only fills gaps ahead of a write-back: a missing row then leaves
// the fields and loaded_ as they were, and the caller decides what to do with the failure.
Record::Read EditableRecord::readHydrateRow(bool onlyDropped, std::string* failure) {
    Statement& row = rowStatements().classSlots.hydrate.use(database_, rowStatements().hydrate);
    const Read read = stepForKey(row);
    if (read == Read::Row)
        takeColumns(row, 0, onlyDropped ? Reading::Dropped : Reading::Hydrate);
    else if (!onlyDropped)
        takeDefaults(Reading::Hydrate);
    if (failure) *failure = read == Read::NoRow ? kRowGoneMessage : row.errorMessage();
    if (!onlyDropped) noteRead(read, row);
    row.reset();
    return read;
}

void EditableRecord::hydrate() {
    if (hydrated_) return;
    // A missing row counts as hydrated, so it is not looked up again on each call; loaded_ is what
    // tells that the fields are defaults.
    hydrated_ = readHydrateRow(false) != Read::Failed;
}

bool EditableRecord::revert() {
    const Read read = readHydrateRow(false);
    hydrated_ = read != Read::Failed;
    dirty_ = false;
    return read == Read::Row;
}

WriteResult EditableRecord::reported(WriteResult result, const char* action) const {
    return reportFailure(std::move(result), std::string("Could Not ") + action + " " + recordName());
}

WriteResult EditableRecord::writeBack() {
    if (!dirty_) return WriteResult::done();
    if (!database_) return reported(WriteResult::failed(kNoDatabaseMessage), "Save");
    if (!loaded_) {
        // Its fields are placeholders, not the row: writing them would overwrite real data.
        const std::string why = withRest(kNotSavedWords, unreadWhy_);
        // The reason was copied first because this read replaces unreadWhy_.
        revert();
        return reported(WriteResult::failed(why), "Save");
    }
    // The user is told the change was not saved, so it must not stay pending for a later write.
    auto dropChange = [this](WriteResult failed) {
        revert();
        return reported(std::move(failed), "Save");
    };
    // Example: after dehydrate(), setting "memo" on a Transaction fills that field alone. The
    // other seven Written fields are empty and would be bound as "" or 0.0, so they are read from
    // the row first, leaving the new memo in place.
    if (hasDroppedFields()) {
        std::string failure;
        if (readHydrateRow(true, &failure) != Read::Row) return dropChange(WriteResult::failed(failure));
    }
    Statement& update = rowStatements().classSlots.dehydrate.use(database_, rowStatements().writeBack);
    bindWriteBack(update);
    const WriteResult written = writeResultOf(update, stepOnce(update));
    if (!written) return dropChange(written);
    // An UPDATE whose key matches no row still finishes without an error, so the count is what
    // shows that the row is gone. SQLite counts a matched row even when its values stay the same,
    // so saving equal values does not end up here.
    if (database_->changes() == 0) {
        loaded_ = false;
        unreadWhy_ = kRowGoneMessage;
        return reported(WriteResult::failed(kRowGoneMessage), "Save");
    }
    dirty_ = false;
    return written;
}

bool EditableRecord::hasDroppedFields() const {
    for (const Column& column : columns())
        if (column.dropped() && (column.textField ? !(this->*column.textField) : !(this->*column.dateField)))
            return true;
    return false;
}

// An empty optional means "not held in memory", which differs from an empty string, a real value
// that hasDroppedFields() does not count as dropped.
void EditableRecord::dropFields() {
    for (const Column& column : columns()) {
        if (!column.dropped()) continue;
        if (column.textField)
            (this->*column.textField).reset();
        else
            (this->*column.dateField).reset();
    }
}

// Positions follow the Written columns alone. For a Transaction they run from 1 to 8, with income
// skipped so that payee is 5, and the key is 9.
void EditableRecord::bindWriteBack(Statement& update) const {
    int position = 0;
    for (const Column& column : columns()) {
        if (column.use != Column::Written) continue;
        if (column.textField)
            update.bindText(++position, text(this->*column.textField));
        else
            update.bindDouble(++position, (this->*column.dateField).value_or(0.0));
    }
    update.bindInt64(++position, primaryKey_);
}

WriteResult EditableRecord::dehydrate() {
    WriteResult saved = writeBack();
    if (!saved) return saved; // the row was read again: the record shows the file
    dropFields();
    hydrated_ = false;
    return saved;
}

WriteResult EditableRecord::deleteFromDatabase() {
    Statement& remove = rowStatements().classSlots.remove.prepareAgain(database_, rowStatements().remove);
    remove.bindInt64(1, primaryKey_);
    return reported(writeResultOf(remove, stepOnce(remove)), "Delete");
}

void bindCurrentAccount(Statement& statement, int count) {
    const std::string account = ledgerContext().currentAccountID();
    for (int position = 1; position <= count; ++position) statement.bindText(position, account);
}

int stepOnce(Statement& statement) {
    const int rc = statement.step();
    statement.reset();
    return rc;
}

InsertResult insertedKey(Database* db, const char* table, const Statement& insert, int stepResult, const char* what) {
    // Any unfinished insert answers -1: the last inserted key would name some other row.
    InsertResult answer{-1, writeResultOf(insert, stepResult)};
    // The last inserted key belongs to the connection, so it is read before another insert can
    // replace it.
    if (answer.result && db) answer = journal::placeAboveRememberedKeys(*db, table, db->lastInsertRowId());
    reportFailure(answer.result, std::string("Could Not Add ") + what);
    return answer;
}

bool readThrough(const Statement& query, int stepResult, const char* what) {
    if (stepResult == SQLITE_ROW || stepResult == SQLITE_DONE) return true;
    // The general text for the step's code stands in when the statement has no message of its own.
    std::string why = query.errorMessage().empty() ? sqlite3_errstr(stepResult) : query.errorMessage();
    // What the engine's sum() says when the cents of the rows add up past 64 bits.
    if (why == "integer overflow") why = withRest(kTooLargeToSumWords, why);
    reportFailure(WriteResult::failed(std::move(why)), what);
    return false;
}

WriteResult reportFailure(WriteResult result, const std::string& what) {
    if (!result) ledgerContext().reportWriteFailure(what, result.why());
    return result;
}

} // namespace brindlet
