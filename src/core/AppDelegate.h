#pragma once

#include "AppEnvironment.h"
#include "JournalWords.h"
#include "ListNotices.h"
#include "Settings.h"
#include "WorkingFile.h"
#include "db/Database.h"
#include "journal/Journal.h"
#include "backup/Snapshot.h"
#include "records/Account.h"
#include "records/BankStatement.h"
#include "records/Category.h"
#include "records/ExportRecords.h"
#include "records/LedgerContext.h"
#include "records/SubCategory.h"
#include "records/Transaction.h"
#include "schedule/Projection.h"
#include "schedule/ScheduleStore.h"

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

// The payee of the entry that adjusts an account to a statement, before the statement's date; like
// the transfers' "To ", it stays English in the file.
inline constexpr const char* kStatementPayee = "Statement ";
// A statement's date as the screens and the actions name it: the locale's medium date.
std::string statementDateText(double date);
// Whole cents as the user's currency: the statements' figures.
std::string centsText(int64_t cents);

// A value a sync settled here and on another device, waiting for the user to look at it: one row
// of tblSyncConflicts.
struct SyncConflict {
    int64_t id = 0;
    std::string table;
    int64_t rowKey = 0;
    std::string kind, column, kept, lost;

    // Names compare without regard to case, as the engine's do.
    bool isTable(std::string_view name) const;
    bool isColumn(std::string_view name) const;
    bool isEntry() const { return isTable("tblTransactions"); }
};

// The application object: start-up and shutdown, settings, the current account, the database and
// its upgrade, the ledger lists and their notices, budget figures, balances and the stored PIN.
//
// Writes: every operation that writes answers a WriteResult (add operations answer the new record,
// or none), and a list changes only when the file did. A failure is reported to the user once, by
// the code that ran the write, through reportWriteFailure: an alert titled with what could not be
// saved, the engine's message and "OK". Callers only decide whether to go on (an editor whose save
// failed stays open). A list read that fails is reported the same way ("Could Not Read Entries").
//
// The journal: each operation a user makes is one action of the journal, named in the user's words
// ("Delete entry Groceries −$12.50"), in the same transaction as its rows; an operation run inside
// another one's action is part of it. The edit of a record just added by "+" folds into its
// addition, so "+", a name and Save are one action, and "+" then Cancel none. undo(), redo() and
// restore() replay; when they did, every list is loaded again and the window shows the file anew.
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
    // Why this system's SQLite cannot record actions, in the user's words; none when it can.
    static std::optional<std::string> journalProblem(const journal::EngineSupport& support);

    // ---- failures
    // Shows an alert through the window (title `what`, message `why`, "OK") and logs it.
    void reportWriteFailure(const std::string& what, const std::string& why) override;

    // ---- database file and upgrade
    // Copies the seed into place when the working file is missing, or holds nothing of the user's
    // (empty, or left seedless by a failed first copy); answers why a copy failed.
    std::optional<FileProblem> createEditableCopyOfDatabaseIfNeeded();
    void openDatabase();
    // Opens the working file for reading only (an export, the balances): nothing is made or changed,
    // and a writer that holds the file is waited for as every connection waits. Answers the engine's code.
    int openDatabaseForReading();
    // Brings the schema up to date in one SQL transaction, through the window host (which may run
    // it off the UI thread with a progress window); fails only when that could not be committed,
    // or when the user stopped it.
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
    // Deletes the account with its data; when it was the current account, the first account left
    // becomes the default in the same action (the caller settles the current account again).
    WriteResult removeAccount(const std::shared_ptr<Account>& account);
    WriteResult setNewDefaultAccount(const std::shared_ptr<Account>& account);
    // The account editor's Save: the new name, written at once. A failure leaves the record as stored.
    WriteResult renameAccount(Account& account, const std::string& name);

    void loadTransactions();
    void loadTransactionsPending();
    std::shared_ptr<Transaction> addTransaction(const SubCategory& spendSubCategory, const std::string& amountEntered,
                                                const std::string& payeeEntered, const std::string& memoEntered,
                                                const std::string& checkEntered);
    std::shared_ptr<Transaction> addTransactionIncome(const SubCategory& incomeSubCategory,
                                                      const std::string& amountEntered, const std::string& payeeEntered,
                                                      const std::string& memoEntered, const std::string& checkEntered);
    WriteResult removeTransaction(const std::shared_ptr<Transaction>& transaction);
    // Writes the entry's changed fields (the detail screen's Done). A failure leaves the record as stored.
    WriteResult saveTransaction(Transaction& transaction);
    // Marks one entry cleared or pending (a tap in reconcile mode). A failure leaves the record as stored.
    WriteResult reconcileTransaction(Transaction& transaction, bool cleared);
    // `spendingKey`, when given, gets the key of the row that leaves the source account.
    WriteResult addTransfer(const std::string& amountEntered, const std::string& memoEntered, int64_t fromAccountID,
                            int64_t toAccountID, int64_t* spendingKey = nullptr);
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
    // shared), and writes the category's changes and then whatever `besides` writes with them
    // (the spend editor's rollover), as one unit. When any write fails none lands, and the record
    // shows its row as the file holds it, so no later write-back can bring part of the change.
    WriteResult saveCategoryWithSubCategories(Category& category, const std::string& oldCategory,
                                              const std::function<WriteResult()>& besides = {});
    // A subcategory editor's Save: its new name, and the entries filed under its old one in its
    // category move to it as a category's do, as one unit. A failure keeps the name for another try.
    WriteResult renameSubCategory(SubCategory& subcategory, const std::string& name);

    // ---- statements of the current account
    std::optional<BankStatement> lastStatement();
    std::optional<BankStatement> statementOfEntry(const Transaction& transaction);
    // The keys of the entries of `transactions` that a statement holds.
    std::set<int64_t> reconciledEntries();
    int64_t clearedCents();
    // Reconciles the current account against a statement of `date` ending at `balanceCents`, as one
    // action: when the cleared balance differs, first one cleared entry for the difference
    // (category "Account", subcategory "Adjustment", payee naming the statement); then the
    // statement is stored and every cleared entry no statement holds yet is reconciled with it.
    // The entry lists are loaded again.
    WriteResult finishStatement(double date, int64_t balanceCents);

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
    // Every account's balance by key and their total from one grouped statement: the account
    // switcher's list and footer.
    Transaction::AccountBalances returnBalancesByAccount();
    std::string returnLastAmount(const SubCategory& spendSubCategory);
    std::string returnLastPayee(const SubCategory& spendSubCategory);
    std::string returnLastIncomeAmount(const SubCategory& incomeSubCategory);
    std::string returnLastIncomePayee(const SubCategory& incomeSubCategory);
    void loadExportTransactions(double fromDate, double toDate, bool allAccounts);
    void loadExportBudgetTotals(double fromDate, double toDate);

    // ---- undo, redo and Recently Deleted
    // What undo() and redo() would take back or replay now.
    std::optional<journal::Entry> nextUndo();
    std::optional<journal::Entry> nextRedo();
    // Each replays in one transaction. Done: the lists are loaded again and the window is told.
    // Refused: nothing changed, and the user is shown the action and what changed since. Failed:
    // the engine's reason is reported as a failed write.
    journal::Replay undo();
    journal::Replay redo();
    // Another device's changes arrived in the file: every list is read again, and conflicts the
    // sync settled (`conflicts` rows of tblSyncConflicts) are told in an alert.
    void ledgerChangedElsewhere(int conflicts);
    // What syncs settled that the user has not looked at yet, oldest first.
    std::vector<SyncConflict> unreviewedConflicts();
    // Whether the other value can be taken: a field of an entry another device changed too.
    static bool canUseOtherValue(const SyncConflict& conflict);
    // The user keeps the value the entry has: the conflict is looked at.
    WriteResult keepConflict(const SyncConflict& conflict);
    // Writes the other value through the entry's save (one action, undone and synced as any
    // edit), then the conflict is looked at.
    WriteResult useOtherValue(const SyncConflict& conflict);
    // What was deleted in the last 30 days and is still gone, newest first.
    std::vector<journal::DeletedItem> recentlyDeleted();
    // Brings the item back as an action of its own; a refusal is shown as undo's is.
    journal::Replay restore(const journal::DeletedItem& item);
    // Writes made outside the lists (an import) as one action named by `name()`, offered back in
    // the Undo bar. A write that answers failed rolls it all back (one the engine refused reports
    // itself); a failed begin or commit is reported as `what`. Done: every list is loaded again and
    // the window shows the file anew.
    WriteResult runAction(const std::string& what, const std::function<WriteResult()>& write,
                          const std::function<std::string()>& name);

    // ---- scheduled entries
    // The catch-up, at start and when the day changes: every automatic occurrence due up to today
    // (the system's local date) is entered, oldest first, as one action ("Enter 3 scheduled
    // entries"); the lists are loaded again when any was. Answers how many were entered; a
    // failure is reported and enters none.
    schedule::EnterResult enterDueSchedules();
    // The lists as the file holds them, and every screen told (after a catch-up, or a new day).
    void reloadLedger();
    // Every schedule with its state, in key order.
    std::vector<schedule::Schedule> schedules();
    // A new schedule; made from an entry (its day and key), that entry counts as its occurrence.
    // The schedules' tables are not part of any action: undo never brings an occurrence back as due.
    InsertResult addSchedule(const schedule::Schedule& schedule, std::optional<schedule::MadeFrom> madeFrom = {});
    // The reminders due up to today and not answered, oldest first: the history's Due section.
    struct DueReminder {
        schedule::Schedule schedule;
        schedule::Day day;
    };
    std::vector<DueReminder> dueReminders();
    // Enter enters the occurrence as an action of its own and answers its entry's key (a
    // transfer's spending row); Skip only marks it handled.
    InsertResult enterReminder(int64_t scheduleKey, schedule::Day day);
    WriteResult skipReminder(int64_t scheduleKey, schedule::Day day);
    // The Scheduled screen's operations, each written at once and reported when it fails.
    WriteResult skipNextOccurrence(int64_t scheduleKey);
    WriteResult setSchedulePaused(int64_t scheduleKey, bool paused);
    InsertResult saveScheduleEdit(const schedule::Schedule& changed);
    WriteResult deleteSchedule(int64_t scheduleKey);
    // The current account's occurrences of `schedules` up to `horizon` and the balance they leave
    // (cents); the occurrences point into `schedules`.
    schedule::Projection projection(const std::vector<schedule::Schedule>& schedules, schedule::Day horizon);
    // The scheduled spending left in the current budget period, by category name, in cents.
    std::map<std::string, int64_t> scheduledSpendLeft();
    // What an action names an occurrence by: "Groceries −$12.50", or a transfer's "$40.00 to Savings".
    std::string scheduleWords(const schedule::Schedule& schedule);

    // ---- PIN
    std::string getPIN();
    WriteResult savePIN(const std::string& pin);
    WriteResult clearPIN();
    bool verifyPIN(const std::string& typed);
    // The same check off the UI thread, for the PIN screen: one check costs a tenth of a second,
    // longer than a keystroke may wait. `done` runs on the UI thread, unless `context` is gone.
    void verifyPINAsync(const std::string& typed, QObject* context, std::function<void(bool right)> done);

private:
    int64_t currentAccountKey() const;
    // A snapshot of the file before an operation that removes many rows; the user is told when none was kept.
    void snapshotBeforeRemoving(backup::Reason reason);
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

    template <class T, class Insert, class Name>
    std::shared_ptr<T> addRecord(RecordList<T>& list, const char* key, const char* what, Insert insert, Name name);
    // `after` runs in the same action once the row is deleted.
    template <class T, class Name>
    WriteResult removeRecord(RecordList<T>& list, const char* key, const std::shared_ptr<T>& record, Name name,
                             const std::function<WriteResult()>& after = {});

    // How an action is offered back: the Undo bar after what removes or clears data.
    enum class Offer { Quietly, Undo };
    // Runs `write` as one action named by `name()`, asked once the writes are done (so it can count
    // what they changed), or as part of the action under way. When `edited` is the record the newest
    // action added, the action folds into that one. A failed write was reported by the write; a
    // failed begin or commit is reported as `what`. Nothing is kept of a failed action.
    // `stored`, when given, gets the key of the action stored (0 when none was).
    WriteResult journaled(const std::string& what, Offer offer, const Record* edited,
                          const std::function<WriteResult()>& write, const std::function<std::string()>& name,
                          int64_t* stored = nullptr);
    // Writes back a record's changes as an action named by `name()`, the record as stored after a failure.
    WriteResult savedRecord(const std::string& what, EditableRecord& record, const std::function<WriteResult()>& write,
                            const std::function<std::string()>& name);
    // After a replay: a failure reported, a refusal shown (naming `name`, or the action), and on
    // Done every list loaded again.
    journal::Replay replayed(journal::Replay replay, ReplayKind kind, std::optional<std::string> name = std::nullopt);
    void reloadLists();
    // Writes one occurrence's entry with the entry screens' own inserts, dated as given, in the
    // schedule's account; answers the entry's key.
    InsertResult writeScheduledEntry(const schedule::Schedule& schedule, double dateValue);
    // Whether the newest action added this record, and nothing followed: its edit folds into that.
    bool justAdded(const Record& record) const { return added_.lock().get() == &record; }
    // The last write-back at shutdown: each changed record of the list as an action of its own.
    template <class T> void writeBackAll(const RecordList<T>& list);
    // Moves entries to a new name: `texts` are the statement's parameters but the account, which
    // the per-account form takes last.
    WriteResult carryEntries(const char* sharedSql, const char* accountSql, std::vector<std::string> texts);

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
    // Whether the last upgrade was stopped by the user (it then rolled back whole).
    bool upgradeStopped_ = false;

    // The record the newest action added, while no other action followed, and that action's key.
    std::weak_ptr<Record> added_;
    int64_t addedAction_ = 0;
    bool actionUnderWay_ = false;
    bool terminating_ = false;
    // The parents of the subcategory lists, so a replay loads them again.
    std::string spendSubCategoryParent_, incomeSubCategoryParent_;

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
