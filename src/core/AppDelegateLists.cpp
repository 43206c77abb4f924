#include "AppDelegate.h"

#include <algorithm>

namespace brindlet {
namespace {

constexpr const char* kLoadAccountsSql = "SELECT ID FROM tblAccounts ORDER BY Name";
constexpr const char* kLoadTransactionsSql =
    "SELECT ID FROM tblTransactions WHERE AccountID=? ORDER BY date DESC LIMIT 500";
constexpr const char* kLoadPendingSql =
    "SELECT ID FROM tblTransactions WHERE AccountID=? AND Reconcile='0' ORDER BY date DESC LIMIT 500";
constexpr const char* kLoadSpendCategoriesSharedSql =
    "SELECT ID FROM tblCategories WHERE Income = '0' ORDER BY category";
constexpr const char* kLoadSpendCategoriesSql =
    "SELECT ID FROM tblCategories WHERE Income = '0' AND AccountID=? ORDER BY category";
constexpr const char* kLoadIncomeCategoriesSharedSql =
    "SELECT ID FROM tblCategories WHERE Income = '1' ORDER BY category";
constexpr const char* kLoadIncomeCategoriesSql =
    "SELECT ID FROM tblCategories WHERE Income = '1' AND AccountID=? ORDER BY category";
constexpr const char* kLoadSpendSubCategoriesSql =
    "SELECT ID FROM tblSubCategories WHERE Category=? AND Income = '0' ORDER BY subcategory";
constexpr const char* kLoadIncomeSubCategoriesSql =
    "SELECT ID FROM tblSubCategories WHERE Category=? AND Income = '1' ORDER BY subcategory";
constexpr const char* kDeleteAllTransactionsSql = "DELETE FROM tblTransactions WHERE accountid=?";
constexpr const char* kReconcileAllSql =
    "UPDATE tblTransactions SET reconcile='1' WHERE (reconcile='0' OR reconcile IS NULL) AND accountid=?";
constexpr const char* kRenameParentSql = "UPDATE tblSubcategories SET Category=? WHERE Category=?";

// Steps a statement with one text parameter once.
void runWithText(Database* db, const char* sql, const std::string& first, const std::string* second = nullptr) {
    Statement statement(db ? db->handle() : nullptr, sql);
    statement.bindText(1, first);
    if (second) statement.bindText(2, *second);
    statement.step();
}

} // namespace

template <class T> RecordList<T> AppDelegate::loadRecords(const char* sql, const std::string* parameter) {
    RecordList<T> list;
    Statement query(database_.handle(), sql);
    if (parameter) query.bindText(1, *parameter);
    while (query.step() == SQLITE_ROW) list.push_back(std::make_shared<T>(query.columnInt(0), database()));
    return list;
}

template <class T, class Insert> void AppDelegate::addRecord(RecordList<T>& list, const char* key, Insert insert) {
    const int32_t newKey = insert(database());
    const std::size_t index = list.size();
    auto record = std::make_shared<T>(newKey, database());
    observers_.announce({key, ListChange::Kind::Insertion, ListChange::Phase::WillChange, index});
    list.push_back(std::move(record));
    observers_.announce({key, ListChange::Kind::Insertion, ListChange::Phase::DidChange, index});
}

template <class T>
void AppDelegate::removeRecord(RecordList<T>& list, const char* key, const std::shared_ptr<T>& record) {
    const auto found = std::find(list.begin(), list.end(), record);
    if (found == list.end()) return;
    const auto index = static_cast<std::size_t>(found - list.begin());
    record->deleteFromDatabase();
    observers_.announce({key, ListChange::Kind::Removal, ListChange::Phase::WillChange, index});
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    observers_.announce({key, ListChange::Kind::Removal, ListChange::Phase::DidChange, index});
}

// ---- accounts

void AppDelegate::loadAccounts() { accounts_ = loadRecords<Account>(kLoadAccountsSql, nullptr); }

void AppDelegate::addAccount() {
    addRecord(accounts_, "accounts", [](Database* db) { return Account::insertNewAccountIntoDatabase(db); });
}

void AppDelegate::removeAccount(const std::shared_ptr<Account>& account) {
    removeRecord(accounts_, "accounts", account);
}

void AppDelegate::setNewDefaultAccount(const std::shared_ptr<Account>& account) {
    if (std::find(accounts_.begin(), accounts_.end(), account) != accounts_.end()) account->setNewDefaultAccount();
}

// ---- transactions

void AppDelegate::loadTransactions() {
    transactions_ = loadRecords<Transaction>(kLoadTransactionsSql, &currentAccountID_);
}

void AppDelegate::loadTransactionsPending() {
    transactionsPending_ = loadRecords<Transaction>(kLoadPendingSql, &currentAccountID_);
}

void AppDelegate::addTransaction(const SubCategory& spendSubCategory, const std::string& amountEntered,
                                 const std::string& payeeEntered, const std::string& memoEntered,
                                 const std::string& checkEntered) {
    addRecord(transactions_, "transactions", [&](Database* db) {
        return Transaction::insertNewTransactionIntoDatabase(db, spendSubCategory, amountEntered, payeeEntered,
                                                             memoEntered, checkEntered);
    });
}

void AppDelegate::addTransactionIncome(const SubCategory& incomeSubCategory, const std::string& amountEntered,
                                       const std::string& payeeEntered, const std::string& memoEntered,
                                       const std::string& checkEntered) {
    addRecord(transactions_, "transactions", [&](Database* db) {
        return Transaction::insertNewTransactionIncomeIntoDatabase(db, incomeSubCategory, amountEntered, payeeEntered,
                                                                   memoEntered, checkEntered);
    });
}

void AppDelegate::removeTransaction(const std::shared_ptr<Transaction>& transaction) {
    removeRecord(transactions_, "transactions", transaction);
}

void AppDelegate::addTransfer(const std::string& amountEntered, const std::string& memoEntered, int32_t fromAccountID,
                              int32_t toAccountID) {
    Transaction::insertNewTransferIntoDatabase(database(), amountEntered, "", memoEntered, "", fromAccountID,
                                               toAccountID);
}

void AppDelegate::deleteAllTransactions(int32_t accountID) {
    runWithText(database(), kDeleteAllTransactionsSql, std::to_string(accountID));
}

void AppDelegate::reconcileAllTransactions() { runWithText(database(), kReconcileAllSql, currentAccountID_); }

// ---- categories and subcategories

void AppDelegate::loadSpendCategories() {
    spendcategories_ = isSharedScope(catScopeMode_)
                           ? loadRecords<SpendCategory>(kLoadSpendCategoriesSharedSql, nullptr)
                           : loadRecords<SpendCategory>(kLoadSpendCategoriesSql, &currentAccountID_);
}

void AppDelegate::loadIncomeCategories() {
    incomecategories_ = isSharedScope(catScopeMode_)
                            ? loadRecords<IncomeCategory>(kLoadIncomeCategoriesSharedSql, nullptr)
                            : loadRecords<IncomeCategory>(kLoadIncomeCategoriesSql, &currentAccountID_);
}

void AppDelegate::loadSpendSubCategories(const SpendCategory& spendCategory) {
    const std::string parent = spendCategory.category();
    spendsubcategories_ = loadRecords<SpendSubCategory>(kLoadSpendSubCategoriesSql, &parent);
}

void AppDelegate::loadIncomeSubCategories(const IncomeCategory& incomeCategory) {
    const std::string parent = incomeCategory.category();
    incomesubcategories_ = loadRecords<IncomeSubCategory>(kLoadIncomeSubCategoriesSql, &parent);
}

void AppDelegate::addSpendCategory() {
    addRecord(spendcategories_, "spendcategories",
              [](Database* db) { return SpendCategory::insertNewSpendCategoryIntoDatabase(db); });
}

void AppDelegate::removeSpendCategory(const std::shared_ptr<SpendCategory>& category) {
    removeRecord(spendcategories_, "spendcategories", category);
}

void AppDelegate::addSpendSubCategory(const SpendCategory& parent) {
    addRecord(spendsubcategories_, "spendsubcategories",
              [&](Database* db) { return SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(db, parent); });
}

void AppDelegate::removeSpendSubCategory(const std::shared_ptr<SpendSubCategory>& subcategory) {
    removeRecord(spendsubcategories_, "spendsubcategories", subcategory);
}

void AppDelegate::addIncomeCategory() {
    addRecord(incomecategories_, "incomecategories",
              [](Database* db) { return IncomeCategory::insertNewIncomeCategoryIntoDatabase(db); });
}

void AppDelegate::removeIncomeCategory(const std::shared_ptr<IncomeCategory>& category) {
    removeRecord(incomecategories_, "incomecategories", category);
}

void AppDelegate::addIncomeSubCategory(const IncomeCategory& parent) {
    addRecord(incomesubcategories_, "incomesubcategories",
              [&](Database* db) { return IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(db, parent); });
}

void AppDelegate::removeIncomeSubCategory(const std::shared_ptr<IncomeSubCategory>& subcategory) {
    removeRecord(incomesubcategories_, "incomesubcategories", subcategory);
}

void AppDelegate::updateSubCategoryCategories(const std::string& newCategory, const std::string& oldCategory) {
    runWithText(database(), kRenameParentSql, newCategory, &oldCategory);
}

} // namespace brindlet
