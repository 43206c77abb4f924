// Prints the query plan (EXPLAIN QUERY PLAN) of every statement the application runs to start and
// to fill its lists, figures, balances and exports, on a generated ledger of 10,000 transactions.
// Used to choose the indexes the upgrade makes; run it to see whether a load scans the table.
#include "LedgerCache.h"
#include "core/AppDelegate.h"

#include <QTemporaryDir>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace brindlet;

namespace {

std::vector<std::string> traced;

int onStatement(unsigned, void*, void* statement, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql) traced.emplace_back(sql);
    return 0;
}

void printPlan(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* plan = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr) != SQLITE_OK) return;
    for (int p = 1; p <= sqlite3_bind_parameter_count(plan); ++p) sqlite3_bind_text(plan, p, "1", 1, SQLITE_STATIC);
    std::printf("### %s\n", sql.c_str());
    while (sqlite3_step(plan) == SQLITE_ROW)
        std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
}

} // namespace

int main() {
    QTemporaryDir settings;
    const std::string folder = bench::cachedLedgerFolder(10000);
    AppDelegate app(bench::ledgerEnvironment(folder, settings.path().toStdString()));
    app.openDatabase();
    sqlite3* db = app.database()->handle();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);

    app.keepDatabaseUpToDate();
    app.getCurrentAccount();
    app.loadTransactions();
    app.loadTransactionsPending();
    app.loadAccounts();
    app.returnBalance("1");
    app.returnClearedBalance("1");
    app.returnBalanceAllAccounts();
    app.returnBalancesByAccount();
    app.getPIN();
    for (const char* scope : {"1", "2"}) {
        app.setCatScopeMode(scope);
        app.loadSpendCategories();
        app.loadIncomeCategories();
        app.loadSpendSubCategories(*app.spendcategories().front());
        app.loadIncomeSubCategories(*app.incomecategories().front());
        app.getBudgetTotals();
        app.getLastBudgetResetDate();
        app.loadExportBudgetTotals(1640995200.0, 1672531200.0);
        app.loadExportTransactions(1640995200.0, 1672531200.0, scope[0] == '2');
        // The statements for one record by key, used after an insert.
        SpendCategory spend(app.spendcategories().front()->primaryKey(), app.database());
        IncomeCategory income(app.incomecategories().front()->primaryKey(), app.database());
        SpendSubCategory spendSub(app.spendsubcategories().front()->primaryKey(), app.database());
        ExportBudgetTotals budget(spend.primaryKey(), app.database(), 1640995200.0, 1672531200.0);
    }
    app.returnLastAmount(SpendSubCategory("Spend 1", "Sub 1"));
    app.returnLastPayee(SpendSubCategory("Spend 1", "Sub 1"));
    app.returnLastIncomeAmount(IncomeSubCategory("Earn", ""));
    app.returnLastIncomePayee(IncomeSubCategory("Earn", ""));
    sqlite3_trace_v2(db, 0, nullptr, nullptr);

    std::set<std::string> shown;
    for (const auto& sql : traced)
        if (shown.insert(sql).second) printPlan(db, sql);
    app.applicationWillTerminate();
    return 0;
}
