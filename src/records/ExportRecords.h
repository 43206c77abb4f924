#pragma once

#include "CategoryFields.h"
#include "KeyValueFields.h"
#include "Record.h"
#include "TransactionFields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace brindlet {

// The user's export choices; never touches the database.
class ExportOptions final : public KeyValueFields {
public:
    ExportOptions(); // both dates now, "Transactions", "Current Account"

    double fromDate() const { return fromDate_; }
    double toDate() const { return toDate_; }
    std::string dataMode() const { return dataMode_; }
    std::string accountMode() const { return accountMode_; }
    void setFromDate(double value) { fromDate_ = value; }
    void setToDate(double value) { toDate_ = value; }
    void setDataMode(std::string value) { dataMode_ = std::move(value); }
    void setAccountMode(std::string value) { accountMode_ = std::move(value); }

    // The keys are "fromDate", "toDate" (dates), "dataMode" and "accountMode" (texts).
    void setValueForKey(const FieldValue& value, const std::string& key) override;

    // An export of transactions covers all accounts exactly when this is not "Current Account".
    bool allAccounts() const { return accountMode_ != "Current Account"; }

private:
    double fromDate_, toDate_;
    std::string dataMode_ = "Transactions";
    std::string accountMode_ = "Current Account";
};

// The budget total and spent total of the budgeted spend categories.
struct BudgetTotals {
    std::string budgetTotal = "0";
    std::string spentTotal = "0";
};

// A read-only view of one transaction row for export; carries its account, not its clearing flag.
class ExportTransaction final : public TransactionFields<Record> {
public:
    ExportTransaction(int64_t key, Database* db);
    ExportTransaction(Database* db, const Statement& listRow) : TransactionFields(db, listRow) {} // an export row

    // The transactions dated within the range (both ends), oldest first, of every account or of
    // the current one, read in one statement.
    static RecordList<ExportTransaction> loadExportTransactions(Database* db, double fromDate, double toDate,
                                                                bool allAccounts);
    // The same rows handed to `each` one at a time as the statement reads them, so an export of
    // any size holds one row at a time; answers whether every row was read. And how many there are.
    using Each = std::function<void(std::shared_ptr<ExportTransaction> row)>;
    static bool eachExportTransaction(Database* db, double fromDate, double toDate, bool allAccounts,
                                      const Each& each);
    static int64_t countExportTransactions(Database* db, double fromDate, double toDate, bool allAccounts);

    std::string accountID() const { return text(accountID_); }

    static void finalizeStatements();

private:
    std::span<const Column> columns() const override;

    Field accountID_;
};

// A read-only view of one spend category with its figures over a date range, both ends included.
class ExportBudgetTotals final : public CategoryFields<Record> {
public:
    ExportBudgetTotals(int64_t key, Database* db, double fromDate, double toDate);
    ExportBudgetTotals(Database* db, const Statement& listRow) : CategoryFields(db, listRow) {} // a list row

    // Every spend category of every account, by name, with its figures over the range, from one statement.
    static RecordList<ExportBudgetTotals> loadExportBudgetTotals(Database* db, double fromDate, double toDate);
    // The same rows handed to `each` as they are read; answers whether every row was read. And how many.
    using Each = std::function<void(std::shared_ptr<ExportBudgetTotals> row)>;
    static bool eachExportBudgetTotal(Database* db, double fromDate, double toDate, const Each& each);
    static int64_t countExportBudgetTotals(Database* db);

    std::string budgetAmount() const { return text(budgetAmount_); }
    std::string leftoverAmount() const { return text(leftoverAmount_); }

    static void finalizeStatements();

private:
    std::span<const Column> columns() const override;

    Field budgetAmount_, leftoverAmount_;
};

// Either kind of export row, as the export list holds them.
using ExportRow = std::variant<std::shared_ptr<ExportTransaction>, std::shared_ptr<ExportBudgetTotals>>;

} // namespace brindlet
