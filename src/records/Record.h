#pragma once

#include "db/Database.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brindlet {

// A class-level statement slot: prepared on first need, then reused while the connection and the
// statement text stay the same.
class StatementSlot {
public:
    // The slot's statement for this connection and text, prepared when the slot is empty or held another.
    Statement& use(Database* db, std::string_view sql);
    // Always prepares anew, finalizing what the slot held (inserts and deletes).
    Statement& prepareAgain(Database* db, std::string_view sql);
    void finalize() { statement_.finalize(); }

private:
    Statement statement_;
};

// The five slots each record class shares among its records.
struct StatementSlots {
    StatementSlot insert, init, remove, hydrate, dehydrate;
    void finalizeAll() {
        insert.finalize();
        init.finalize();
        remove.finalize();
        hydrate.finalize();
        dehydrate.finalize();
    }
};

// What an editable record class runs on one row of its own, and the slots that hold it.
struct RowStatements {
    StatementSlots& classSlots;
    const char* hydrate;
    const char* writeBack;
    const char* remove;
};

using Field = std::optional<std::string>;
using DateField = std::optional<double>;

class Record;

// One field of a record and the column it comes from. A record class declares its columns in the
// order of its row statements (the creation read, and a list load after the key); its hydrate
// statement reads the columns that are not Snapshot, in the same order, and its write-back binds
// the Written ones in that order, then the key. Everything else a record does with its fields
// (taking rows, the defaults of a missing row, dropping, writing back, setting by name) follows
// the table.
//
//     Column::text("memo", &Transaction::memo_, Column::Written, "", ""),
//     Column::date("createdate", &Transaction::createdate_, Column::Written),
struct Column {
    enum Use {
        Snapshot, // read with the record and by list loads only: figures, export rows
        Kept,     // read again by hydrate and kept by dehydrate, never written back
        Cached,   // read again by hydrate and dropped by dehydrate, never written back
        Written,  // read again by hydrate, dropped by dehydrate and written back
    };

    const char* name;             // the field's name: the key the field editor sets it by
    Field Record::*textField;     // a text field ...
    DateField Record::*dateField; // ... or a date field
    Use use;
    // The text when the creation read finds no row, and when hydrate finds none; a date is then
    // none at creation, and the current time at hydrate.
    const char* missing;
    const char* unknown;

    template <class R>
    static constexpr Column text(const char* name, Field R::*field, Use use, const char* missing,
                                 const char* unknown = nullptr) {
        return {name, static_cast<Field Record::*>(field), nullptr, use, missing, unknown};
    }
    template <class R> static constexpr Column date(const char* name, DateField R::*field, Use use) {
        return {name, nullptr, static_cast<DateField Record::*>(field), use, nullptr, nullptr};
    }
    // Whether hydrate reads it again, and whether dehydrate drops it.
    bool rehydrated() const { return use != Snapshot; }
    bool dropped() const { return use == Cached || use == Written; }
};

// A text or a date value, as the field editor hands them back.
using FieldValue = std::variant<std::string, double>;

// The application object's lists hold their records by reference.
template <class T> using RecordList = std::vector<std::shared_ptr<T>>;

// The shape all record classes share: one row of one table, identified by its 64-bit key, reading
// and writing itself through the borrowed connection.
class Record {
public:
    virtual ~Record() = default;
    int64_t primaryKey() const { return primaryKey_; }
    Database* database() const { return database_; }
    bool isHydrated() const { return hydrated_; }
    bool isDirty() const { return dirty_; }
    // YES when the fields hold the row as the file has it. NO after a read that failed or found no
    // row: the fields then hold the class's defaults, and the record is never written back.
    bool isLoaded() const { return loaded_; }

protected:
    Record() = default;
    Record(int64_t key, Database* db) : database_(db), primaryKey_(key) {}

    enum class Read { Row, NoRow, Failed };

    // The class's columns, in the order of its row statements.
    virtual std::span<const Column> columns() const = 0;

    // Which columns of a row a read takes: all of them (creation, list rows), the ones hydrate
    // reads, or of those only the fields dehydrate dropped (before a write-back).
    enum class Reading { Whole, Hydrate, Dropped };
    void takeColumns(const Statement& row, int first, Reading reading);
    // The fields a read that found no row leaves: the class's defaults.
    void takeDefaults(Reading reading);
    // The end of a creation read: the row's columns or the defaults of a missing row, then the
    // statement reset and the record clean.
    void takeCreationRead(Statement& row, Read read);
    // A row of a one-pass list load holds the key in column 0 and the columns after it; recordsOf
    // makes the record with the key and then has it take the columns.
    void takeListRow(const Statement& listRow) { takeColumns(listRow, 1, Reading::Whole); }
    template <class T, class Each>
    friend bool eachRecordOf(Statement& query, Database* db, const char* what, const Each& each);
    // Sets the written-back field of that name, when the value is of its kind.
    void setColumnValue(const FieldValue& value, const std::string& key);

    // A setter's rule: an equal value changes nothing, any other value marks the record dirty.
    template <class T> void assign(std::optional<T>& field, T value) {
        if (field && *field == value) return;
        field = std::move(value);
        dirty_ = true;
    }
    static std::string text(const Field& field) { return field.value_or(std::string()); }

    // Runs a read statement for this record's key: binds it at `keyPosition`, steps once and
    // answers what came back. The caller reads the row, then resets the statement.
    Read stepForKey(Statement& statement, int keyPosition = 1);
    // Whether the category scope in force is the one shared by every account.
    static bool inSharedScope();
    // Of a statement's two forms, the one for the category scope in force.
    static const char* forScope(const char* shared, const char* perAccount);
    // A creation read that follows the category scope: the shared form binds only the key, the
    // per-account form binds the current account twice and then the key.
    Read stepScopedRead(Statement& statement);
    // Notes what a read of the whole row gave: only a row loads the record.
    void noteRead(Read read, const Statement& statement);
    // A record made from a row of a one-pass list load: its key in column 0, loaded.
    Record(Database* db, const Statement& listRow)
        : database_(db), primaryKey_(listRow.columnInt64(0)), loaded_(true) {}

    Database* database_ = nullptr;
    int64_t primaryKey_ = 0;
    bool hydrated_ = false;
    bool dirty_ = false;
    bool loaded_ = false;
    std::string unreadWhy_; // why the record is not loaded
};

// A record that can also read its whole row again, write its changes back and delete its row.
// Each class says which statements it uses and how its fields map to their columns. Every
// operation that writes answers a WriteResult and reports a failure to the application object.
// A failed write-back drops the change: the record reads its row again and shows what the file
// holds, so an edit the user was told is not saved never lands later (at shutdown, say).
class EditableRecord : public Record {
public:
    // Reads the row once (no-op while hydrated); a missing row gives the class's hydrate defaults.
    // A read that fails leaves the record not loaded and not hydrated, so the next hydrate tries again.
    void hydrate();
    // Writes back when dirty, then drops the cached fields; a later hydrate reads the row again.
    // When the write-back fails, the change is dropped and the row read again.
    WriteResult dehydrate();
    virtual WriteResult deleteFromDatabase();
    // Discards unsaved changes: reads the row again and leaves the record clean. Answers whether
    // the row could be read; when it could not, the fields hold the defaults and the record is
    // not loaded, so nothing of the discarded change can reach the file.
    bool revert();

    // The record's kind as the user names it in an alert title: "Entry", "Category", ...
    virtual const char* recordName() const = 0;

protected:
    using Record::Record;

    virtual const RowStatements& rowStatements() const = 0;

    // The write-back alone, when dirty; fields dropped earlier are read again first, so no
    // column is ever written as NULL. A record that is not loaded is not written, and a write the
    // file refuses does not stay pending: either way the change is discarded and the row read again.
    WriteResult writeBack();
    // Reports a failed write of this record ("Could Not Save Entry") and hands the result on.
    WriteResult reported(WriteResult result, const char* action) const;

private:
    Read readHydrateRow(bool onlyDropped, std::string* failure = nullptr);
    bool hasDroppedFields() const;
    void dropFields();
    // Binds the written-back fields and the key to the write-back statement.
    void bindWriteBack(Statement& update) const;
};

// Tells the application object that `what` could not be read ("Could Not Read Entries"), when
// the last step of a read was neither a row nor its end; answers whether the read went through.
// A sum too large for 64 bits is named as such around the engine's words.
bool readThrough(const Statement& query, int stepResult, const char* what);

// The records of a one-pass list load, one per row of its statement (column 0 the key, the
// record's own columns after it), made with the class's list-row constructor and handed to `each`
// as they are read, so a caller that needs one at a time holds one at a time. A read that fails
// part way ends the rows early and is reported as `what`; answers whether every row was read.
template <class T, class Each> bool eachRecordOf(Statement& query, Database* db, const char* what, const Each& each) {
    int stepped;
    while ((stepped = query.step()) == SQLITE_ROW) {
        auto record = std::make_shared<T>(db, query);
        static_cast<Record&>(*record).takeListRow(query);
        each(std::move(record));
    }
    return readThrough(query, stepped, what);
}

// The same records as one list, with the rows read so far when a read fails part way.
template <class T> RecordList<T> recordsOf(Statement& query, Database* db, const char* what) {
    RecordList<T> list;
    eachRecordOf<T>(query, db, what, [&list](std::shared_ptr<T> record) { list.push_back(std::move(record)); });
    return list;
}

// Binds the current account to the first `count` parameters (the per-account form of a statement).
void bindCurrentAccount(Statement& statement, int count);

// Steps a statement prepared for the call once and resets it; answers the step's code.
int stepOnce(Statement& statement);

// The answer of an insert into `table`: the new row's key when the step finished the insert, else
// -1 with the engine's message. A failure is reported as "Could Not Add <what>". The row takes a
// key the journal can never bring back (journal::placeAboveRememberedKeys).
InsertResult insertedKey(Database* db, const char* table, const Statement& insert, int stepResult, const char* what);

// Tells the application object that `what` could not be written, when the result failed.
WriteResult reportFailure(WriteResult result, const std::string& what);

} // namespace brindlet
