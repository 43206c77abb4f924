/*
 * Brings a file of entries into the ledger in three steps that share the reader, the review and
 * the options: survey() opens the file and learns its shape, review() streams its rows into an
 * ImportReview that compares them with the ledger, and write() stores the ticked ones. review()
 * surveys by itself when no reader is there, while write() needs a completed review and otherwise
 * answers that nothing is ticked. The comparison goes through SqlLedgerLookup, which only reads;
 * the writing goes through RowWriter, which runs inside one action of the app and makes missing
 * accounts and categories before the entries that use them.
 */
#include "LedgerImport.h"

#include "core/AppDelegate.h"
#include "core/JournalWords.h"
#include "core/Settings.h"
#include "core/UserText.h"
#include "journal/Journal.h"
#include "records/Record.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>

namespace brindlet::importing {
namespace {

// When two accounts share a name, the one with the lowest key is taken. The lookup and the writer
// both use this statement, so rows are compared with the same account they are written to.
constexpr const char* kAccountByNameSql = "SELECT ID FROM tblAccounts WHERE Name=? ORDER BY ID LIMIT 1";
// The columns come in the order of LedgerEntry's members, because entriesBetween() fills that
// struct by position. An entry without an income value is read as a spend ('0').
constexpr const char* kEntriesBetweenSql =
    "SELECT ID, date, COALESCE(amount,''), COALESCE(income,'0'), COALESCE(payee,''), COALESCE(memo,''), "
    "COALESCE(category,''), COALESCE(subcategory,'') FROM tblTransactions WHERE AccountID=? AND date>=? AND date<?";
constexpr const char* kCategorySharedSql = "SELECT 1 FROM tblCategories WHERE category=? AND income=? LIMIT 1";
constexpr const char* kCategoryScopedSql =
    "SELECT 1 FROM tblCategories WHERE category=? AND income=? AND AccountID=? LIMIT 1";
// Subcategories carry no account key: they are found by category, name and side alone, whatever
// the category scope.
constexpr const char* kSubCategorySql =
    "SELECT 1 FROM tblSubCategories WHERE category=? AND subcategory=? AND income=? LIMIT 1";

constexpr const char* kInsertAccountSql = "INSERT INTO tblAccounts (Name, SetDefault) VALUES(?, '0')";
// This and the earn statement below take the same three parameters in the same order (category,
// account, subcategory switch), so ensureCategory() binds either one alike.
constexpr const char* kInsertSpendCategorySql =
    "INSERT INTO tblCategories (category,income,budget,AccountID,BudgetOn,SubsON) VALUES(?,'0','0.00',?,'1',?)";
constexpr const char* kInsertEarnCategorySql =
    "INSERT INTO tblCategories (category, Income, AccountID, SubsON) VALUES(?, '1', ?, ?)";
constexpr const char* kInsertSubCategorySql =
    "INSERT INTO tblSubCategories (category,subcategory,income) VALUES(?,?,?)";
constexpr const char* kInsertEntrySql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The transfers' own category, as the transfer screen writes them.
constexpr const char* kTransferCategory = "Account";
constexpr const char* kTransferSubcategory = "Transfer";

constexpr const char* kWhat = "Could Not Import Entries";
constexpr const char* kCancelled = "cancelled";
// How many rows between two calls of the progress.
constexpr uint64_t kProgressEvery = 512;

bool exists(Statement& query) { return query.step() == SQLITE_ROW; }

// A long import touches pages of the entries and their indexes all over the file: while it is
// written, the connection's page cache is made large enough (64 MiB) to keep them until the
// commit instead of spilling and reading them again; then it is as it was.
class LargerPageCache {
public:
    // The size is read before it is changed, and kept with its sign: SQLite takes a negative
    // cache_size as KiB (-65536 is 64 MiB) and a positive one as a number of pages, so the
    // destructor can hand back either form unchanged.
    explicit LargerPageCache(Database& database) : database_(database) {
        Statement size(database_.handle(), "PRAGMA cache_size");
        if (size.step() == SQLITE_ROW) before_ = size.columnInt64(0);
        database_.run("PRAGMA cache_size = -65536");
    }
    ~LargerPageCache() {
        if (before_) database_.run("PRAGMA cache_size = " + std::to_string(*before_));
    }
    LargerPageCache(const LargerPageCache&) = delete;
    LargerPageCache& operator=(const LargerPageCache&) = delete;

private:
    Database& database_;
    std::optional<int64_t> before_;
};

// Whether the ledger has the category (subcategory "") or the subcategory; categories under the
// account's key unless all accounts share them.
bool categoryExists(Database& database, bool shared, std::optional<int64_t> account, const std::string& income,
                    const std::string& category, const std::string& subcategory) {
    // The account is not looked at here, so a subcategory can be found even when the account does
    // not exist yet.
    if (!subcategory.empty()) {
        Statement query(database.handle(), kSubCategorySql);
        query.bindText(1, category);
        query.bindText(2, subcategory);
        query.bindText(3, income);
        return exists(query);
    }
    // An account the ledger lacks has no categories of its own; when categories are shared, its
    // absence does not matter.
    if (!shared && !account) return false;
    Statement query(database.handle(), shared ? kCategorySharedSql : kCategoryScopedSql);
    query.bindText(1, category);
    query.bindText(2, income);
    if (!shared) query.bindText(3, std::to_string(*account));
    return exists(query);
}

std::optional<int64_t> accountNamed(Database& database, const std::string& name) {
    Statement query(database.handle(), kAccountByNameSql);
    query.bindText(1, name);
    if (query.step() != SQLITE_ROW) return std::nullopt;
    return query.columnInt64(0);
}

// The ticked rows of a review into the ledger, inside the caller's action: the accounts and
// categories they need first, then the entries.
class RowWriter {
public:
    RowWriter(Database& database, bool shared, std::string currentAccountID, bool autoClear)
        : database_(database), shared_(shared), currentAccountID_(std::move(currentAccountID)), autoClear_(autoClear),
          insertEntry_(database.handle(), kInsertEntrySql) {}

    // Makes a first pass over the ticked rows to learn which categories need subcategories, then
    // writes the rows in file order, then the categories that were only listed. The first failure
    // is returned at once and leaves the remaining rows unwritten, so the caller must treat a
    // failed result as an incomplete import.
    WriteResult write(const ImportReview& review, const std::string& chosenAccount, const ImportProgress& progress,
                      bool& cancelled) {
        const auto& rows = review.rows();
        // Which categories get subcategories, so each is made with its switch as it will be used.
        std::set<std::tuple<std::string, std::string, std::string>> withSubcategories;
        // A category is inserted by the first row that uses it, which may not be the row with a
        // subcategory. If row 0 is "Food" and row 1 is "Food" with "Lunch", Food must already be
        // made with its switch on at row 0. Transfers are passed over since they use a fixed
        // category.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].included || rows[i].row.transferAccount) continue;
            // categoryOf() applies the user's mappings, so the set holds the categories as they
            // will be written, not as the file names them.
            const auto [category, subcategory] = review.categoryOf(i);
            if (!subcategory.empty())
                withSubcategories.insert({scopeOf(rows[i].account), rows[i].row.income, category});
        }
        // A missing category has no account when categories are shared, yet accountKey() needs a
        // name; the chosen account stands in.
        const auto listedAccount = [&](const MissingCategory& listed) {
            return listed.account.empty() ? chosenAccount : listed.account;
        };
        // Categories that were only listed count too: a ticked row may use the category without a
        // subcategory while the list names one under it.
        for (const MissingCategory& listed : review.missingCategories())
            if (listed.rows == 0 && !listed.mappedTo && !listed.subcategory.empty())
                withSubcategories.insert({scopeOf(listedAccount(listed)), listed.income, listed.category});
        uint64_t done = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ReviewRow& row = rows[i];
            if (!row.included) continue;
            // The counter runs over ticked rows only, to match the total it is reported against.
            // The first call comes at row 512, before that row is written; an import of 511 rows
            // makes none.
            if (progress && ++done % kProgressEvery == 0 && !progress(done, review.includedCount())) {
                cancelled = true;
                return WriteResult::failed(kCancelled);
            }
            // Accounts are looked up, and made if need be, only for ticked rows, so an account
            // named by unticked rows alone is not created here.
            const InsertResult account = accountKey(row.account);
            if (!account) return account.result;
            WriteResult written = WriteResult::done();
            if (row.row.transferAccount) {
                written = writeTransfer(row, account.key);
            } else {
                const auto [category, subcategory] = review.categoryOf(i);
                const bool subsOn = withSubcategories.count({scopeOf(row.account), row.row.income, category}) > 0;
                // The category goes in before its subcategory, and both before the entry. When the
                // subcategory is "", the second call repeats the first one's key and returns
                // without a query.
                written = ensureCategory(account.key, row.row.income, category, "", subsOn);
                if (written) written = ensureCategory(account.key, row.row.income, category, subcategory, subsOn);
                if (written)
                    written = insertEntry(category, subcategory, row.row.amount, row.row.income, row.row, account.key,
                                          row.row.payee);
            }
            if (!written) return written;
        }
        // What the file's category lists name and no row uses is made too, unless mapped away.
        for (const MissingCategory& listed : review.missingCategories()) {
            // A missing category that rows do use is skipped: if one of them was ticked, the loop
            // above has dealt with it, and if none was, the user left it out.
            if (listed.rows > 0 || listed.mappedTo || listed.category.empty()) continue;
            const InsertResult account = accountKey(listedAccount(listed));
            if (!account) return account.result;
            const bool subsOn =
                withSubcategories.count({scopeOf(listedAccount(listed)), listed.income, listed.category});
            WriteResult written = ensureCategory(account.key, listed.income, listed.category, "", subsOn);
            if (written)
                written = ensureCategory(account.key, listed.income, listed.category, listed.subcategory, subsOn);
            if (!written) return written;
        }
        return WriteResult::done();
    }

private:
    std::string scopeOf(const std::string& account) const { return shared_ ? std::string() : account; }

    // A row just added takes a key above those the journal remembers (see placeAboveRememberedKeys);
    // the rows after it follow above it.
    WriteResult placed(const char* table, bool& placedOnce) {
        // Must be called right after an insert, since it asks for the connection's last inserted
        // row. One call per table is enough: SQLite normally gives a new row the key after the
        // table's largest, so once the first row has been moved up, the next ones land above it.
        if (placedOnce) return WriteResult::done();
        placedOnce = true;
        return journal::placeAboveRememberedKeys(database_, table, database_.lastInsertRowId()).result;
    }

    // For the statement that is used again and again: SQLite refuses new bindings on a stepped
    // statement until it is reset. The result is taken before the reset, while the statement still
    // stands where the step left it.
    WriteResult stepped(Statement& statement) {
        WriteResult written = writeResultOf(statement, statement.step());
        statement.reset();
        return written;
    }

    // Gives the key of the account of this name, from the names already met, then from the ledger,
    // and at last by making the account. A failed insert is not remembered.
    InsertResult accountKey(const std::string& name) {
        if (const auto known = accounts_.find(name); known != accounts_.end()) return {known->second};
        if (const auto found = accountNamed(database_, name)) return {accounts_[name] = *found};
        Statement insert(database_.handle(), kInsertAccountSql);
        insert.bindText(1, name);
        WriteResult written = writeResultOf(insert, insert.step());
        if (!written) return {-1, std::move(written)};
        // Unlike placed(), this runs for each new account and not just the first, because the key
        // after the move is the one that entries must refer to. Remembering the key from before
        // the move would attach them to the wrong account.
        InsertResult moved = journal::placeAboveRememberedKeys(database_, "tblAccounts", database_.lastInsertRowId());
        if (moved) accounts_[name] = moved.key;
        return moved;
    }

    // Makes the category, or the subcategory when one is given, unless the ledger has it. An empty
    // category needs nothing. `subsOn` matters only when a category is inserted; one that exists
    // keeps its own switch.
    WriteResult ensureCategory(int64_t account, const std::string& income, const std::string& category,
                               const std::string& subcategory, bool subsOn) {
        if (category.empty()) return WriteResult::done();
        // With shared categories the account part is 0 for all, so "Food" used in two accounts is
        // one key and is made once; otherwise each account has its own key.
        const auto key = std::tuple(shared_ ? 0 : account, income, category, subcategory);
        // Noted before the ledger is asked, so a thousand rows of one category cost one query. An
        // insert that fails after this ends the whole write, so the early note is not relied on
        // again.
        if (!known_.insert(key).second) return WriteResult::done();
        if (categoryExists(database_, shared_, account, income, category, subcategory)) return WriteResult::done();
        if (!subcategory.empty()) {
            Statement insert(database_.handle(), kInsertSubCategorySql);
            insert.bindText(1, category);
            insert.bindText(2, subcategory);
            insert.bindText(3, income);
            WriteResult written = writeResultOf(insert, insert.step());
            return written ? placed("tblSubCategories", subcategoryPlaced_) : written;
        }
        Statement insert(database_.handle(), income == "1" ? kInsertEarnCategorySql : kInsertSpendCategorySql);
        insert.bindText(1, category);
        // Shared categories belong to the account the user is in, as those added by hand do.
        insert.bindText(2, shared_ ? currentAccountID_ : std::to_string(account));
        insert.bindText(3, subsOn ? "1" : "0");
        WriteResult written = writeResultOf(insert, insert.step());
        return written ? placed("tblCategories", categoryPlaced_) : written;
    }

    // Binds all ten parameters on each call, because SQLite keeps old bindings through a reset and
    // one left out would carry over from the entry before. Payee, amount and side are passed apart
    // from the row since a transfer's halves differ from it.
    WriteResult insertEntry(const std::string& category, const std::string& subcategory, const std::string& amount,
                            const std::string& income, const ImportRow& row, int64_t account,
                            const std::string& payee) {
        insertEntry_.bindText(1, category);
        insertEntry_.bindText(2, subcategory);
        insertEntry_.bindText(3, amount);
        insertEntry_.bindText(4, income);
        insertEntry_.bindDouble(5, row.createdate);
        insertEntry_.bindText(6, payee);
        insertEntry_.bindText(7, row.memo);
        insertEntry_.bindText(8, std::to_string(account));
        insertEntry_.bindText(9, row.checknum);
        // What the file says about clearing wins, including an explicit "pending"; the user's
        // automatic clearing applies only when the file is silent.
        insertEntry_.bindText(10, row.cleared.value_or(autoClear_) ? "1" : "0");
        WriteResult written = stepped(insertEntry_);
        return written ? placed("tblTransactions", entryPlaced_) : written;
    }

    // Both halves, as the transfer screen writes them: "To" the other account in the one the money
    // leaves, "From" in the one it reaches.
    WriteResult writeTransfer(const ReviewRow& row, int64_t account) {
        // The other account may be new as well, and is then made before either half is written.
        const InsertResult other = accountKey(*row.row.transferAccount);
        if (!other) return other.result;
        // The sign is seen from the row's account. For a row of "Main" with cents -5000 and the
        // other account "Savings", Main gets a spend with payee "To Savings" and Savings an
        // earning with payee "From Main". With +5000 the names and keys swap together, so Savings
        // gets "To Main" and Main "From Savings".
        const bool leaves = row.row.cents < 0;
        const std::string& fromName = leaves ? row.account : *row.row.transferAccount;
        const std::string& toName = leaves ? *row.row.transferAccount : row.account;
        const int64_t from = leaves ? account : other.key, to = leaves ? other.key : account;
        // Both halves store the same amount text; the side alone ("0" here, "1" below) tells which
        // balance goes down and which goes up.
        WriteResult written =
            insertEntry(kTransferCategory, kTransferSubcategory, row.row.amount, "0", row.row, from, "To " + toName);
        if (written)
            written = insertEntry(kTransferCategory, kTransferSubcategory, row.row.amount, "1", row.row, to,
                                  "From " + fromName);
        return written;
    }

    Database& database_;
    bool shared_;
    std::string currentAccountID_;
    bool autoClear_;
    // Prepared once for the whole import and stepped for each entry; the rarer inserts of accounts
    // and categories prepare their own statement each time.
    Statement insertEntry_;
    std::map<std::string, int64_t> accounts_;
    // Account key (0 when shared), side, category and subcategory of what is known to exist or has
    // been made during this write.
    std::set<std::tuple<int64_t, std::string, std::string, std::string>> known_;
    bool entryPlaced_ = false, categoryPlaced_ = false, subcategoryPlaced_ = false;
};

} // namespace

// ---- the lookup

SqlLedgerLookup::SqlLedgerLookup(Database& database, bool sharedCategories)
    : database_(database), shared_(sharedCategories) {}

// Remembers absent accounts too, so an unknown name is asked for once. An account made later would
// stay unseen by this object, which is why each review starts with a new lookup.
std::optional<int64_t> SqlLedgerLookup::accountKey(const std::string& name) {
    if (const auto known = accounts_.find(name); known != accounts_.end()) return known->second;
    return accounts_[name] = accountNamed(database_, name);
}

// An account that the ledger lacks has no entries, so the rows meant for it find nothing to
// duplicate.
std::vector<LedgerEntry> SqlLedgerLookup::entriesBetween(const std::string& account, double from, double to) {
    std::vector<LedgerEntry> entries;
    const auto key = accountKey(account);
    if (!key) return entries;
    Statement query(database_.handle(), kEntriesBetweenSql);
    query.bindText(1, std::to_string(*key));
    query.bindDouble(2, from);
    query.bindDouble(3, to);
    while (query.step() == SQLITE_ROW)
        entries.push_back({query.columnInt64(0), query.columnDouble(1), query.columnText(2), query.columnText(3),
                           query.columnText(4), query.columnText(5), query.columnText(6), query.columnText(7)});
    return entries;
}

bool SqlLedgerLookup::hasCategory(const std::string& account, const std::string& income, const std::string& category,
                                  const std::string& subcategory) {
    return categoryExists(database_, shared_, accountKey(account), income, category, subcategory);
}

// ---- the import

std::string importActionName(const std::string& fileName, int64_t entries) {
    // %1 is the file's name and %2 the count: three entries of bank.csv read "Import 3 entries
    // from bank.csv".
    return countedText({QT_TRANSLATE_NOOP("Brindlet", "Import from %1"),
                        QT_TRANSLATE_NOOP("Brindlet", "Import an entry from %1"),
                        QT_TRANSLATE_NOOP("Brindlet", "Import %2 entries from %1")},
                       fileName, entries);
}

LedgerImport::LedgerImport(AppDelegate& app, std::string path, ImportOptions options, std::string chosenAccount)
    : app_(app), path_(std::move(path)), options_(std::move(options)), chosenAccount_(std::move(chosenAccount)) {
    // From here on the chosen account has a name whenever the app has a current account, so rows
    // that name none can be placed.
    if (chosenAccount_.empty()) chosenAccount_ = app_.currentAccountName();
}

LedgerImport::~LedgerImport() = default;

std::string LedgerImport::fileName() const { return std::filesystem::path(path_).filename().string(); }

// Starts afresh each time: an earlier review no longer fits, and the old reader must go before the
// stream it reads from is replaced.
std::optional<ImportProblem> LedgerImport::survey() {
    review_.reset();
    reader_.reset();
    file_ = std::ifstream(path_, std::ios::binary);
    if (!file_)
        return ImportProblem{
            {QT_TRANSLATE_NOOP("Brindlet", "The file %1 cannot be read: %2."), {path_, std::strerror(errno)}}, 0, {}};
    reader_ = std::make_unique<ImportReader>(file_, options_);
    if (auto problem = reader_->survey()) return problem;
    // A header seen before is read as it was mapped then, unless a mapping was given.
    const ImportSurvey& found = surveyed();
    // Columns the caller gave take precedence over remembered ones, and our own exports need no
    // mapping.
    if (found.format == FileFormat::Csv && !found.ownExport && options_.columns.empty() && !found.headerKey.empty())
        if (const auto remembered = Settings::importMapping(app_.settingsFile(), found.headerKey))
            if (const auto choices = parseColumnChoices(*remembered); choices && !choices->empty()) {
                options_.columns = *choices;
                // The file is surveyed again because the first survey was made without these
                // columns. This recurses once at most: `columns` is no longer empty, so the
                // condition above fails the second time.
                return survey();
            }
    return std::nullopt;
}

// The reader was built with the old options, so it is dropped along with the review; the next
// review() then surveys the file anew.
void LedgerImport::choose(ImportOptions options) {
    options_ = std::move(options);
    review_.reset();
    reader_.reset();
}

std::optional<ImportProblem> LedgerImport::review(const ImportProgress& progress) {
    cancelled_ = false;
    if (!reader_)
        if (auto problem = survey()) return problem;
    const bool shared = app_.categoryScope() == CategoryScope::Shared;
    // The review keeps a reference to this lookup and goes on using it after this method returns,
    // so it is held as a member and not as a local.
    ledger_ = std::make_unique<SqlLedgerLookup>(*app_.database(), shared);
    review_ = std::make_unique<ImportReview>(*ledger_, ReviewOptions{.chosenAccount = chosenAccount_,
                                                                     .sharedCategories = shared,
                                                                     .locale = options_.locale,
                                                                     .timeZone = options_.timeZone});
    review_->reserve(static_cast<size_t>(surveyed().records));
    for (const FileCategory& category : surveyed().categories) review_->addListedCategory(category);
    uint64_t rows = 0;
    // Progress is told in bytes of the file, not in rows. Returning false stops the reader, and
    // `cancelled_` afterwards tells a cancel from reading to the end.
    auto problem = reader_->readRows([&](ImportRow&& row) {
        review_->add(std::move(row));
        if (progress && ++rows % kProgressEvery == 0 && !progress(reader_->bytesRead(), surveyed().bytes))
            cancelled_ = true;
        return !cancelled_;
    });
    if (!problem && !cancelled_) {
        // The verdicts depend on how many equal rows the file holds and on pairing duplicates
        // first, so finish() runs only once the whole file has been read.
        review_->finish();
        return std::nullopt;
    }
    // A review with only part of the rows must not be written; without one, write() stops at its
    // first check.
    review_.reset();
    if (problem) return problem;
    return ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "The import was cancelled."), {}}, 0, {}};
}

ImportWritten LedgerImport::write(const ImportProgress& progress) {
    ImportWritten written;
    if (!review_ || review_->includedCount() == 0) {
        written.outcome = ImportWritten::Outcome::NothingTicked;
        return written;
    }
    written.entries = review_->includedCount();
    written.name = importActionName(fileName(), static_cast<int64_t>(written.entries));
    // Taken before the action begins, so the snapshot holds the ledger without any of these
    // entries.
    written.snapshot = backup::snapshotBefore(app_.workingDatabasePath(), backup::Reason::Import);
    bool cancelled = false;
    // Lives until this method returns, and so covers the whole action including its commit.
    const LargerPageCache cache(*app_.database());
    written.result = app_.runAction(
        kWhat,
        [&] {
            RowWriter writer(*app_.database(), app_.categoryScope() == CategoryScope::Shared, app_.currentAccountID(),
                             app_.autoClear());
            WriteResult rows = writer.write(*review_, chosenAccount_, progress, cancelled);
            // A cancel also comes back as a failed result, but it was the user's wish and is
            // passed on without being reported as an error.
            return cancelled ? rows : reportFailure(std::move(rows), kWhat);
        },
        [&] { return written.name; });
    // The result alone cannot tell a cancel from an error, so the flag set by the writer decides
    // between the two.
    written.outcome = written.result ? ImportWritten::Outcome::Written
                      : cancelled    ? ImportWritten::Outcome::Cancelled
                                     : ImportWritten::Outcome::Failed;
    // Only columns that led to a completed import are kept; a mapping tried and abandoned does not
    // come back with the next file.
    if (written.result) rememberMapping();
    return written;
}

// The counterpart of the lookup in survey(): the mapping is stored under the header's key, so a
// later CSV file with the same header is read the same way. Files without such a key have nothing
// to be recognised by.
void LedgerImport::rememberMapping() const {
    const ImportSurvey& found = surveyed();
    if (found.format != FileFormat::Csv || found.ownExport || found.headerKey.empty() || found.mapping.empty()) return;
    Settings::rememberImportMapping(app_.settingsFile(), found.headerKey, mappingText(found.mapping, found.header));
}

} // namespace brindlet::importing
