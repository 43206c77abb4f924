#pragma once

#include "KeyValueFields.h"
#include "Record.h"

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
class ExportTransaction final : public Record {
public:
    ExportTransaction(int64_t key, Database* db);
    ExportTransaction(Database* db, const Statement& listRow); // from a row of the export load

    // The transactions dated within the range (both ends), oldest first, of every account or of
    // the current one, read in one statement.
    static RecordList<ExportTransaction> loadExportTransactions(Database* db, double fromDate, double toDate,
                                                                bool allAccounts);

    std::string category() const { return text(category_); }
    std::string subcategory() const { return text(subcategory_); }
    std::string amount() const { return text(amount_); }
    std::optional<double> createdate() const { return createdate_; }
    std::string income() const { return text(income_); }
    std::string payee() const { return text(payee_); }
    std::string memo() const { return text(memo_); }
    std::string checknum() const { return text(checknum_); }
    std::string accountID() const { return text(accountID_); }

    void setCategory(std::string value) { assign(category_, std::move(value)); }
    void setSubcategory(std::string value) { assign(subcategory_, std::move(value)); }
    void setAmount(std::string value) { assign(amount_, std::move(value)); }
    void setCreatedate(double value) { assign(createdate_, value); }
    void setIncome(std::string value) { assign(income_, std::move(value)); }
    void setPayee(std::string value) { assign(payee_, std::move(value)); }
    void setMemo(std::string value) { assign(memo_, std::move(value)); }
    void setChecknum(std::string value) { assign(checknum_, std::move(value)); }
    void setAccountID(std::string value) { assign(accountID_, std::move(value)); }

    static void finalizeStatements();

private:
    void takeRow(const Statement& row, int first);

    Field category_, subcategory_, amount_, income_, payee_, memo_, checknum_, accountID_;
    std::optional<double> createdate_;
};

// A read-only view of one spend category with its figures over a date range, both ends included.
class ExportBudgetTotals final : public Record {
public:
    ExportBudgetTotals(int64_t key, Database* db, double fromDate, double toDate);
    ExportBudgetTotals(Database* db, const Statement& listRow); // from a row of the list load

    // Every spend category of every account, by name, with its figures over the range, from one statement.
    static RecordList<ExportBudgetTotals> loadExportBudgetTotals(Database* db, double fromDate, double toDate);

    std::string category() const { return text(category_); }
    std::string budgetAmount() const { return text(budgetAmount_); }
    std::string spentAmount() const { return text(spentAmount_); }
    std::string leftoverAmount() const { return text(leftoverAmount_); }

    void setCategory(std::string value) { assign(category_, std::move(value)); }
    void setBudgetAmount(std::string value) { assign(budgetAmount_, std::move(value)); }
    void setSpentAmount(std::string value) { assign(spentAmount_, std::move(value)); }
    void setLeftoverAmount(std::string value) { assign(leftoverAmount_, std::move(value)); }

    static void finalizeStatements();

private:
    void takeFigureRow(const Statement& row, int first);

    Field category_, budgetAmount_, spentAmount_, leftoverAmount_;
};

// Either kind of export row, as the export list holds them.
using ExportRow = std::variant<std::shared_ptr<ExportTransaction>, std::shared_ptr<ExportBudgetTotals>>;

} // namespace brindlet
