#pragma once

#include "KeyValueFields.h"
#include "Record.h"
#include "TransactionFields.h"

#include <map>
#include <optional>
#include <string>

namespace brindlet {

class SubCategory;

// One row of tblTransactions: a spending, an earning or one half of a transfer.
class Transaction final : public TransactionFields<EditableRecord>, public KeyValueFields {
public:
    Transaction(int64_t key, Database* db); // initWithPrimaryKey:database:
    Transaction(Database* db, const Statement& listRow) : TransactionFields(db, listRow) {} // a history row

    // The newest 500 transactions of an account (only its pending ones), newest first, read in one statement.
    static RecordList<Transaction> loadTransactions(Database* db, const std::string& accountID, bool pendingOnly);

    // Saves the changed fields and keeps them. A failure is reported and the record shows the file again.
    WriteResult updateTransactionValues() { return writeBack(); }
    const char* recordName() const override { return "Entry"; }

    std::string reconcile() const { return text(reconcile_); }

    void setCategory(std::string value) { assign(category_, std::move(value)); }
    void setCreatedate(double value) { assign(createdate_, value); }
    void setSubcategory(std::string value) { assign(subcategory_, std::move(value)); }
    void setAmount(std::string value) { assign(amount_, std::move(value)); }
    void setPayee(std::string value) { assign(payee_, std::move(value)); }
    void setMemo(std::string value) { assign(memo_, std::move(value)); }
    void setChecknum(std::string value) { assign(checknum_, std::move(value)); }
    void setReconcile(std::string value) { assign(reconcile_, std::move(value)); }

    // The keys are the names of the written-back fields: "category", "createdate" (a date) and so on.
    void setValueForKey(const FieldValue& value, const std::string& key) override { setColumnValue(value, key); }

    // The inserts answer the new key, or -1 with the reason (already reported as "Could Not Add Entry").
    static InsertResult insertNewTransactionIntoDatabase(Database* db, const SubCategory& spendSubCategory,
                                                         const std::string& amountEntered,
                                                         const std::string& payeeEntered,
                                                         const std::string& memoEntered,
                                                         const std::string& checkEntered);
    static InsertResult insertNewTransactionIncomeIntoDatabase(Database* db, const SubCategory& incomeSubCategory,
                                                               const std::string& amountEntered,
                                                               const std::string& payeeEntered,
                                                               const std::string& memoEntered,
                                                               const std::string& checkEntered);
    // Writes both rows of a transfer as one unit: either both land or neither ("Could Not Save Transfer").
    static WriteResult insertNewTransferIntoDatabase(Database* db, const std::string& amountEntered,
                                                     const std::string& payeeEntered, const std::string& memoEntered,
                                                     const std::string& checkEntered, int64_t fromAccountID,
                                                     int64_t toAccountID);

    // Balances are earnings less spendings, summed in whole cents and handed on as doubles of the
    // currency's units (rounded to the cent). Each runs one statement over the rows it sums.
    struct Balances {
        double balance = 0.0;
        double cleared = 0.0; // of the cleared rows only
    };
    static Balances getBalances(Database* db, const std::string& accountID);
    static double getBalance(Database* db, const std::string& accountID);
    static double getBalanceAllAccounts(Database* db);
    static double getClearedBalance(Database* db, const std::string& accountID);
    // Every account's balance and cleared balance by account key, and their totals, from one
    // grouped statement; an account without rows is absent.
    struct AccountBalances {
        std::map<int64_t, Balances> byAccount;
        Balances total; // of every row, whichever account it names
    };
    static AccountBalances getBalancesByAccount(Database* db);

    static std::string getLastAmount(Database* db, const SubCategory& spendSubCategory);
    static std::string getLastPayee(Database* db, const SubCategory& spendSubCategory);
    static std::string getLastIncomeAmount(Database* db, const SubCategory& incomeSubCategory);
    static std::string getLastIncomePayee(Database* db, const SubCategory& incomeSubCategory);

    static void finalizeStatements();

private:
    std::span<const Column> columns() const override;
    const RowStatements& rowStatements() const override;

    Field reconcile_;
};

} // namespace brindlet
