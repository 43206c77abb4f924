#include "AppDelegate.h"

#include <algorithm>
#include <vector>

namespace brindlet {
namespace {

constexpr const char* kDeleteAllTransactionsSql = "DELETE FROM tblTransactions WHERE accountid=?";
constexpr const char* kReconcileAllSql =
    "UPDATE tblTransactions SET reconcile='1' WHERE (reconcile='0' OR reconcile IS NULL) AND accountid=?";
constexpr const char* kRenameParentSql = "UPDATE tblSubcategories SET Category=? WHERE Category=?";
// Entries are filed by name: a renamed category or subcategory takes the entries of its side along,
// those of every account where categories are shared, else those of the current account (the
// last parameter), whose categories they are.
constexpr const char* kCarryCategoryEntriesSql = "UPDATE tblTransactions SET category=? WHERE category=? AND income=?";
constexpr const char* kCarryCategoryEntriesOfAccountSql =
    "UPDATE tblTransactions SET category=? WHERE category=? AND income=? AND AccountID=?";
constexpr const char* kCarrySubCategoryEntriesSql =
    "UPDATE tblTransactions SET subcategory=? WHERE category=? AND subcategory=? AND income=?";
constexpr const char* kCarrySubCategoryEntriesOfAccountSql =
    "UPDATE tblTransactions SET subcategory=? WHERE category=? AND subcategory=? AND income=? AND AccountID=?";

// The names an entry of one side can be filed under: the categories of the scope in force (the
// current account's, as the last parameter, unless they are shared), and the subcategories of one
// of them.
constexpr const char* kCategoryNamesSql =
    "SELECT DISTINCT COALESCE(category,'') FROM tblCategories WHERE Income=? ORDER BY 1";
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
    return reportFailure(writeResultOf(statement, statement.step()), what);
}

} // namespace

template <class T, class Insert>
std::shared_ptr<T> AppDelegate::addRecord(RecordList<T>& list, const char* key, Insert insert) {
    const InsertResult inserted = insert(database());
    if (!inserted) return nullptr; // reported by the insert; the list keeps showing what the file holds
    const std::size_t index = list.size();
    auto record = std::make_shared<T>(inserted.key, database());
    observers_.announce({key, ListChange::Kind::Insertion, ListChange::Phase::WillChange, index});
    list.push_back(record);
    observers_.announce({key, ListChange::Kind::Insertion, ListChange::Phase::DidChange, index});
    return record;
}

template <class T>
WriteResult AppDelegate::removeRecord(RecordList<T>& list, const char* key, const std::shared_ptr<T>& record) {
    const auto found = std::find(list.begin(), list.end(), record);
    if (found == list.end()) return WriteResult::done();
    const auto index = static_cast<std::size_t>(found - list.begin());
    WriteResult removed = record->deleteFromDatabase();
    if (!removed) return removed; // reported by the record; the row and the list entry stay
    observers_.announce({key, ListChange::Kind::Removal, ListChange::Phase::WillChange, index});
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    observers_.announce({key, ListChange::Kind::Removal, ListChange::Phase::DidChange, index});
    return removed;
}

// ---- accounts

// Every load is one statement, the record class's own, giving each record its fields in the same pass.

void AppDelegate::loadAccounts() { accounts_ = Account::loadAccounts(database()); }

std::shared_ptr<Account> AppDelegate::addAccount() {
    return addRecord(accounts_, "accounts", [](Database* db) { return Account::insertNewAccountIntoDatabase(db); });
}

WriteResult AppDelegate::removeAccount(const std::shared_ptr<Account>& account) {
    return removeRecord(accounts_, "accounts", account);
}

WriteResult AppDelegate::setNewDefaultAccount(const std::shared_ptr<Account>& account) {
    if (std::find(accounts_.begin(), accounts_.end(), account) == accounts_.end()) return WriteResult::done();
    return account->setNewDefaultAccount();
}

// ---- transactions

void AppDelegate::loadTransactions() {
    transactions_ = Transaction::loadTransactions(database(), currentAccountID_, false);
}

void AppDelegate::loadTransactionsPending() {
    transactionsPending_ = Transaction::loadTransactions(database(), currentAccountID_, true);
}

std::shared_ptr<Transaction> AppDelegate::addTransaction(const SubCategory& spendSubCategory,
                                                         const std::string& amountEntered,
                                                         const std::string& payeeEntered,
                                                         const std::string& memoEntered,
                                                         const std::string& checkEntered) {
    return addRecord(transactions_, "transactions", [&](Database* db) {
        return Transaction::insertNewTransactionIntoDatabase(db, spendSubCategory, amountEntered, payeeEntered,
                                                             memoEntered, checkEntered);
    });
}

std::shared_ptr<Transaction> AppDelegate::addTransactionIncome(const SubCategory& incomeSubCategory,
                                                               const std::string& amountEntered,
                                                               const std::string& payeeEntered,
                                                               const std::string& memoEntered,
                                                               const std::string& checkEntered) {
    return addRecord(transactions_, "transactions", [&](Database* db) {
        return Transaction::insertNewTransactionIncomeIntoDatabase(db, incomeSubCategory, amountEntered, payeeEntered,
                                                                   memoEntered, checkEntered);
    });
}

WriteResult AppDelegate::removeTransaction(const std::shared_ptr<Transaction>& transaction) {
    return removeRecord(transactions_, "transactions", transaction);
}

WriteResult AppDelegate::addTransfer(const std::string& amountEntered, const std::string& memoEntered,
                                     int64_t fromAccountID, int64_t toAccountID) {
    return Transaction::insertNewTransferIntoDatabase(database(), amountEntered, "", memoEntered, "", fromAccountID,
                                                      toAccountID);
}

WriteResult AppDelegate::deleteAllTransactions(int64_t accountID) {
    return runWithTexts(database(), "Could Not Delete Entries", kDeleteAllTransactionsSql, {std::to_string(accountID)});
}

WriteResult AppDelegate::reconcileAllTransactions() {
    return runWithTexts(database(), "Could Not Clear Entries", kReconcileAllSql, {currentAccountID_});
}

// ---- categories and subcategories

// The category loads fill their figures in the same pass (one statement each, the record classes'
// own), each list ordered by name.
void AppDelegate::loadSpendCategories() { spendcategories_ = SpendCategory::loadSpendCategories(database()); }

void AppDelegate::loadIncomeCategories() { incomecategories_ = IncomeCategory::loadIncomeCategories(database()); }

void AppDelegate::loadSpendSubCategories(const SpendCategory& spendCategory) {
    spendsubcategories_ = SpendSubCategory::loadSpendSubCategories(database(), spendCategory.category());
}

void AppDelegate::loadIncomeSubCategories(const IncomeCategory& incomeCategory) {
    incomesubcategories_ = IncomeSubCategory::loadIncomeSubCategories(database(), incomeCategory.category());
}

std::shared_ptr<SpendCategory> AppDelegate::addSpendCategory() {
    return addRecord(spendcategories_, "spendcategories",
                     [](Database* db) { return SpendCategory::insertNewSpendCategoryIntoDatabase(db); });
}

WriteResult AppDelegate::removeSpendCategory(const std::shared_ptr<SpendCategory>& category) {
    return removeRecord(spendcategories_, "spendcategories", category);
}

std::shared_ptr<SpendSubCategory> AppDelegate::addSpendSubCategory(const SpendCategory& parent) {
    return addRecord(spendsubcategories_, "spendsubcategories",
                     [&](Database* db) { return SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(db, parent); });
}

WriteResult AppDelegate::removeSpendSubCategory(const std::shared_ptr<SpendSubCategory>& subcategory) {
    return removeRecord(spendsubcategories_, "spendsubcategories", subcategory);
}

std::shared_ptr<IncomeCategory> AppDelegate::addIncomeCategory() {
    return addRecord(incomecategories_, "incomecategories",
                     [](Database* db) { return IncomeCategory::insertNewIncomeCategoryIntoDatabase(db); });
}

WriteResult AppDelegate::removeIncomeCategory(const std::shared_ptr<IncomeCategory>& category) {
    return removeRecord(incomecategories_, "incomecategories", category);
}

std::shared_ptr<IncomeSubCategory> AppDelegate::addIncomeSubCategory(const IncomeCategory& parent) {
    return addRecord(incomesubcategories_, "incomesubcategories", [&](Database* db) {
        return IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(db, parent);
    });
}

WriteResult AppDelegate::removeIncomeSubCategory(const std::shared_ptr<IncomeSubCategory>& subcategory) {
    return removeRecord(incomesubcategories_, "incomesubcategories", subcategory);
}

std::vector<std::string> AppDelegate::categoryNames(const std::string& income) {
    if (categoryScope() == CategoryScope::Shared) return firstColumn(database(), kCategoryNamesSql, {income});
    return firstColumn(database(), kCategoryNamesOfAccountSql, {income, currentAccountID_});
}

std::vector<std::string> AppDelegate::subCategoryNames(const std::string& income, const std::string& category) {
    return firstColumn(database(), kSubCategoryNamesSql, {income, category});
}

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

WriteResult AppDelegate::copyCategories(const Account& from, const std::string& income) {
    return runWithTexts(database(), "Could Not Copy Categories", kCopyCategoriesSql,
                        {currentAccountID_, std::to_string(from.primaryKey()), income});
}

WriteResult AppDelegate::updateSubCategoryCategories(const std::string& newCategory, const std::string& oldCategory) {
    return runWithTexts(database(), "Could Not Move Subcategories", kRenameParentSql, {newCategory, oldCategory});
}

WriteResult AppDelegate::carryEntries(const char* sharedSql, const char* accountSql, std::vector<std::string> texts) {
    if (categoryScope() == CategoryScope::Shared)
        return runWithTexts(database(), "Could Not Move Entries", sharedSql, texts);
    texts.push_back(currentAccountID_);
    return runWithTexts(database(), "Could Not Move Entries", accountSql, texts);
}

WriteResult AppDelegate::saveAsOneUnit(EditableRecord& record, const char* what,
                                       const std::function<WriteResult()>& before) {
    if (!database_.isOpen()) return reportFailure(WriteResult::failed(kNoDatabaseMessage), what);
    WriteResult written = [&] {
        SqlTransaction unit(database_);
        if (!unit.isActive()) return reportFailure(unit.began(), what);
        WriteResult step = before();
        if (step) step = record.dehydrate();
        if (step) step = reportFailure(unit.commit(), what);
        return step; // each failure was reported by the write that failed; the unit rolls back
    }();
    // Read only once the unit has rolled back, so the record shows what the file holds.
    if (!written) record.revert();
    return written;
}

WriteResult AppDelegate::saveCategoryWithSubCategories(Category& category, const std::string& oldCategory) {
    return saveAsOneUnit(category, "Could Not Save Category", [&] {
        WriteResult step = updateSubCategoryCategories(category.category(), oldCategory);
        if (step && category.category() != oldCategory)
            step = carryEntries(kCarryCategoryEntriesSql, kCarryCategoryEntriesOfAccountSql,
                                {category.category(), oldCategory, category.income()});
        return step;
    });
}

WriteResult AppDelegate::saveSubCategoryWithEntries(SubCategory& subcategory, const std::string& oldSubcategory) {
    return saveAsOneUnit(subcategory, "Could Not Save Subcategory", [&] {
        if (subcategory.subcategory() == oldSubcategory) return WriteResult::done();
        return carryEntries(kCarrySubCategoryEntriesSql, kCarrySubCategoryEntriesOfAccountSql,
                            {subcategory.subcategory(), subcategory.category(), oldSubcategory, subcategory.income()});
    });
}

} // namespace brindlet
