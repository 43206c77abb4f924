/*
 * Runs ledger writes as journaled actions, replays them backwards or forwards, and settles the
 * conflicts that syncing left behind. A write passes through journaled, which opens an action,
 * runs the write, names it and commits it; a journaled call made from inside that write joins the
 * action already open. Replays are carried out by the journal functions, and their outcome goes
 * through replayed, which reports a failure, explains a refusal or reads the lists again. The pair
 * added_ and addedAction_ remembers the record added last, so that its first save can be folded
 * into the action that added it.
 */
#include "AppDelegate.h"

#include "JournalWords.h"
#include "UserText.h"

#include <QString>

namespace brindlet {
namespace {

constexpr const char* kUnreviewedConflictsSql =
    "SELECT ID, tableName, rowKey, kind, columnName, kept, lost FROM tblSyncConflicts WHERE reviewed = 0 ORDER BY ID";
constexpr const char* kReviewedConflictSql = "UPDATE tblSyncConflicts SET reviewed = 1 WHERE ID = ?";

// Compares without regard to case through QString, so letters outside ASCII are folded too. The
// sizes are passed because a string_view need not end in a null character.
bool sameName(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

// The entry's field a column of tblTransactions is saved under; none for the columns an edit
// does not write (its account, its statement).
std::optional<std::string> entryFieldKey(const SyncConflict& conflict) {
    // Pairs a column name with the key setValueForKey takes; they differ for date, which is saved
    // as createdate. For a column absent here canUseOtherValue answers false, so its other value
    // cannot be put back.
    static const std::vector<std::pair<const char*, const char*>> fields = {
        {"category", "category"}, {"subcategory", "subcategory"}, {"amount", "amount"}, {"date", "createdate"},
        {"PAYEE", "payee"},       {"MEMO", "memo"},               {"checknum", "checknum"}, {"reconcile", "reconcile"}};
    for (const auto& [name, key] : fields)
        if (conflict.isColumn(name)) return key;
    return std::nullopt;
}

constexpr int kRecentlyDeletedShown = 500;

// Set while an action's writes run, so the operations they call join it.
class UnderWay {
public:
    explicit UnderWay(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag also when a write throws. It sets false instead of restoring an earlier
    // value, which holds because journaled returns before making a second UnderWay while the flag
    // is set.
    ~UnderWay() { flag_ = false; }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;

private:
    bool& flag_;
};

} // namespace

std::optional<std::string> AppDelegate::journalProblem(const journal::EngineSupport& support) {
    if (support.complete()) return std::nullopt;
    return userText(QT_TRANSLATE_NOOP("Brindlet", "This system's SQLite library was built without %1, so Brindlet "
                                                  "cannot keep a journal of changes: nothing can be undone or "
                                                  "restored. Everything else works as before."),
                    {support.session ? "ENABLE_PREUPDATE_HOOK" : "ENABLE_SESSION"});
}

WriteResult AppDelegate::journaled(const std::string& what, Offer offer, const Record* edited,
                                   const std::function<WriteResult()>& write, const std::function<std::string()>& name,
                                   int64_t* stored) {
    // An action is already open, so the write joins it: name, offer and stored go unused, and a
    // rollback of the outer action takes this write back too.
    if (actionUnderWay_) return write();
    if (!database_.isOpen()) return reportFailure(WriteResult::failed(kNoDatabaseMessage), what);
    journal::Action action(database_);
    // Without an active action the write is not run at all, so it cannot land without a journal
    // entry.
    if (!action.isActive()) return reportFailure(action.began(), what);
    WriteResult written = [&] {
        UnderWay underWay(actionUnderWay_);
        return write();
    }();
    if (!written) return written; // reported by the write that failed; the action rolls back
    // Asked for after the write and before the commit, so a name can use the count of changed
    // rows, and added_ still stands for names that depend on justAdded.
    const std::string named = name();
    const std::shared_ptr<Record> added = added_.lock();
    const bool folds = edited && added.get() == edited;
    // A 0 commits an action of its own. If adding a record gave action 12, saving that same record
    // next commits into 12, so the addition and its first save stay one action.
    written = action.commitInto(folds ? addedAction_ : 0, named, currentDateValue());
    if (!written) return reportFailure(std::move(written), what);
    // A commit uses up the chance to fold: a later save of the same record gets an action of its
    // own.
    added_.reset();
    addedAction_ = 0;
    if (stored) *stored = action.key();
    if (windowHost_ && !terminating_ && action.key()) windowHost_->actionRecorded(named, offer == Offer::Undo);
    return written;
}

WriteResult AppDelegate::savedRecord(const std::string& what, EditableRecord& record,
                                     const std::function<WriteResult()>& write,
                                     const std::function<std::string()>& name) {
    // A record still dirty after a failure keeps its values for another try, so only a clean one
    // is read back below.
    WriteResult saved = journaled(what, Offer::Quietly, &record, write, name);
    // The write may have landed and its action not: the record shows the file again.
    if (!saved && !record.isDirty()) record.revert();
    return saved;
}

// ---- replays

std::optional<journal::Entry> AppDelegate::nextUndo() {
    return database_.isOpen() ? journal::nextUndo(database_) : std::nullopt;
}

std::optional<journal::Entry> AppDelegate::nextRedo() {
    return database_.isOpen() ? journal::nextRedo(database_) : std::nullopt;
}

journal::Replay AppDelegate::undo() { return replayed(journal::undo(database_, currentDateValue()), ReplayKind::Undo); }

journal::Replay AppDelegate::redo() { return replayed(journal::redo(database_, currentDateValue()), ReplayKind::Redo); }

std::vector<journal::DeletedItem> AppDelegate::recentlyDeleted() {
    if (!database_.isOpen()) return {};
    return journal::recentlyDeleted(database_, currentDateValue(), kRecentlyDeletedShown);
}

journal::Replay AppDelegate::restore(const journal::DeletedItem& item) {
    const std::string name = restoreName(item);
    journal::Replay replay = replayed(journal::restore(database_, item, name, currentDateValue()), ReplayKind::Restore,
                                      deletedItemWords(item).title);
    // A restore is an action like any other, offered back at once.
    if (replay.outcome == journal::Replay::Outcome::Done && windowHost_) windowHost_->actionRecorded(name, true);
    return replay;
}

WriteResult AppDelegate::runAction(const std::string& what, const std::function<WriteResult()>& write,
                                   const std::function<std::string()>& name) {
    WriteResult written = journaled(what, Offer::Undo, nullptr, write, name);
    if (!written) return written;
    // journaled returns early when it joins an outer action, so its own clearing of these two
    // cannot be relied on here.
    added_.reset();
    addedAction_ = 0;
    reloadLists();
    if (windowHost_) windowHost_->ledgerReloaded();
    return written;
}

journal::Replay AppDelegate::replayed(journal::Replay replay, ReplayKind kind, std::optional<std::string> name) {
    using Outcome = journal::Replay::Outcome;
    if (replay.outcome == Outcome::Failed) reportFailure(replay.result, replayFailureTitle(kind));
    if (replay.outcome == Outcome::Refused && windowHost_ && replay.conflict) {
        // The caller's name comes first, then that of the action concerned, else an empty one;
        // restore passes the item's title.
        const RefusalWords words = refusalWords(database_, kind, name ? *name : replay.action ? replay.action->name : "",
                                                *replay.conflict);
        windowHost_->showAlert(words.title, words.message);
    }
    if (replay.outcome != Outcome::Done) return replay;
    added_.reset();
    addedAction_ = 0;
    reloadLists();
    if (windowHost_) windowHost_->ledgerReloaded();
    return replay;
}

// Rows changed under every record the lists hold: each list is read again, and the current account
// settled again (its default may have moved, or the account gone).
void AppDelegate::reloadLists() {
    // Comes first because the transaction loads read currentAccountID_.
    getCurrentAccount();
    loadAccounts();
    loadTransactions();
    loadTransactionsPending();
    loadSpendCategories();
    loadIncomeCategories();
    // The parent's name was kept by the last loadSpendSubCategories call, so the list can be read
    // again without its category record.
    spendsubcategories_ = SpendSubCategory::loadSpendSubCategories(database(), spendSubCategoryParent_);
    incomesubcategories_ = IncomeSubCategory::loadIncomeSubCategories(database(), incomeSubCategoryParent_);
}

void AppDelegate::ledgerChangedElsewhere(int conflicts) {
    reloadLists();
    if (!windowHost_) return;
    windowHost_->ledgerReloaded();
    if (conflicts > 0)
        windowHost_->showConflictsAlert(userText(QT_TRANSLATE_NOOP("Brindlet", "Changed on Another Device")),
                               userText(QT_TRANSLATE_NOOP("Brindlet", "%1 values were changed here and on another "
                                                                      "device. Each entry keeps the value that reached "
                                                                      "the server last; the other values are kept in "
                                                                      "the file."),
                                        {std::to_string(conflicts)}));
}

bool SyncConflict::isTable(std::string_view name) const { return sameName(table, name); }
bool SyncConflict::isColumn(std::string_view name) const { return sameName(column, name); }

std::vector<SyncConflict> AppDelegate::unreviewedConflicts() {
    std::vector<SyncConflict> conflicts;
    if (!database()) return conflicts;
    Statement query(database(), kUnreviewedConflictsSql);
    // The values fill SyncConflict in the order of its fields, so the SELECT list and this
    // initializer have to change together.
    while (query.step() == SQLITE_ROW)
        conflicts.push_back({query.columnInt64(0), query.columnText(1), query.columnInt64(2), query.columnText(3),
                             query.columnText(4), query.columnText(5), query.columnText(6)});
    return conflicts;
}

bool AppDelegate::canUseOtherValue(const SyncConflict& conflict) {
    return conflict.kind == "changed" && conflict.isEntry() && entryFieldKey(conflict).has_value();
}

WriteResult AppDelegate::keepConflict(const SyncConflict& conflict) {
    if (!database()) return WriteResult::done();
    Statement update(database(), kReviewedConflictSql);
    update.bindInt64(1, conflict.id);
    WriteResult written = writeResultOf(update, update.step());
    if (!written) reportFailure(written, "Could Not Save Entry");
    if (windowHost_) windowHost_->ledgerReloaded();
    return written;
}

WriteResult AppDelegate::useOtherValue(const SyncConflict& conflict) {
    if (!canUseOtherValue(conflict) || !database()) return WriteResult::done();
    const std::string key = *entryFieldKey(conflict);
    Transaction entry(conflict.rowKey, database());
    // The lost value is kept as text, while createdate is given a number; an empty text counts as
    // 0.
    if (key == "createdate")
        entry.setValueForKey(std::stod(conflict.lost.empty() ? "0" : conflict.lost), key);
    else
        entry.setValueForKey(conflict.lost, key);
    // The conflict is marked only after the entry is saved, so a failed save leaves it among the
    // unreviewed ones.
    if (WriteResult saved = saveTransaction(entry); !saved) return saved;
    return keepConflict(conflict);
}

} // namespace brindlet
