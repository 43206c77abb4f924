#pragma once

#include "CategoryFields.h"

#include <string>

namespace brindlet {

// An editable row filed under a category name, whose statements differ between its spend and earn
// forms: a category or a subcategory. It reads and writes itself through the form it was made with.
class FiledRecord : public CategoryFields<EditableRecord> {
public:
    void setCategory(std::string value) { assign(category_, std::move(value)); }
    // The side of the entries filed under it, as their income flag: "0" spend, "1" earn.
    const char* income() const { return sql_.income; }

    // The statements of one form.
    struct Sql {
        const char* readShared; // one by key, with every account's figures
        const char* readScoped; // one by key, with the current account's
        const char* listShared; // all of the scope (of a subcategory's parent), with figures
        const char* listScoped;
        const char* insert; // a new row; its one parameter is the account or the parent's name
        RowStatements row;
        const char* income; // "0" for the spend form, "1" for the earn form
    };

protected:
    FiledRecord(int64_t key, Database* db, const Sql& sql) : CategoryFields(key, db), sql_(sql) {}
    FiledRecord(Database* db, const Statement& listRow, const Sql& sql) : CategoryFields(db, listRow), sql_(sql) {}
    explicit FiledRecord(const Sql& sql) : sql_(sql) {}

    // The creation read of the category scope in force; called by the class that knows the columns.
    void readByKey();
    // The list statement of the scope in force: its per-account form takes the current account as
    // its first `accountParameters`; `last`, when given, is bound after them.
    static Statement listQuery(Database* db, const Sql& sql, int accountParameters, const std::string* last = nullptr);
    // A new row of `table` with `parameter` bound; a failure is reported as "Could Not Add <what>".
    static InsertResult insert(Database* db, const char* table, const Sql& sql, const std::string& parameter,
                               const char* what);

private:
    const RowStatements& rowStatements() const override { return sql_.row; }

    const Sql& sql_;
};

} // namespace brindlet
