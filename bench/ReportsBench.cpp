// What find, the charts' data and the budget history cost on the generated ledgers of 100,000 and
// 1,000,000 entries, each next to one full scan of the entries in the same process
// ("SELECT sum(amount) FROM tblTransactions"), with the ratio.
//
//     reports_bench [--sizes 100000,1000000]
#include "LedgerCache.h"
#include "SizesOption.h"
#include "Timing.h"
#include "core/AppDelegate.h"
#include "reports/BudgetHistory.h"
#include "reports/Charts.h"
#include "reports/Find.h"

#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

using namespace brindlet;

namespace {

// Settings go to a temporary folder, but the ledger is the cached one itself, kept for later runs,
// so the work timed here must only read. The folder is declared before the app and so outlives it.
void benchSize(int size) {
    const std::string folder = bench::cachedLedgerFolder(size);
    QTemporaryDir settings;
    AppDelegate app(bench::ledgerEnvironment(folder, settings.path().toStdString()));
    app.applicationDidFinishLaunching();
    Database* db = app.database();
    // The statement is prepared inside the timed work, so that cost counts in each run. The result
    // divides the time of every row below.
    const double scan = bench::medianOf([&] {
        Statement all(db->handle(), "SELECT sum(amount) FROM tblTransactions");
        all.step();
    });
    // Keeps the count from the last run. Work of 30 ms beside a scan of 20 ms prints a ratio of
    // 1.500. The flush shows each row before the next one, perhaps a long one, starts.
    auto row = [&](const std::string& what, const std::function<size_t()>& work) {
        size_t found = 0;
        const double ms = bench::medianOf([&] { found = work(); });
        std::printf("| %9d | %-58s | %9zu | %10.3f | %10.3f | %6.3f |\n", size, what.c_str(), found, ms, scan,
                    ms / scan);
        std::fflush(stdout);
    };
    auto find = [&](const std::string& what, reports::FindQuery query) {
        row("find " + what, [&, query] { return reports::findEntries(db, query, "en_US").keys.size(); });
    };
    auto words = [](const char* typed) {
        reports::FindQuery query;
        query.words = typed;
        return query;
    };
    // Payee numbers repeat every 300 entries, so 333 of 100,000 entries have the payee "Payee
    // 123".
    find("\"Payee 123\" (two words)", words("Payee 123"));
    find("\"123\" (a payee's number or an amount)", words("123"));
    find("\"plumber\" (no entry)", words("plumber"));
    reports::FindQuery pending = words("Sub 7");
    // One account in five and a quarter pending leave about one entry in twenty, some 5,000 of
    // 100,000, for the words to match.
    pending.cleared = reports::ClearedFilter::Pending;
    pending.accountID = "1";
    find("\"Sub 7\" in account 1, pending", pending);
    reports::FindQuery month = words("Payee 12");
    month.from = 1654041600.0; // June 2022
    // The last whole second of 30 June in UTC, one short of 1 July.
    month.to = 1656633599.0;
    find("\"Payee 12\" in one month", month);
    // The charts' data, of account 1 and of every account, the budget history and the carries.
    const double now = 1767225600.0; // the generated ledger's last day
    // The budget reset date the generator writes for every account, halfway between its first and
    // last date; it has to follow a change of those dates.
    const std::optional<double> start = 1688342400.0;
    for (const std::optional<std::string>& account : {std::optional<std::string>("1"), std::optional<std::string>()}) {
        const std::string of = account ? ", account 1" : ", every account";
        row("spending by category, current period" + of,
            [&] { return reports::spendingByCategory(db, account, start).size(); });
        row("spend and earn by month, 12 months" + of,
            [&] { return reports::spendAndEarnByMonth(db, account, now).size(); });
        row("budget history, rollover chain" + of, [&] { return reports::budgetHistory(db, account).categories.size(); });
    }
    // Takes no account, so it runs once, outside the loop.
    row("balances by month, every account, 12 months", [&] { return reports::balancesByMonth(db, now).size(); });
    app.applicationWillTerminate();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{100000, 1000000};
    // Arguments are read in pairs: a last option without a value is ignored, and so is a pair with
    // another name.
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--sizes") sizes = bench::sizesFrom(argv[i + 1]);
    std::printf("| %9s | %-58s | %9s | %10s | %10s | %6s |\n", "entries", "work", "rows", "ms", "scan ms", "ratio");
    for (int size : sizes) benchSize(size);
    return 0;
}
