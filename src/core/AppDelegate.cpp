#include "AppDelegate.h"

#include "JournalWords.h"
#include "UserText.h"
#include "db/DbLog.h"


namespace brindlet {
namespace {

AppDelegate* sharedDelegate = nullptr;

constexpr const char* kDefaultAccountSql =
    "SELECT COALESCE(name,'') name, COALESCE(ID,'0') FROM tblAccounts WHERE setdefault = '1'";
constexpr const char* kFirstAccountSql = "SELECT COALESCE(name,'') name, COALESCE(ID,'0') FROM tblAccounts LIMIT 1";
constexpr const char* kAccountNameSql = "SELECT COALESCE(name,'') name, COALESCE(ID,'0') FROM tblAccounts WHERE ID =?";

// Why a write failed, in the user's language: the fixed words (db/FailureWords.h) translated, the
// engine's message as the engine gives it.
std::string failureText(const std::string& why) {
    for (const char* words : kFailureWords) {
        const std::string_view pattern(words);
        const size_t hole = pattern.find("%1");
        if (hole == std::string_view::npos) {
            if (why == pattern) return userText(words);
            continue;
        }
        const std::string_view before = pattern.substr(0, hole), after = pattern.substr(hole + 2);
        if (why.size() >= before.size() + after.size() && why.starts_with(before) && why.ends_with(after))
            return userText(words, {failureText(why.substr(before.size(), why.size() - before.size() - after.size()))});
    }
    return why;
}

// The name of a change found unsaved at shutdown, as the edit that made it would name it.
std::string editName(const Transaction& entry) {
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Edit entry %1"),
                    {entryWords(entry.category(), entry.amount(), entry.income())});
}
std::string editName(const Account& account) {
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Edit account %1"), {account.name()});
}
std::string editName(const Category& category) {
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Edit category %1"), {category.category()});
}
std::string editName(const SubCategory& subcategory) {
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Edit subcategory %1 of %2"),
                    {subcategory.subcategory(), subcategory.category()});
}

} // namespace

template <class T> void AppDelegate::writeBackAll(const RecordList<T>& list) {
    for (const auto& record : list) {
        if (!record->isDirty()) {
            record->dehydrate();
            continue;
        }
        const std::string name = editName(*record); // before the write, which drops the fields
        savedRecord(
            std::string("Could Not Save ") + record->recordName(), *record, [&] { return record->dehydrate(); },
            [&] { return name; });
    }
    T::finalizeStatements();
}

AppDelegate::AppDelegate(AppEnvironment environment, WindowHost* windowHost)
    : environment_(std::move(environment)), windowHost_(windowHost), tempCreateDate_(currentDateValue()),
      alive_(std::make_shared<AppDelegate*>(this)) {
    sharedDelegate = this;
    setLedgerContext(this);
}

AppDelegate::~AppDelegate() {
    if (sharedDelegate == this) {
        sharedDelegate = nullptr;
        setLedgerContext(nullptr);
    }
}

AppDelegate* AppDelegate::shared() { return sharedDelegate; }

std::optional<FileProblem> AppDelegate::applicationDidFinishLaunching() {
    if (auto problem = prepareDatabase()) return problem;
    getCurrentAccount();
    loadTransactions();
    loadAccounts();
    // Damage the check could not see cheaply but the first reads met.
    if (damageSeen()) return FileProblem{workingDatabasePath(), damagedFileProblem(sqlite3_errstr(SQLITE_CORRUPT))};
    if (windowHost_) windowHost_->showHomeScreen();

    const Settings settings = Settings::read(environment_.settingsFile);
    if (settings.googleUserID) googleUserID_ = settings.googleUserID;
    obtainGooglePassword(settings.olderPasswordKept);
    catScopeMode_ = settings.catScope;
    autoClear_ = settings.autoClear;
    if (!getPIN().empty()) showLogin();
    showDetail_ = settings.showDetail;
    // Said once a start: without the session extension nothing is journaled, and nothing can be undone.
    if (const auto problem = journalProblem(journal::engineSupport()); problem && windowHost_)
        windowHost_->showAlert(userText(QT_TRANSLATE_NOOP("Brindlet", "Undo Is Not Available")), *problem);
    return std::nullopt;
}

// The password arrives from the credential store when the store answers; the Google delivery
// is the only one to use it, long after start-up. Nothing writes an older password into the
// settings file, so one absent at start-up is not looked for again.
void AppDelegate::obtainGooglePassword(bool olderKept) {
    if (!environment_.credentials) {
        if (olderKept) takeOlderGooglePassword();
        return;
    }
    std::weak_ptr<AppDelegate*> self = alive_;
    // With no password from the store, kept there or not, an older one in the settings file serves.
    auto taken = [self, olderKept](std::optional<std::string> password, bool /*answered*/) {
        const auto app = self.lock();
        if (!app) return;
        if (password) {
            (*app)->googlePassword_ = std::move(password);
            // The store keeps the password now: a copy left in the settings file is only a secret in the clear.
            if (olderKept) Settings::eraseOlderPassword((*app)->environment_.settingsFile);
        } else if (olderKept) {
            (*app)->takeOlderGooglePassword();
        }
    };
    environment_.credentials->readPassword(kGooglePasswordKey, std::move(taken));
}

// An older value kept in the settings store is used, and moves into the credential store: it
// leaves the settings file once the credential store holds it. Nothing ever writes it there.
void AppDelegate::takeOlderGooglePassword() {
    std::optional<std::string> older = Settings::olderPassword(environment_.settingsFile);
    if (!older) return;
    googlePassword_ = std::move(older);
    if (!environment_.credentials) return;
    const std::string settingsFile = environment_.settingsFile;
    environment_.credentials->writePassword(kGooglePasswordKey, *googlePassword_, [settingsFile](bool stored) {
        if (stored) Settings::eraseOlderPassword(settingsFile);
    });
}

void AppDelegate::showLogin() {
    if (windowHost_) windowHost_->showLogin();
}

// A change still unsaved at the end (an editor left open, a write that failed before) is written
// back as the action of its own edit, so it can be undone at the next start like any other.
void AppDelegate::applicationWillTerminate() {
    terminating_ = true;
    writeBackAll(accounts_);
    writeBackAll(transactions_);
    writeBackAll(spendcategories_);
    writeBackAll(spendsubcategories_);
    writeBackAll(incomecategories_);
    writeBackAll(incomesubcategories_);
    ExportTransaction::finalizeStatements();
    ExportBudgetTotals::finalizeStatements();
    balances_.reset();
    database_.close();
}

void AppDelegate::reportWriteFailure(const std::string& what, const std::string& why) {
    qCWarning(brindletDb).noquote() << QString::fromStdString(what) << "-" << QString::fromStdString(why);
    for (FailureWatch* watch : watches_)
        if (!watch->first_) watch->first_ = ReportedFailure{what, why};
    // The titles are fixed English texts, each a key of its translation.
    if (windowHost_) windowHost_->showAlert(userText(what.c_str()), failureText(why));
}

void AppDelegate::applicationDidReceiveMemoryWarning() {
    if (windowHost_) windowHost_->releaseSharedEditor();
}

bool AppDelegate::applicationHandleOpenURL(const std::optional<std::string>& url) {
    if (!url) return false;
    if (windowHost_)
        windowHost_->showAlert(userText(QT_TRANSLATE_NOOP("Brindlet", "handleOpenURL:")),
                               userText(QT_TRANSLATE_NOOP("Brindlet", "The application received a request to open "
                                                                      "this URL: %1. Be careful when servicing "
                                                                      "handleOpenURL requests!"),
                                        {*url}));
    return !url->empty();
}

void AppDelegate::getCurrentAccount() {
    Statement query(&database_, kDefaultAccountSql);
    int stepped = query.step();
    if (stepped == SQLITE_DONE) {
        query.prepare(&database_, kFirstAccountSql);
        stepped = query.step();
    }
    if (stepped != SQLITE_ROW) {
        readThrough(query, stepped, "Could Not Read Accounts");
        return;
    }
    currentAccountName_ = query.columnText(0);
    currentAccountID_ = query.columnText(1);
}

std::string AppDelegate::getAccountName(const std::string& accountID) {
    Statement query(&database_, kAccountNameSql);
    query.bindText(1, accountID);
    const int stepped = query.step();
    if (stepped == SQLITE_ROW) return query.columnText(0);
    readThrough(query, stepped, "Could Not Read Accounts");
    return {};
}

FailureWatch::FailureWatch(AppDelegate& app) : app_(app) { app_.watches_.push_back(this); }

FailureWatch::~FailureWatch() { std::erase(app_.watches_, this); }

} // namespace brindlet
