#pragma once

#include "AppEnvironment.h"
#include "ListNotices.h"
#include "Settings.h"
#include "WorkingFile.h"
#include "db/Database.h"
#include "records/Account.h"
#include "records/Category.h"
#include "records/ExportRecords.h"
#include "records/LedgerContext.h"
#include "records/SubCategory.h"
#include "records/Transaction.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace brindlet {

class FailureWatch;

// The name of the working file in the documents folder and of its seed in the resource folder.
inline constexpr const char* kDatabaseFileName = "BrindletDB.sql";

// The application object: start-up and shutdown, settings, the current account, the database and
// its upgrade, the ledger lists and their notices, budget figures, balances and the stored PIN.
//
// Writes: every operation that writes answers a WriteResult (add operations answer the new record,
// or none), and a list changes only when the file did. A failure is reported to the user once, by
// the code that ran the write, through reportWriteFailure: an alert titled with what could not be
// saved, the engine's message and "OK". Callers only decide whether to go on (an editor whose save
// failed stays open). A list read that fails is reported the same way ("Could Not Read Entries").
class AppDelegate final : public LedgerContext {
public:
    explicit AppDelegate(AppEnvironment environment, WindowHost* windowHost = nullptr);
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The one application object, as screens and records reach it.
    static AppDelegate* shared();

    // ---- life cycle
    // The start-up sequence. When the working file cannot be used it stops before any screen shows
    // and answers why; the file is then as it was.
    std::optional<FileProblem> applicationDidFinishLaunching();
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning();
    // A request to open a URL: shown to the user and otherwise left alone.
    bool applicationHandleOpenURL(const std::optional<std::string>& url);
    void setWindowHost(WindowHost* host) { windowHost_ = host; }

    // ---- failures
    // Shows an alert through the window (title `what`, message `why`, "OK") and logs it.
    void reportWriteFailure(const std::string& what, const std::string& why) override;

    // ---- database file and upgrade
    // Copies the seed into place when the working file is missing, or holds nothing of the user's
    // (empty, or left seedless by a failed first copy); answers why a copy failed.
    std::optional<FileProblem> createEditableCopyOfDatabaseIfNeeded();
    void openDatabase();
    // Opens the working file for reading only (an export): nothing is made or changed, and a
    // writer that holds the file is waited for as every connection waits. Answers the engine's code.
    int openDatabaseForReading();
    // Brings the schema up to date in one SQL transaction; fails only when that could not be committed.
    WriteResult keepDatabaseUpToDate();
    std::string workingDatabasePath() const;
    const std::string& settingsFile() const { return environment_.settingsFile; }
    Database* database() { return database_.isOpen() ? &database_ : nullptr; }

    // ---- current account and settings
    void getCurrentAccount();
    std::string getAccountName(const std::string& accountID) override;
    void showLogin();

    std::string catScopeMode() const { return catScopeMode_; }
    CategoryScope categoryScope() const override { return Settings::scopeOf(catScopeMode_); }
    std::string currentAccountID() const override { return currentAccountID_; }
    bool autoClear() const override { return autoClear_; }
    double tempCreateDate() const override { return tempCreateDate_; }
    std::string currentAccountName() const { return currentAccountName_; }
    bool showDetail() const { return showDetail_; }
    const std::optional<std::string>& googleUserID() const { return googleUserID_; }
    const std::optional<std::string>& googlePassword() const { return googlePassword_; }

    void setCatScopeMode(std::string value) { catScopeMode_ = std::move(value); }
    void setAutoClear(bool value) { autoClear_ = value; }
    void setTempCreateDate(double value) { tempCreateDate_ = value; }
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

    void setTransactionsPending(RecordList<Transaction> list) { transactionsPending_ = std::move(list); }
    void setExporttransactions(std::vector<ExportRow> list) { exporttransactions_ = std::move(list); }

    // Add operations answer the new record, appended with an insertion notice, or none (nothing
    // appended, nothing announced) when the insert did not land. Remove operations take the record
    // out of its list, with a removal notice, only when its row was deleted; a record that is not
    // in the list is left alone and answers done.
    void loadAccounts();
    std::shared_ptr<Account> addAccount();
    WriteResult removeAccount(const std::shared_ptr<Account>& account);
    WriteResult setNewDefaultAccount(const std::shared_ptr<Account>& account);

    void loadTransactions();
    void loadTransactionsPending();
    std::shared_ptr<Transaction> addTransaction(const SubCategory& spendSubCategory, const std::string& amountEntered,
                                                const std::string& payeeEntered, const std::string& memoEntered,
                                                const std::string& checkEntered);
    std::shared_ptr<Transaction> addTransactionIncome(const SubCategory& incomeSubCategory,
                                                      const std::string& amountEntered, const std::string& payeeEntered,
                                                      const std::string& memoEntered, const std::string& checkEntered);
    WriteResult removeTransaction(const std::shared_ptr<Transaction>& transaction);
    WriteResult addTransfer(const std::string& amountEntered, const std::string& memoEntered, int64_t fromAccountID,
                            int64_t toAccountID);
    WriteResult deleteAllTransactions(int64_t accountID);
    WriteResult reconcileAllTransactions();

    void loadSpendCategories();
    void loadIncomeCategories();
    void loadSpendSubCategories(const SpendCategory& spendCategory);
    void loadIncomeSubCategories(const IncomeCategory& incomeCategory);
    std::shared_ptr<SpendCategory> addSpendCategory();
    WriteResult removeSpendCategory(const std::shared_ptr<SpendCategory>& category);
    std::shared_ptr<SpendSubCategory> addSpendSubCategory(const SpendCategory& parent);
    WriteResult removeSpendSubCategory(const std::shared_ptr<SpendSubCategory>& subcategory);
    std::shared_ptr<IncomeCategory> addIncomeCategory();
    WriteResult removeIncomeCategory(const std::shared_ptr<IncomeCategory>& category);
    std::shared_ptr<IncomeSubCategory> addIncomeSubCategory(const IncomeCategory& parent);
    WriteResult removeIncomeSubCategory(const std::shared_ptr<IncomeSubCategory>& subcategory);
    // The names an entry of a side ("0" spend, "1" earn) can be filed under, by name: the
    // categories of the scope in force, and the subcategories of one of them.
    std::vector<std::string> categoryNames(const std::string& income);
    std::vector<std::string> subCategoryNames(const std::string& income, const std::string& category);
    // Where each account has its own categories: the other accounts (of the list as loaded) with
    // categories of a side, and the copy of one's categories of that side, with their budgets and
    // switches, for the current account, in one statement.
    RecordList<Account> accountsToCopyCategoriesFrom(const std::string& income);
    WriteResult copyCategories(const Account& from, const std::string& income);
    WriteResult updateSubCategoryCategories(const std::string& newCategory, const std::string& oldCategory);
    // A category editor's Save: moves the subcategories of `oldCategory` under the category's
    // (new) name, and the entries of its side (of the current account, unless categories are
    // shared), and writes the category's changes, as one unit. When any write fails none lands,
    // and the record shows its row as the file holds it, so no later write-back can bring part of
    // the change.
    WriteResult saveCategoryWithSubCategories(Category& category, const std::string& oldCategory);
    // A subcategory editor's Save: the entries filed under `oldSubcategory` of its category move to
    // its (new) name as a category's do, and its row is written, as one unit.
    WriteResult saveSubCategoryWithEntries(SubCategory& subcategory, const std::string& oldSubcategory);

    // ---- budget period, totals, balances and export rows
    BudgetTotals getBudgetTotals();
    // Replaces the current account's start date, as one unit: the old date stays when the new one cannot land.
    WriteResult resetBudget(double startDate);
    std::optional<double> getLastBudgetResetDate();
    // The date of the earliest entry of any account; none in an empty ledger.
    std::optional<double> firstEntryDate();
    double returnBalance(const std::string& accountID);
    double returnBalanceAllAccounts();
    double returnClearedBalance(const std::string& accountID);
    // The balance and the cleared balance of an account from one statement; asked again before the
    // file changed, they are not summed again.
    Transaction::Balances returnBalances(const std::string& accountID);
    // Every account's balance by key from one grouped statement (the account switcher's list).
    std::map<int64_t, double> returnBalancesByAccount();
    std::string returnLastAmount(const SubCategory& spendSubCategory);
    std::string returnLastPayee(const SubCategory& spendSubCategory);
    std::string returnLastIncomeAmount(const SubCategory& incomeSubCategory);
    std::string returnLastIncomePayee(const SubCategory& incomeSubCategory);
    void loadExportTransactions(double fromDate, double toDate, bool allAccounts);
    void loadExportBudgetTotals(double fromDate, double toDate);

    // ---- PIN
    std::string getPIN();
    WriteResult savePIN(const std::string& pin);
    WriteResult clearPIN();
    bool verifyPIN(const std::string& typed);
    // The same check off the UI thread, for the PIN screen: one check costs a tenth of a second,
    // longer than a keystroke may wait. `done` runs on the UI thread, unless `context` is gone.
    void verifyPINAsync(const std::string& typed, QObject* context, std::function<void(bool right)> done);

private:
    WriteResult writePIN(const std::string& pin);
    // The check of a typed PIN against the stored one, read already.
    bool matchesStoredPIN(const std::string& stored, const std::string& typed);
    // The seed copy, the check of the working file, the open and the upgrade.
    std::optional<FileProblem> prepareDatabase();
    // A snapshot of the file before an upgrade that changes its schema; answers why none could be kept.
    std::optional<FileProblem> snapshotBeforeUpgrade();
    // `olderKept`: whether the settings file held an older password at start-up.
    void obtainGooglePassword(bool olderKept);
    void takeOlderGooglePassword();

    template <class T, class Insert> std::shared_ptr<T> addRecord(RecordList<T>& list, const char* key, Insert insert);
    // Writes the record after `before`, in one SQL transaction: all of it lands, or none.
    WriteResult saveAsOneUnit(EditableRecord& record, const char* what, const std::function<WriteResult()>& before);
    // Moves entries to a new name: `texts` are the statement's parameters but the account, which
    // the per-account form takes last.
    WriteResult carryEntries(const char* sharedSql, const char* accountSql, std::vector<std::string> texts);
    template <class T> WriteResult removeRecord(RecordList<T>& list, const char* key, const std::shared_ptr<T>& record);

    AppEnvironment environment_;
    WindowHost* windowHost_;
    Database database_;
    // Whether this start put the seed in place: a copy of it before its upgrade would keep nothing.
    bool seededThisStart_ = false;
    ListObservers observers_;

    std::optional<std::string> googleUserID_;
    std::optional<std::string> googlePassword_;
    std::string catScopeMode_ = Settings::kPerAccountScope;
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

    struct KeptBalances {
        std::string accountID;
        std::pair<int64_t, int64_t> stamp; // changes made by this connection, commits by others
        Transaction::Balances balances;
    };
    std::optional<KeptBalances> balances_;

    // Answers of the credential store that come after this object is gone are dropped.
    std::shared_ptr<AppDelegate*> alive_;

    friend class FailureWatch;
    std::vector<FailureWatch*> watches_;
};

// A failure the application object reported: what could not be saved or read, and why.
struct ReportedFailure {
    std::string what;
    std::string why;
};

// Keeps the first failure the application object reports while the watch lives, so work that
// must not go on after a failed read (an export that would write a partial text) can stop:
//
//     FailureWatch reads(app);
//     const std::string text = builder.getFileContentsCSV();
//     if (reads.first()) return; // reported already; nothing is written
class FailureWatch {
public:
    explicit FailureWatch(AppDelegate& app);
    ~FailureWatch();
    FailureWatch(const FailureWatch&) = delete;
    FailureWatch& operator=(const FailureWatch&) = delete;

    const std::optional<ReportedFailure>& first() const { return first_; }

private:
    friend class AppDelegate;
    AppDelegate& app_;
    std::optional<ReportedFailure> first_;
};

} // namespace brindlet
