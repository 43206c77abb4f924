/*
 * Loads the lists of accounts, entries, categories and subcategories, and makes the changes to
 * them that the journal names. Additions and removals go through addRecord and removeRecord, which
 * first write to the database inside a journaled action and then change the list in memory between
 * two observer announcements. Edits of a record go through savedRecord or journaled, and
 * statements that touch many rows run through runWithTexts inside such an action. Entries refer to
 * categories by name, so a rename carries the entries along in the same action. The current
 * account and the category scope decide which entries are carried.
 */
#include "AppDelegate.h"
#include "JournalWords.h"
#include "UserText.h"
#include "format/Formatters.h"

#include <algorithm>
#include <vector>

namespace brindlet {
namespace {

constexpr const char* kDeleteAllTransactionsSql = "DELETE FROM tblTransactions WHERE accountid=?";
// NULL needs its own test, since reconcile='0' is not true for it. Rows already cleared are left
// out, so the update does not touch them.
constexpr const char* kReconcileAllSql =
    "UPDATE tblTransactions SET reconcile='1' WHERE (reconcile='0' OR reconcile IS NULL) AND accountid=?";
constexpr const char* kRenameParentSql = "UPDATE tblSubcategories SET Category=? WHERE Category=?";
// Entries are filed by name: a renamed category or subcategory takes the entries of its side along,
// those of every account where categories are shared, else those of the current account (the
// last parameter), whose categories they are.
constexpr const char* kCarryCategoryEntriesSql = "UPDATE tblTransactions SET category=? WHERE category=? AND income=?";
// Takes the parameters of the shared statement with the account added at the end, which is what
// lets carryEntries choose between the two.
constexpr const char* kCarryCategoryEntriesOfAccountSql =
    "UPDATE tblTransactions SET category=? WHERE category=? AND income=? AND AccountID=?";
constexpr const char* kCarrySubCategoryEntriesSql =
    "UPDATE tblTransactions SET subcategory=? WHERE category=? AND subcategory=? AND income=?";
constexpr const char* kCarrySubCategoryEntriesOfAccountSql =
    "UPDATE tblTransactions SET subcategory=? WHERE category=? AND subcategory=? AND income=? AND AccountID=?";
constexpr const char* kCountEntriesSql = "SELECT count(*) FROM tblTransactions WHERE AccountID=?";

// The names an entry of one side can be filed under: the categories of the scope in force (the
// current account's, as the last parameter, unless they are shared), and the subcategories of one
// of them.
constexpr const char* kCategoryNamesSql =
    "SELECT DISTINCT COALESCE(category,'') FROM tblCategories WHERE Income=? ORDER BY 1";
// COALESCE turns a missing name into an empty text, so rows with NULL and rows with an empty name
// give one line between them.
constexpr const char* kCategoryNamesOfAccountSql =
    "SELECT DISTINCT COALESCE(category,'') FROM tblCategories WHERE Income=? AND AccountID=? ORDER BY 1";
constexpr const char* kSubCategoryNamesSql =
    "SELECT DISTINCT COALESCE(subcategory,'') FROM tblSubCategories WHERE Income=? AND Category=? ORDER BY 1";

// A new account's categories of one side, copied from another account with their budgets and
// switches (parameters: the new account, the other, the side). Subcategories are filed under
// their category's name, so the copies have them at once.
constexpr const char* kCopyCategoriesSql =
    "INSERT INTO tblCategories (category, income, budget, AccountID, BudgetON, SubsON) "
    "SELECT category, income, budget, ?, BudgetON, SubsON FROM tblCategories WHERE AccountID=? AND Income=? "
    "ORDER BY ID";
constexpr const char* kAccountsWithCategoriesSql = "SELECT DISTINCT AccountID FROM tblCategories WHERE Income=?";

// The first column of every row of a query with text parameters.
std::vector<std::string> firstColumn(Database* db, const char* sql, const std::vector<std::string>& texts) {
    Statement query(db, sql);
    int position = 0;
    for (const std::string& text : texts) query.bindText(++position, text);
    std::vector<std::string> values;
    while (query.step() == SQLITE_ROW) values.push_back(query.columnText(0));
    return values;
}

// Steps a statement once with its text parameters in order; a failure is reported as `what`.
WriteResult runWithTexts(Database* db, const char* what, const char* sql, const std::vector<std::string>& texts) {
    Statement statement(db, sql);
    int position = 0;
    for (const std::string& text : texts) statement.bindText(++position, text);
    // The failure has been reported once this returns, so journaled passes it on without reporting
    // it again.
    return reportFailure(writeResultOf(statement, statement.step()), what);
}

int64_t countOf(Database* db, const char* sql, int64_t key) {
    Statement count(db, sql);
    count.bindInt64(1, key);
    return count.step() == SQLITE_ROW ? count.columnInt64(0) : 0;
}

} // namespace

// Inserts a row, wraps it in a record and appends that to the list. insert gets the database and
// returns an InsertResult; name gets the new record and words the action. The result is null when
// the insert or the commit failed, and then neither the list nor its observers have seen a change.
template <class T, class Insert, class Name>
std::shared_ptr<T> AppDelegate::addRecord(RecordList<T>& list, const char* key, const char* what, Insert insert,
                                          Name name) {
    std::shared_ptr<T> record;
    int64_t action = 0;
    const WriteResult added = journaled(
        what, Offer::Quietly, nullptr,
        [&] {
            const InsertResult inserted = insert(database());
            // The record is made inside the write, from the key the insert gave. name runs only
            // after a successful write, so it can dereference record.
            if (inserted) record = std::make_shared<T>(inserted.key, database());
            return inserted.result; // a failed insert was reported by the record class
        },
        [&] { return name(*record); }, &action);
    if (!added) return nullptr; // the list keeps showing what the file holds
    // The new record goes to the end: with 4 records in the list, both announcements carry index
    // 4.
    const std::size_t index = list.size();
    observers_.announce({key, ListChange::Kind::Insertion, ListChange::Phase::WillChange, index});
    list.push_back(record);
    observers_.announce({key, ListChange::Kind::Insertion, ListChange::Phase::DidChange, index});
    // The editor that opens on it next saves or cancels it as part of this action.
    added_ = record;
    // Set only now, because journaled clears both fields when it commits.
    addedAction_ = action;
    return record;
}

// Deletes a record's row and then takes the record off its list. after, where given, runs in the
// same action once the row is gone; its failure is the failure of the whole write and brings the
// row back.
template <class T, class Name>
WriteResult AppDelegate::removeRecord(RecordList<T>& list, const char* key, const std::shared_ptr<T>& record,
                                      Name name, const std::function<WriteResult()>& after) {
    // Looks for the same object, not for an equal key. A record that is not in the list counts as
    // already removed, and nothing is written.
    const auto found = std::find(list.begin(), list.end(), record);
    if (found == list.end()) return WriteResult::done();
    const auto index = static_cast<std::size_t>(found - list.begin());
    // Passing the record makes the removal of one just added commit into the action that added it,
    // so taking back a new record does not become a separate action.
    WriteResult removed = journaled(
        "Could Not Delete " + std::string(record->recordName()), Offer::Undo, record.get(),
        [&] {
            WriteResult deleted = record->deleteFromDatabase();
            return deleted && after ? after() : deleted;
        },
        [&] { return name(*record); });
    if (!removed) return removed; // reported; the row and the list entry stay
    // The index is the one found before the delete: removing the second of five records announces
    // index 1 both times.
    observers_.announce({key, ListChange::Kind::Removal, ListChange::Phase::WillChange, index});
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    observers_.announce({key, ListChange::Kind::Removal, ListChange::Phase::DidChange, index});
    return removed;
}

// ---- accounts

// Every load is one statement, the record class's own, giving each record its fields in the same pass.

void AppDelegate::loadAccounts() { accounts_ = Account::loadAccounts(database()); }

std::shared_ptr<Account> AppDelegate::addAccount() {
    return addRecord(
        accounts_, "accounts", "Could Not Add Account",
        [](Database* db) { return Account::insertNewAccountIntoDatabase(db); },
        [](const Account& added) { return userText(QT_TRANSLATE_NOOP("Brindlet", "Add account %1"), {added.name()}); });
}

WriteResult AppDelegate::removeAccount(const std::shared_ptr<Account>& account) {
    // An account "+" just added, taken back by Cancel, holds nothing to keep.
    if (!justAdded(*account)) snapshotBeforeRemoving(backup::Reason::AccountDelete);
    // This and the count are read before the delete, while currentAccountID_ still names the old
    // account and its entries can still be counted.
    const bool current = std::to_string(account->primaryKey()) == currentAccountID_;
    const int64_t entries = countOf(database(), kCountEntriesSql, account->primaryKey());
    return removeRecord(
        accounts_, "accounts", account,
        [&](const Account& gone) {
            // The count selects the wording: an account Cash with 12 entries gives "Delete account
            // Cash and its 12 entries".
            return countedText({QT_TRANSLATE_NOOP("Brindlet", "Delete account %1"),
                                QT_TRANSLATE_NOOP("Brindlet", "Delete account %1 and its entry"),
                                QT_TRANSLATE_NOOP("Brindlet", "Delete account %1 and its %2 entries")},
                               gone.name(), entries);
        },
        [&] {
            // The current account went: the first one left takes its place.
            if (!current) return WriteResult::done();
            // The removed account is still in accounts_ here, because removeRecord erases it only
            // after the action has committed; hence the comparison. When it was the last one, no
            // new default is set.
            for (const auto& left : accounts_)
                if (left != account) return left->setNewDefaultAccount();
            return WriteResult::done();
        });
}

// Adds the list check and the journal entry around the record's own method of the same name. An
// account not in the list is left alone and counts as done.
WriteResult AppDelegate::setNewDefaultAccount(const std::shared_ptr<Account>& account) {
    if (std::find(accounts_.begin(), accounts_.end(), account) == accounts_.end()) return WriteResult::done();
    return journaled(
        "Could Not Change Default Account", Offer::Quietly, nullptr, [&] { return account->setNewDefaultAccount(); },
        [&] {
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Make %1 the default account"), {account->name()});
        });
}

WriteResult AppDelegate::renameAccount(Account& account, const std::string& name) {
    const std::string before = account.name();
    account.setName(name);
    return savedRecord(
        "Could Not Save Account", account, [&] { return account.dehydrate(); },
        [&] {
            // The first save after an addition is folded into the add action, so the wording stays
            // that of an addition, with the name now entered.
            if (justAdded(account)) return userText(QT_TRANSLATE_NOOP("Brindlet", "Add account %1"), {name});
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Rename account %1 to %2"), {before, name});
        });
}

// ---- transactions

void AppDelegate::loadTransactions() {
    transactions_ = Transaction::loadTransactions(database(), currentAccountID_, false);
}

void AppDelegate::loadTransactionsPending() {
    transactionsPending_ = Transaction::loadTransactions(database(), currentAccountID_, true);
}

namespace {

std::string wordsOf(const Transaction& entry) { return entryWords(entry.category(), entry.amount(), entry.income()); }

std::string addEntryName(const Transaction& added) {
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Add entry %1"), {wordsOf(added)});
}

} // namespace

std::shared_ptr<Transaction> AppDelegate::addTransaction(const SubCategory& spendSubCategory,
                                                         const std::string& amountEntered,
                                                         const std::string& payeeEntered,
                                                         const std::string& memoEntered,
                                                         const std::string& checkEntered) {
    return addRecord(
        transactions_, "transactions", "Could Not Add Entry",
        [&](Database* db) {
            return Transaction::insertNewTransactionIntoDatabase(db, spendSubCategory, amountEntered, payeeEntered,
                                                                 memoEntered, checkEntered);
        },
        addEntryName);
}

std::shared_ptr<Transaction> AppDelegate::addTransactionIncome(const SubCategory& incomeSubCategory,
                                                               const std::string& amountEntered,
                                                               const std::string& payeeEntered,
                                                               const std::string& memoEntered,
                                                               const std::string& checkEntered) {
    return addRecord(
        transactions_, "transactions", "Could Not Add Entry",
        [&](Database* db) {
            return Transaction::insertNewTransactionIncomeIntoDatabase(db, incomeSubCategory, amountEntered,
                                                                       payeeEntered, memoEntered, checkEntered);
        },
        addEntryName);
}

WriteResult AppDelegate::removeTransaction(const std::shared_ptr<Transaction>& transaction) {
    return removeRecord(transactions_, "transactions", transaction, [](const Transaction& gone) {
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Delete entry %1"), {wordsOf(gone)});
    });
}

// The caller sets the fields first. The wording is built after the write, so it shows the entry's
// new category and amount, not the old ones.
WriteResult AppDelegate::saveTransaction(Transaction& transaction) {
    return savedRecord(
        "Could Not Save Entry", transaction, [&] { return transaction.updateTransactionValues(); },
        [&] { return userText(QT_TRANSLATE_NOOP("Brindlet", "Edit entry %1"), {wordsOf(transaction)}); });
}

WriteResult AppDelegate::reconcileTransaction(Transaction& transaction, bool cleared) {
    transaction.setReconcile(cleared ? "1" : "0");
    return savedRecord(
        "Could Not Save Entry", transaction, [&] { return transaction.updateTransactionValues(); },
        [&] {
            return userText(cleared ? QT_TRANSLATE_NOOP("Brindlet", "Mark entry %1 cleared")
                                    : QT_TRANSLATE_NOOP("Brindlet", "Mark entry %1 pending"),
                            {wordsOf(transaction)});
        });
}

// Saves a transfer without adding a record to a list or setting added_, so transactions_ shows it
// only after another load. spendingKey is passed straight on to the insert.
WriteResult AppDelegate::addTransfer(const std::string& amountEntered, const std::string& memoEntered,
                                     int64_t fromAccountID, int64_t toAccountID, int64_t* spendingKey) {
    return journaled(
        "Could Not Save Transfer", Offer::Quietly, nullptr,
        [&] {
            return Transaction::insertNewTransferIntoDatabase(database(), amountEntered, "", memoEntered, "",
                                                              fromAccountID, toAccountID, spendingKey);
        },
        [&] {
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Transfer %1 to %2"),
                            {format::currencyText(format::readAmountText(amountEntered)),
                             getAccountName(std::to_string(toAccountID))});
        });
}

WriteResult AppDelegate::deleteAllTransactions(int64_t accountID) {
    const std::string account = std::to_string(accountID);
    // Taken before the action is opened, while the entries are still there.
    snapshotBeforeRemoving(backup::Reason::DeleteAll);
    return journaled(
        "Could Not Delete Entries", Offer::Undo, nullptr,
        [&] { return runWithTexts(database(), "Could Not Delete Entries", kDeleteAllTransactionsSql, {account}); },
        [&] {
            // changes() counts the rows of the last statement that wrote. journaled asks for the
            // name after the delete and before the commit, so the count is the delete's; a further
            // write in the lambda above would replace it. For 37 entries of Cash the wording is
            // "Delete all 37 entries of Cash".
            return countedText({QT_TRANSLATE_NOOP("Brindlet", "Delete all entries of %1"),
                                QT_TRANSLATE_NOOP("Brindlet", "Delete the entry of %1"),
                                QT_TRANSLATE_NOOP("Brindlet", "Delete all %2 entries of %1")},
                               getAccountName(account), database_.changes());
        });
}

// Works on the rows directly, so records already in transactions_ keep the values they were loaded
// with until the list is loaded again.
WriteResult AppDelegate::reconcileAllTransactions() {
    return journaled(
        "Could Not Clear Entries", Offer::Undo, nullptr,
        [&] { return runWithTexts(database(), "Could Not Clear Entries", kReconcileAllSql, {currentAccountID_}); },
        [&] {
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Mark all entries of %1 cleared"), {currentAccountName_});
        });
}

// ---- categories and subcategories

// The category loads fill their figures in the same pass (one statement each, the record classes'
// own), each list ordered by name.
void AppDelegate::loadSpendCategories() { spendcategories_ = SpendCategory::loadSpendCategories(database()); }

void AppDelegate::loadIncomeCategories() { incomecategories_ = IncomeCategory::loadIncomeCategories(database()); }

void AppDelegate::loadSpendSubCategories(const SpendCategory& spendCategory) {
    // Kept as a copy of the name, since reloadLists replaces the category records and still needs
    // the parent to fill this list.
    spendSubCategoryParent_ = spendCategory.category();
    spendsubcategories_ = SpendSubCategory::loadSpendSubCategories(database(), spendSubCategoryParent_);
}

void AppDelegate::loadIncomeSubCategories(const IncomeCategory& incomeCategory) {
    incomeSubCategoryParent_ = incomeCategory.category();
    incomesubcategories_ = IncomeSubCategory::loadIncomeSubCategories(database(), incomeSubCategoryParent_);
}

namespace {

constexpr const char* kAddCategoryName = QT_TRANSLATE_NOOP("Brindlet", "Add category %1");
constexpr const char* kAddSubCategoryName = QT_TRANSLATE_NOOP("Brindlet", "Add subcategory %1 to %2");

std::string addCategoryName(const Category& added) { return userText(kAddCategoryName, {added.category()}); }

std::string deleteCategoryName(const Category& gone) {
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Delete category %1"), {gone.category()});
}

std::string addSubCategoryName(const SubCategory& added) {
    return userText(kAddSubCategoryName, {added.subcategory(), added.category()});
}

std::string deleteSubCategoryName(const SubCategory& gone) {
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Delete subcategory %1 of %2"), {gone.subcategory(), gone.category()});
}

} // namespace

std::shared_ptr<SpendCategory> AppDelegate::addSpendCategory() {
    return addRecord(
        spendcategories_, "spendcategories", "Could Not Add Category",
        [](Database* db) { return SpendCategory::insertNewSpendCategoryIntoDatabase(db); }, addCategoryName);
}

WriteResult AppDelegate::removeSpendCategory(const std::shared_ptr<SpendCategory>& category) {
    return removeRecord(spendcategories_, "spendcategories", category, deleteCategoryName);
}

// The record is appended to the loaded list, so parent has to be the category
// loadSpendSubCategories read last; otherwise the list would mix two categories.
std::shared_ptr<SpendSubCategory> AppDelegate::addSpendSubCategory(const SpendCategory& parent) {
    return addRecord(
        spendsubcategories_, "spendsubcategories", "Could Not Add Subcategory",
        [&](Database* db) { return SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(db, parent); },
        addSubCategoryName);
}

WriteResult AppDelegate::removeSpendSubCategory(const std::shared_ptr<SpendSubCategory>& subcategory) {
    return removeRecord(spendsubcategories_, "spendsubcategories", subcategory, deleteSubCategoryName);
}

// The income side mirrors the spending one with its own list and observer key, so a change in how
// one side is handled has to be made on the other as well.
std::shared_ptr<IncomeCategory> AppDelegate::addIncomeCategory() {
    return addRecord(
        incomecategories_, "incomecategories", "Could Not Add Category",
        [](Database* db) { return IncomeCategory::insertNewIncomeCategoryIntoDatabase(db); }, addCategoryName);
}

WriteResult AppDelegate::removeIncomeCategory(const std::shared_ptr<IncomeCategory>& category) {
    return removeRecord(incomecategories_, "incomecategories", category, deleteCategoryName);
}

std::shared_ptr<IncomeSubCategory> AppDelegate::addIncomeSubCategory(const IncomeCategory& parent) {
    return addRecord(
        incomesubcategories_, "incomesubcategories", "Could Not Add Subcategory",
        [&](Database* db) { return IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(db, parent); },
        addSubCategoryName);
}

WriteResult AppDelegate::removeIncomeSubCategory(const std::shared_ptr<IncomeSubCategory>& subcategory) {
    return removeRecord(incomesubcategories_, "incomesubcategories", subcategory, deleteSubCategoryName);
}

std::vector<std::string> AppDelegate::categoryNames(const std::string& income) {
    if (categoryScope() == CategoryScope::Shared) return firstColumn(database(), kCategoryNamesSql, {income});
    return firstColumn(database(), kCategoryNamesOfAccountSql, {income, currentAccountID_});
}

std::vector<std::string> AppDelegate::subCategoryNames(const std::string& income, const std::string& category) {
    return firstColumn(database(), kSubCategoryNamesSql, {income, category});
}

// Offers the other accounts that have at least one category on the given side, in the order of
// accounts_. The current account is left out, since copying from it would only repeat its own
// rows.
RecordList<Account> AppDelegate::accountsToCopyCategoriesFrom(const std::string& income) {
    const std::vector<std::string> withCategories = firstColumn(database(), kAccountsWithCategoriesSql, {income});
    RecordList<Account> others;
    for (const auto& account : accounts_) {
        const std::string key = std::to_string(account->primaryKey());
        if (key != currentAccountID_ &&
            std::find(withCategories.begin(), withCategories.end(), key) != withCategories.end())
            others.push_back(account);
    }
    return others;
}

// Copies into the current account and uses from only for its key and name. The category lists in
// memory stay as they are until they are loaded again.
WriteResult AppDelegate::copyCategories(const Account& from, const std::string& income) {
    constexpr const char* what = "Could Not Copy Categories";
    return journaled(
        what, Offer::Quietly, nullptr,
        [&] {
            // The order follows the statement, where the placeholder for the new account stands in
            // the SELECT list, ahead of those in the WHERE clause. Copying from account 3 into
            // account 7 binds 7, 3 and the side.
            return runWithTexts(database(), what, kCopyCategoriesSql,
                                {currentAccountID_, std::to_string(from.primaryKey()), income});
        },
        [&] { return userText(QT_TRANSLATE_NOOP("Brindlet", "Copy the categories of %1"), {from.name()}); });
}

// Called by itself, this is an action with its own name. From saveCategoryWithSubCategories it
// joins the action already under way, and the wording below is not used.
WriteResult AppDelegate::updateSubCategoryCategories(const std::string& newCategory, const std::string& oldCategory) {
    constexpr const char* what = "Could Not Move Subcategories";
    return journaled(
        what, Offer::Quietly, nullptr,
        [&] {
            return runWithTexts(database(), what, kRenameParentSql, {newCategory, oldCategory});
        },
        [&] {
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Move the subcategories of %1 to %2"),
                            {oldCategory, newCategory});
        });
}

// Runs the statement for the scope in force. It opens no action of its own, so it has to be called
// from within a journaled write for the entries to roll back with the rest. texts comes by value
// because the account is appended to it: new name, old name and side become new name, old name,
// side and account.
WriteResult AppDelegate::carryEntries(const char* sharedSql, const char* accountSql, std::vector<std::string> texts) {
    if (categoryScope() == CategoryScope::Shared)
        return runWithTexts(database(), "Could Not Move Entries", sharedSql, texts);
    texts.push_back(currentAccountID_);
    return runWithTexts(database(), "Could Not Move Entries", accountSql, texts);
}

// Saves a category together with the subcategories and entries filed under its name, as one
// action; besides is an optional last write that joins it. Unlike savedRecord, a failure reverts
// the record whether or not it is still dirty, since the failure can come after the category's own
// write.
WriteResult AppDelegate::saveCategoryWithSubCategories(Category& category, const std::string& oldCategory,
                                                       const std::function<WriteResult()>& besides) {
    constexpr const char* what = "Could Not Save Category";
    // Named from the fields before the write, which drops them.
    const std::string name = category.category();
    const WriteResult written = journaled(
        what, Offer::Quietly, &category,
        [&] {
            // The rows filed under the old name come first, while category still holds the new
            // one; dehydrate drops its fields, so it runs after them. Once a step has failed,
            // those after it are skipped.
            WriteResult step = updateSubCategoryCategories(category.category(), oldCategory);
            if (step && category.category() != oldCategory)
                step = carryEntries(kCarryCategoryEntriesSql, kCarryCategoryEntriesOfAccountSql,
                                    {category.category(), oldCategory, category.income()});
            if (step) step = category.dehydrate();
            if (step && besides) step = besides();
            return step; // each failure was reported by the write that failed; the action rolls back
        },
        [&] {
            // Asked before the rename test, since a new category given its real name would
            // otherwise be worded as a rename.
            if (justAdded(category)) return userText(kAddCategoryName, {name});
            if (name != oldCategory)
                return userText(QT_TRANSLATE_NOOP("Brindlet", "Rename category %1 to %2"), {oldCategory, name});
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Edit category %1"), {name});
        });
    // Read only once the action has rolled back, so the record shows what the file holds.
    if (!written) category.revert();
    return written;
}

WriteResult AppDelegate::renameSubCategory(SubCategory& subcategory, const std::string& name) {
    const std::string before = subcategory.subcategory(), parent = subcategory.category();
    subcategory.setSubcategory(name);
    return savedRecord(
        "Could Not Save Subcategory", subcategory,
        [&] {
            // The entries filed under the old name go along, in the same action.
            WriteResult step = WriteResult::done();
            // Renaming Fuel to Petrol under Car binds Petrol, Car, Fuel and the side, plus the
            // account where categories are not shared.
            if (name != before)
                step = carryEntries(kCarrySubCategoryEntriesSql, kCarrySubCategoryEntriesOfAccountSql,
                                    {name, parent, before, subcategory.income()});
            // A failed carry skips the subcategory's own write, and the failure returned makes the
            // whole action roll back.
            if (step) step = subcategory.dehydrate();
            return step;
        },
        [&] {
            if (justAdded(subcategory)) return userText(kAddSubCategoryName, {name, parent});
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Rename subcategory %1 to %2"), {before, name});
        });
}

} // namespace brindlet
