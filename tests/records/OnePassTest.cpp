// The one-pass list loads give exactly what a record made by key gives, for every record, under
// both scopes and from either account: the statement for one record is the oracle.
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// A ledger written straight into the file, with the cases that decide figures.
struct Fixture {
    // Also becomes part of the test's name, with everything but letters and digits taken out, so
    // it must stay unique after that.
    const char* name;
    // Fills a started ledger whose categories and subcategories were emptied. The second argument
    // is the ID of the second account as text, ready to be put into SQL; account 1 is the first.
    std::function<void(TestLedger&, const std::string& other)> write;
};

// Food has 12.34 + 1.50 - 0.50 = 13.34 spent in account 1, leaving 86.66 of its 100,00. The other
// account's -12,34 brings the shared sum down to 1.00, leaving 99.00. Both separators and both
// signs thus meet in one category.
void bothSeparatorsAndSigns(TestLedger& l, const std::string& other) {
    l.addCategory("Food", "0", "100,00");
    l.addCategory("Rent", "0", "500.00", "1", "0");
    // Written as plain SQL to get a budget that is NULL, which differs from the empty text of Pay
    // and Gifts.
    l.exec("INSERT INTO tblCategories (category, income, budget, AccountID) VALUES ('Toys', '0', NULL, 1)");
    l.addCategory("Pay", "1", "", "1", "1", "0");
    l.addCategory("Gifts", "1", "");
    l.addSubCategory("Food", "Lunch", "0");
    l.addSubCategory("Food", "Dinner", "0");
    l.addSubCategory("Pay", "Bonus", "1");
    l.addRow("Food", "Lunch", "12,34", "0", day(3));
    l.addRow("Food", "Lunch", "1.50", "0", day(4));
    l.addRow("Food", "Dinner", "-,50", "0", day(4));
    l.addRow("Food", "", "-12,34", "0", day(5), other);
    l.addRow("Rent", "", "950.00", "0", day(6));
    l.addRow("Pay", "Bonus", "100,00", "1", day(6));
    l.addRow("Pay", "", "25,50", "1", day(7), other);
    l.addRow("Gifts", "", "abc", "1", day(7));
}

// Each account has its own budget start, day 10 for account 1 and day 12 for the other. The rows
// lie around both: the 4,00 of day 11 comes before the other account's start and the 8,00 of day
// 13 after it, so using the wrong account's date changes the sum.
void budgetStartsStrictlyLater(TestLedger& l, const std::string& other) {
    l.addCategory("Food", "0", "50.00");
    l.addCategory("Food", "0", "70,00", other); // the same name in the other account
    l.addCategory("Pay", "1", "", other);
    l.addSubCategory("Food", "Lunch", "0");
    l.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (" + std::to_string(day(10)) + ", 1), (" +
           std::to_string(day(12)) + ", " + other + ")");
    l.addRow("Food", "Lunch", "1.00", "0", day(10));     // at the start: does not count
    l.addRow("Food", "Lunch", "2.00", "0", day(10) + 1); // one second later: counts
    l.addRow("Food", "Lunch", "4,00", "0", day(11), other);
    l.addRow("Food", "Lunch", "8,00", "0", day(13), other);
    l.addRow("Pay", "", "16.00", "1", day(11));
    l.addRow("Pay", "", "32.00", "1", day(13), other);
}

// Lunch is a subcategory of Food, Work and Pay, so a sum has to match the parent as well as the
// name. Across both accounts Food/Lunch is 3.00 and Work/Lunch 5 + 7 = 12.00; matching by Lunch
// alone would mix them into 15.00. The pair Work/Lunch has two rows, and a join that met both
// would count its spending twice.
void namesSharedAcrossParentsAndAccounts(TestLedger& l, const std::string& other) {
    l.addCategory("Food", "0", "10.00");
    l.addCategory("Work", "0", "20.00", other);
    l.addCategory("Work", "0", "30.00");
    l.addCategory("Pay", "1", "");
    l.addCategory("Pay", "1", "", other);
    for (const char* parent : {"Food", "Work"}) l.addSubCategory(parent, "Lunch", "0");
    l.addSubCategory("Work", "Lunch", "0"); // a second row of the same pair
    l.addSubCategory("Pay", "Lunch", "1");
    l.addRow("Food", "Lunch", "3.00", "0", day(2));
    l.addRow("Work", "Lunch", "5,00", "0", day(2));
    l.addRow("Work", "Lunch", "7.00", "0", day(2), other);
    l.addRow("Work", "", "11.00", "0", day(2));
    l.addRow("Pay", "Lunch", "13.00", "1", day(2), other);
    // Three rows with NULL where the others have text: one without category and subcategory, one
    // without amount, one without date. They show whether a grouped sum and a sum by key treat
    // NULL alike.
    l.exec("INSERT INTO tblTransactions (category, subcategory, amount, income, date, AccountID) VALUES "
           "(NULL, NULL, '1.00', '0', " +
           std::to_string(day(2)) + ", 1), ('Food', 'Lunch', NULL, '0', " + std::to_string(day(2)) +
           ", 1), ('Food', 'Lunch', '9.00', '0', NULL, 1)");
}

const Fixture kFixtures[] = {
    {"both separators and signs", bothSeparatorsAndSigns},
    {"budget starts strictly later", budgetStartsStrictlyLater},
    {"names shared across parents and accounts", namesSharedAcrossParentsAndAccounts},
};

// The fieldsOf() overloads turn a record into the texts that are compared, so a getter left out
// here is not checked by this test. The first text must be the column that the caller's name query
// selects, because expectSameAsOneByOne() takes it as the record's name.
std::vector<std::string> fieldsOf(const SpendCategory& c) {
    return {c.category(), c.budgetAmount(), c.spentAmount(), c.leftoverAmount(), c.budgetON(), c.subsON()};
}
std::vector<std::string> fieldsOf(const IncomeCategory& c) { return {c.category(), c.spentAmount(), c.subsON()}; }
// Serves spend and income subcategories alike. The parent category comes first, and so the name
// queries for subcategories select category.
std::vector<std::string> fieldsOf(const SubCategory& c) { return {c.category(), c.subcategory(), c.spentAmount()}; }
// A missing date gets a word of its own, so it can't be taken for a date of 0.
std::string dateText(const std::optional<double>& date) { return date ? std::to_string(*date) : "none"; }
std::vector<std::string> fieldsOf(const Transaction& t) {
    return {t.category(), t.subcategory(), t.amount(),   dateText(t.createdate()), t.income(), t.payee(),
            t.memo(),     t.checknum(),    t.reconcile()};
}
// Differs from the Transaction overload in its last field: the account in place of the reconcile
// mark.
std::vector<std::string> fieldsOf(const ExportTransaction& t) {
    return {t.category(), t.subcategory(), t.amount(),   dateText(t.createdate()), t.income(), t.payee(),
            t.memo(),     t.checknum(),    t.accountID()};
}
std::vector<std::string> fieldsOf(const Account& a) { return {a.name(), a.setdefault()}; }
std::vector<std::string> fieldsOf(const ExportBudgetTotals& c) {
    return {c.category(), c.budgetAmount(), c.spentAmount(), c.leftoverAmount()};
}

// The list holds the rows of the one-pass list statement, in its order of names, each record equal
// to the one made by key.
template <class T, class MakeByKey>
void expectSameAsOneByOne(TestLedger& ledger, const RecordList<T>& list, const std::string& idSql,
                          const std::string& nameColumnSql, MakeByKey makeByKey) {
    // Two plain queries say what the list must hold, one giving the keys and one the names in
    // order. Each record is then compared with a fresh one made by key, which catches wrong
    // figures, while the keys and names catch rows that are missing, doubled or out of place.
    std::vector<std::string> keys, names;
    for (const auto& row : ledger.rows(idSql)) keys.push_back(row[0]);
    for (const auto& row : ledger.rows(nameColumnSql)) names.push_back(row[0]);
    std::vector<std::string> listKeys, listNames;
    for (const auto& record : list) {
        listKeys.push_back(std::to_string(record->primaryKey()));
        // Asked before any getter is called, so the list load itself must have filled the record.
        EXPECT_TRUE(record->isLoaded());
        const T one = makeByKey(record->primaryKey());
        EXPECT_EQ(fieldsOf(*record), fieldsOf(one)) << idSql << " key " << record->primaryKey();
        listNames.push_back(fieldsOf(*record)[0]);
    }
    // Names are compared unsorted, which checks the order of the list.
    EXPECT_EQ(listNames, names) << idSql;
    // Rows of equal name, such as the two Food categories under the shared scope, may come in
    // either order, so the keys are compared as sets. They sort as text, "10" before "2", which
    // does no harm as both sides sort alike.
    std::sort(keys.begin(), keys.end());
    std::sort(listKeys.begin(), listKeys.end());
    EXPECT_EQ(listKeys, keys) << idSql;
}

// GoogleTest finds this by the type of the parameter and prints the name in its messages, where it
// would otherwise print the bytes of the struct.
void PrintTo(const Fixture& c, std::ostream* os) { *os << c.name; }

// The parameter is the fixture alone; the ledger is made and started inside the test.
class OnePassTest : public ::testing::TestWithParam<Fixture> {};

} // namespace

// Runs once for each fixture. After the fixture is written, every kind of list is loaded under
// both scopes and from both accounts, four rounds in all, and checked record by record. Nothing is
// written after that, so the rounds differ in their settings alone.
TEST_P(OnePassTest, EveryListedRecordEqualsTheRecordReadByKey) {
    TestLedger ledger;
    ledger.start();
    // Clears the categories already there after the start, so that the figures come from those the
    // fixture writes.
    ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
    // The second account has to exist before the fixture runs, as its rows carry the new ID.
    const std::string other = std::to_string(ledger.addAccount("Savings"));
    GetParam().write(ledger, other);
    AppDelegate& app = ledger.app();
    Database* db = ledger.db();

    // Accounts depend on neither scope nor current account, so one check outside the loops is
    // enough.
    app.loadAccounts();
    expectSameAsOneByOne(ledger, app.accounts(), "SELECT ID FROM tblAccounts ORDER BY Name",
                         "SELECT COALESCE(Name,'') FROM tblAccounts ORDER BY Name",
                         [&](int64_t key) { return Account(key, db); });

    for (const char* scope : {"1", "2"}) {
        for (const std::string& account : {std::string("1"), other}) {
            SCOPED_TRACE(std::string("scope ") + scope + ", account " + account);
            // The constructors by key get no scope or account for their figures, so the list and
            // the single records must both be read while the same settings hold.
            app.setCatScopeMode(scope);
            app.setCurrentAccountID(account);
            const bool shared = Settings::scopeOf(scope) == CategoryScope::Shared;
            // Under the shared scope the expected lists run over both accounts; otherwise they
            // hold the current account's categories alone.
            const std::string accountCondition = shared ? "" : " AND AccountID=" + account;

            app.loadSpendCategories();
            expectSameAsOneByOne(ledger, app.spendcategories(),
                                 "SELECT ID FROM tblCategories WHERE Income = '0'" + accountCondition +
                                     " ORDER BY category",
                                 "SELECT COALESCE(category,'') FROM tblCategories WHERE Income = '0'" +
                                     accountCondition + " ORDER BY category",
                                 [&](int64_t key) { return SpendCategory(key, db); });

            app.loadIncomeCategories();
            expectSameAsOneByOne(ledger, app.incomecategories(),
                                 "SELECT ID FROM tblCategories WHERE Income = '1'" + accountCondition +
                                     " ORDER BY category",
                                 "SELECT COALESCE(category,'') FROM tblCategories WHERE Income = '1'" +
                                     accountCondition + " ORDER BY category",
                                 [&](int64_t key) { return IncomeCategory(key, db); });

            // The loop runs over a copy of the list, which keeps the parents in place whatever the
            // loads inside do to the app's own list.
            for (const auto& parent : RecordList<SpendCategory>(app.spendcategories())) {
                app.loadSpendSubCategories(*parent);
                // The parent's name goes into the SQL as it is, so category names in the fixtures
                // must be free of apostrophes. No account condition is added under either scope:
                // subcategories are listed by the name of their parent.
                const std::string where = " FROM tblSubCategories WHERE Category='" + parent->category() +
                                          "' AND Income = '0' ORDER BY subcategory";
                expectSameAsOneByOne(ledger, app.spendsubcategories(), "SELECT ID" + where,
                                     "SELECT COALESCE(category,'')" + where,
                                     [&](int64_t key) { return SpendSubCategory(key, db); });
            }
            for (const auto& parent : RecordList<IncomeCategory>(app.incomecategories())) {
                app.loadIncomeSubCategories(*parent);
                const std::string where = " FROM tblSubCategories WHERE Category='" + parent->category() +
                                          "' AND Income = '1' ORDER BY subcategory";
                expectSameAsOneByOne(ledger, app.incomesubcategories(), "SELECT ID" + where,
                                     "SELECT COALESCE(category,'')" + where,
                                     [&](int64_t key) { return IncomeSubCategory(key, db); });
            }

            // The first period takes in all the dated rows, the second cuts some off. In the first
            // fixture days 4 to 6 leave out the 12,34 of day 3, so Food in account 1 falls from
            // 13.34 to 1.00, while Rent on day 6 lies on the end and counts.
            for (const auto& [from, to] : {std::pair{day(1), day(30)}, std::pair{day(4), day(6)}}) {
                app.loadExportBudgetTotals(from, to);
                RecordList<ExportBudgetTotals> rows;
                // The app keeps both kinds of export row in one list of variants; std::get throws
                // if a row is of the other kind.
                for (const auto& row : app.exporttransactions())
                    rows.push_back(std::get<std::shared_ptr<ExportBudgetTotals>>(row));
                // The budget export lists the spend categories of both accounts under either
                // scope, so the account condition is absent here. The lambda copies from and to by
                // name because they are structured bindings, which a plain reference capture
                // doesn't take before C++20.
                expectSameAsOneByOne(
                    ledger, rows, "SELECT ID FROM tblCategories WHERE Income = '0' ORDER BY category",
                    "SELECT COALESCE(category,'') FROM tblCategories WHERE Income = '0' ORDER BY category",
                    [&, from = from, to = to](int64_t key) { return ExportBudgetTotals(key, db, from, to); });
            }

            // The lists without figures: their order is that of the statement by key, key for key.
            const std::string history = "FROM tblTransactions WHERE AccountID=" + account;
            // The row without a date belongs to this list and comes last, as SQLite sorts NULL
            // below every value.
            app.loadTransactions();
            expectSameAsOneByOne(ledger, app.transactions(), "SELECT ID " + history + " ORDER BY date DESC LIMIT 500",
                                 "SELECT COALESCE(category,'') " + history + " ORDER BY date DESC LIMIT 500",
                                 [&](int64_t key) { return Transaction(key, db); });
            app.loadTransactionsPending();
            expectSameAsOneByOne(ledger, app.transactionsPending(),
                                 "SELECT ID " + history + " AND Reconcile='0' ORDER BY date DESC LIMIT 500",
                                 "SELECT COALESCE(category,'') " + history +
                                     " AND Reconcile='0' ORDER BY date DESC LIMIT 500",
                                 [&](int64_t key) { return Transaction(key, db); });
            for (const bool all : {false, true}) {
                // Replaces the budget rows in the app's export list with transactions. Both ends
                // of the range count, and the row without a date drops out, since a comparison
                // with NULL is never true.
                app.loadExportTransactions(day(1), day(12), all);
                RecordList<ExportTransaction> rows;
                for (const auto& row : app.exporttransactions())
                    rows.push_back(std::get<std::shared_ptr<ExportTransaction>>(row));
                const std::string range = "FROM tblTransactions WHERE (date >= " + std::to_string(day(1)) +
                                          " AND date <= " + std::to_string(day(12)) + ")" +
                                          (all ? "" : " AND accountid=" + account) + " ORDER BY date";
                expectSameAsOneByOne(ledger, rows, "SELECT ID " + range, "SELECT COALESCE(category,'') " + range,
                                     [&](int64_t key) { return ExportTransaction(key, db); });
            }
        }
    }
}

// Makes one test of each fixture, named after it.
INSTANTIATE_TEST_SUITE_P(Fixtures, OnePassTest, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             std::string name;
                             // GoogleTest doesn't allow spaces in test names, so "both separators
                             // and signs" becomes "bothseparatorsandsigns". The cast is needed
                             // because isalnum() is undefined for negative char values.
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });
