#pragma once

#include "AppEnvironment.h"
#include "ListNotices.h"
#include "db/Database.h"
#include "records/Account.h"
#include "records/Category.h"
#include "records/ExportRecords.h"
#include "records/LedgerContext.h"
#include "records/SubCategory.h"
#include "records/Transaction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace brindlet {

// Keys of the per-application settings store.
inline constexpr const char* kshowDetail = "showDetails";
inline constexpr const char* kautoClear = "autoClear";
inline constexpr const char* kcatScope = "catScope";
inline constexpr const char* kGoogleUserIDKey = "googleUserIDKey";
inline constexpr const char* kGooglePasswordKey = "googlePasswordKey";

// The name of the working file in the documents folder and of its seed in the resource folder.
inline constexpr const char* kDatabaseFileName = "BrindletDB.sql";

// The application object: start-up and shutdown, settings, the current account, the database and
// its upgrade, the ledger lists and their notices, budget figures, balances and the stored PIN.
class AppDelegate final : public LedgerContext {
public:
    explicit AppDelegate(AppEnvironment environment, WindowHost* windowHost = nullptr);
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The one application object, as screens and records reach it.
    static AppDelegate* shared();

    // ---- life cycle
    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning();
    // A request to open a URL: shown to the user and otherwise left alone.
    bool applicationHandleOpenURL(const std::optional<std::string>& url);
    void setWindowHost(WindowHost* host) { windowHost_ = host; }

    // ---- database file and upgrade
    void createEditableCopyOfDatabaseIfNeeded();
    void openDatabase();
    void keepDatabaseUpToDate();
    std::string workingDatabasePath() const;
    Database* database() { return database_.isOpen() ? &database_ : nullptr; }

    // ---- current account and settings
    void getCurrentAccount();
    std::string getAccountName(const std::string& accountID) override;
    void showLogin();

    std::string catScopeMode() const override { return catScopeMode_; }
    std::string currentAccountID() const override { return currentAccountID_; }
    bool autoClear() const override { return autoClear_; }
    double tempCreateDate() const override { return tempCreateDate_; }
    std::string currentAccountName() const { return currentAccountName_; }
    bool showDetail() const { return showDetail_; }
    const std::optional<std::string>& googleUserID() const { return googleUserID_; }
    const std::optional<std::string>& googlePassword() const { return googlePassword_; }

    void setCatScopeMode(std::string value) { catScopeMode_ = std::move(value); }
    void setAutoClear(bool value) { autoClear_ = value; }
    void setShowDetail(bool value) { showDetail_ = value; }
    void setTempCreateDate(double value) { tempCreateDate_ = value; }
    void setCurrentAccountName(std::string value) { currentAccountName_ = std::move(value); }
    void setCurrentAccountID(std::string value) { currentAccountID_ = std::move(value); }
    void setGoogleUserID(std::optional<std::string> value) { googleUserID_ = std::move(value); }
    void setGooglePassword(std::optional<std::string> value) { googlePassword_ = std::move(value); }

    // ---- ledger lists
    ListObservers& listObservers() { return observers_; }

    const RecordList<Account>& accounts() const { return accounts_; }
    const RecordList<Transaction>& transactions() const { return transactions_; }
    const RecordList<Transaction>& transactionsPending() const { return transactionsPending_; }
    const std::vector<ExportRow>& exporttransactions() const { return exporttransactions_; }
    const RecordList<SpendCategory>& spendcategories() const { return spendcategories_; }
    const RecordList<SpendSubCategory>& spendsubcategories() const { return spendsubcategories_; }
    const RecordList<IncomeCategory>& incomecategories() const { return incomecategories_; }
    const RecordList<IncomeSubCategory>& incomesubcategories() const { return incomesubcategories_; }

    void setAccounts(RecordList<Account> list) { accounts_ = std::move(list); }
    void setTransactions(RecordList<Transaction> list) { transactions_ = std::move(list); }
    void setTransactionsPending(RecordList<Transaction> list) { transactionsPending_ = std::move(list); }
    void setExporttransactions(std::vector<ExportRow> list) { exporttransactions_ = std::move(list); }
    void setSpendcategories(RecordList<SpendCategory> list) { spendcategories_ = std::move(list); }
    void setSpendsubcategories(RecordList<SpendSubCategory> list) { spendsubcategories_ = std::move(list); }
    void setIncomecategories(RecordList<IncomeCategory> list) { incomecategories_ = std::move(list); }
    void setIncomesubcategories(RecordList<IncomeSubCategory> list) { incomesubcategories_ = std::move(list); }

    void loadAccounts();
    void addAccount();
    void removeAccount(const std::shared_ptr<Account>& account);
    void setNewDefaultAccount(const std::shared_ptr<Account>& account);

    void loadTransactions();
    void loadTransactionsPending();
    void addTransaction(const SubCategory& spendSubCategory, const std::string& amountEntered,
                        const std::string& payeeEntered, const std::string& memoEntered,
                        const std::string& checkEntered);
    void addTransactionIncome(const SubCategory& incomeSubCategory, const std::string& amountEntered,
                              const std::string& payeeEntered, const std::string& memoEntered,
                              const std::string& checkEntered);
    void removeTransaction(const std::shared_ptr<Transaction>& transaction);
    void addTransfer(const std::string& amountEntered, const std::string& memoEntered, int32_t fromAccountID,
                     int32_t toAccountID);
    void deleteAllTransactions(int32_t accountID);
    void reconcileAllTransactions();

    void loadSpendCategories();
    void loadIncomeCategories();
    void loadSpendSubCategories(const SpendCategory& spendCategory);
    void loadIncomeSubCategories(const IncomeCategory& incomeCategory);
    void addSpendCategory();
    void removeSpendCategory(const std::shared_ptr<SpendCategory>& category);
    void addSpendSubCategory(const SpendCategory& parent);
    void removeSpendSubCategory(const std::shared_ptr<SpendSubCategory>& subcategory);
    void addIncomeCategory();
    void removeIncomeCategory(const std::shared_ptr<IncomeCategory>& category);
    void addIncomeSubCategory(const IncomeCategory& parent);
    void removeIncomeSubCategory(const std::shared_ptr<IncomeSubCategory>& subcategory);
    void updateSubCategoryCategories(const std::string& newCategory, const std::string& oldCategory);

    // ---- budget period, totals, balances and export rows
    BudgetTotals getBudgetTotals();
    void resetBudget(double startDate);
    std::optional<double> getLastBudgetResetDate();
    double returnBalance(const std::string& accountID);
    double returnBalanceAllAccounts();
    double returnClearedBalance(const std::string& accountID);
    std::string returnLastAmount(const SubCategory& spendSubCategory);
    std::string returnLastPayee(const SubCategory& spendSubCategory);
    std::string returnLastIncomeAmount(const SubCategory& incomeSubCategory);
    std::string returnLastIncomePayee(const SubCategory& incomeSubCategory);
    void loadExportTransactions(double fromDate, double toDate, bool allAccounts);
    void loadExportBudgetTotals(double fromDate, double toDate);

    // ---- PIN
    std::string getPIN();
    void savePIN(const std::string& pin);
    void clearPIN();
    bool verifyPIN(const std::string& typed);
    // The same check off the UI thread, for the PIN screen: one check costs a tenth of a second,
    // longer than a keystroke may wait. `done` runs on the UI thread, unless `context` is gone.
    void verifyPINAsync(const std::string& typed, QObject* context, std::function<void(bool right)> done);

private:
    void obtainGooglePassword();
    void takeOlderGooglePassword();

    template <class T, class Insert> void addRecord(RecordList<T>& list, const char* key, Insert insert);
    template <class T> void removeRecord(RecordList<T>& list, const char* key, const std::shared_ptr<T>& record);
    template <class T> RecordList<T> loadRecords(const char* sql, const std::string* parameter);

    AppEnvironment environment_;
    WindowHost* windowHost_;
    Database database_;
    ListObservers observers_;

    std::optional<std::string> googleUserID_;
    std::optional<std::string> googlePassword_;
    std::string catScopeMode_ = "1";
    bool autoClear_ = true;
    bool showDetail_ = true;
    std::string currentAccountName_;
    std::string currentAccountID_;
    double tempCreateDate_;

    RecordList<Account> accounts_;
    RecordList<Transaction> transactions_;
    RecordList<Transaction> transactionsPending_;
    std::vector<ExportRow> exporttransactions_;
    RecordList<SpendCategory> spendcategories_;
    RecordList<SpendSubCategory> spendsubcategories_;
    RecordList<IncomeCategory> incomecategories_;
    RecordList<IncomeSubCategory> incomesubcategories_;

    // Answers of the credential store that come after this object is gone are dropped.
    std::shared_ptr<AppDelegate*> alive_;
};

} // namespace brindlet
