#pragma once

#include "Record.h"

#include <string>

namespace brindlet {

// One row of tblAccounts.
class Account final : public EditableRecord {
public:
    Account(int64_t key, Database* db);                                              // initWithPrimaryKey:database:
    Account(Database* db, const Statement& listRow) : EditableRecord(db, listRow) {} // a row of loadAccounts
    // Every account, in SQLite's binary order of the name, read in one statement.
    static RecordList<Account> loadAccounts(Database* db);
    const char* recordName() const override { return "Account"; }

    std::string name() const { return text(name_); }
    std::string setdefault() const { return text(setdefault_); }
    void setName(std::string value) { assign(name_, std::move(value)); }

    // Deletes the account with its transactions, reset date and categories, as one unit.
    WriteResult deleteFromDatabase() override;
    // Makes this the only default account, as one unit ("Could Not Change Default Account").
    WriteResult setNewDefaultAccount();

    static InsertResult insertNewAccountIntoDatabase(Database* db);
    static void finalizeStatements();

private:
    std::span<const Column> columns() const override;
    const RowStatements& rowStatements() const override;

    Field name_, setdefault_;
};

} // namespace brindlet
