// How fast the import reads a bank's CSV and a QIF file of as many rows, and how much memory it
// takes, next to sqlite3's own `.import` of the same CSV into a plain table (the integration's
// whole import is held to 3 × that).
//
//     import_bench [--sizes 100000,1000000] [--runs 3]
//
// Each reading runs in a process of its own, so its peak memory is its own: "peak" is how far
// the resident memory grew above where it began. Reading alone stays flat whatever the size; the
// review holds every row for the screen, so it grows with them. "the whole import" is what
// `brindlet import` does on a new ledger: the survey, the review against the working file, the
// snapshot before and the write as one action of the journal; its ratio is the one held to 3.
// "sqlite3 into the ledger" puts the same rows into the entries table of a new ledger with the
// sqlite3 shell alone: the cost of that table's indexes, which the plain table has none of.
#include "LedgerCache.h"
#include "SizesOption.h"
#include "core/AppDelegate.h"
#include "import/ImportReader.h"
#include "import/ImportReview.h"
#include "import/LedgerImport.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace brindlet::importing;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kPayees[] = {
    "REWE Markt GmbH", "Stadtwerke", "COFFEE HOUSE #12",  "Amazon Marketplace", "Fuel & Go",
    "Bäckerei Krume",  "Rent",       "ACME, Inc. Payroll"};

// The same rows as a bank's CSV and as a QIF register: dates over two years, amounts to the cent.
struct Generated {
    std::string csv;
    std::string qif;
};

Generated generate(const std::string& folder, int rows) {
    Generated paths{folder + "/rows.csv", folder + "/rows.qif"};
    std::ofstream csv(paths.csv, std::ios::binary);
    std::ofstream qif(paths.qif, std::ios::binary);
    csv << "Date,Payee,Amount,Memo,Category\n";
    qif << "!Type:Bank\n";
    uint64_t seed = 42;
    auto next = [&seed] { return (seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
    char line[256];
    for (int i = 0; i < rows; ++i) {
        const int day = 1 + static_cast<int>(next() % 28), month = 1 + static_cast<int>(next() % 12);
        const int year = 2023 + static_cast<int>(next() % 2);
        const long cents = static_cast<long>(next() % 50000) - 45000;
        const char* payee = kPayees[next() % std::size(kPayees)];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d,\"%s\",%s%ld.%02ld,\"row %d, \"\"noted\"\"\",Food\n", year,
                      month, day, payee, cents < 0 ? "-" : "", std::labs(cents) / 100, std::labs(cents) % 100, i);
        csv << line;
        std::snprintf(line, sizeof line, "D%02d/%02d/%04d\nT%s%ld.%02ld\nP%s\nMrow %d\nLFood:Market\n^\n", month, day,
                      year, cents < 0 ? "-" : "", std::labs(cents) / 100, std::labs(cents) % 100, payee, i);
        qif << line;
    }
    return paths;
}

long residentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Measured {
    double ms;
    long peakGrowthKiB;
    long rows;
};

// Runs `work` in a child process: its time, the growth of its peak memory, the rows it handled.
Measured inChild(const std::function<long()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const long before = residentKiB();
        const auto started = Clock::now();
        const long rows = work();
        Measured measured{std::chrono::duration<double, std::milli>(Clock::now() - started).count(),
                          residentKiB() - before, rows};
        if (write(pipeEnds[1], &measured, sizeof measured) != sizeof measured) _exit(1);
        _exit(0);
    }
    close(pipeEnds[1]);
    Measured measured{};
    if (read(pipeEnds[0], &measured, sizeof measured) != sizeof measured) std::abort();
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return measured;
}

Measured medianOf(int runs, const std::function<long()>& work) {
    std::vector<Measured> all;
    for (int i = 0; i < runs; ++i) all.push_back(inChild(work));
    std::sort(all.begin(), all.end(), [](const Measured& a, const Measured& b) { return a.ms < b.ms; });
    Measured median = all[all.size() / 2];
    for (const Measured& m : all) median.peakGrowthKiB = std::max(median.peakGrowthKiB, m.peakGrowthKiB);
    return median;
}

// Reads the file's rows, handing each to `each` (after `surveyed` with the survey), as an import does.
long readRows(const std::string& path, const std::function<void(ImportRow&&)>& each = {},
              const std::function<void(const ImportSurvey&)>& surveyed = {}) {
    std::ifstream file(path, std::ios::binary);
    ImportReader reader(file, {.locale = "en_US", .timeZone = "UTC"});
    if (auto problem = reader.survey()) {
        std::fprintf(stderr, "%s\n", problem->message.shown().c_str());
        std::abort();
    }
    if (surveyed) surveyed(reader.surveyed());
    long rows = 0;
    if (auto problem = reader.readRows([&](ImportRow&& row) {
            ++rows;
            if (each) each(std::move(row));
            return true;
        })) {
        std::fprintf(stderr, "%s\n", problem->message.shown().c_str());
        std::abort();
    }
    return rows;
}

// A ledger with no entries: the review's own work, without the SQL the caller adds.
class EmptyLedger final : public LedgerLookup {
public:
    std::vector<LedgerEntry> entriesBetween(const std::string&, double, double) override { return {}; }
    bool hasCategory(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return true;
    }
};

// The CSV imported into a new ledger (the seed, as a first start makes it) through the application object.
long wholeImport(const std::string& folder, const std::string& csv) {
    QTemporaryDir documents(QString::fromStdString(folder + "/ledger-XXXXXX"));
    brindlet::AppDelegate app(
        brindlet::bench::ledgerEnvironment(documents.path().toStdString(), documents.path().toStdString()));
    if (app.applicationDidFinishLaunching()) std::abort();
    LedgerImport import(app, csv, {.locale = "en_US", .timeZone = "UTC"});
    if (import.survey() || import.review()) std::abort();
    const ImportWritten written = import.write();
    if (written.outcome != ImportWritten::Outcome::Written) std::abort();
    app.applicationWillTerminate();
    return static_cast<long>(written.entries);
}

// The same rows put by the sqlite3 shell into the entries table of a new ledger, with its indexes,
// in one transaction: what the ledger's own schema costs, whatever reads the file.
double sqliteIntoLedgerMs(const std::string& folder, const std::string& csv) {
    QTemporaryDir documents(QString::fromStdString(folder + "/shell-XXXXXX"));
    {
        brindlet::AppDelegate app(
            brindlet::bench::ledgerEnvironment(documents.path().toStdString(), documents.path().toStdString()));
        if (app.applicationDidFinishLaunching()) std::abort();
        app.applicationWillTerminate();
    }
    const std::string database = documents.path().toStdString() + "/" + brindlet::kDatabaseFileName;
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("sqlite3", "sqlite3", database.c_str(), (".import --csv " + csv + " plain").c_str(), "BEGIN",
               "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, AccountID, "
               "checknum, reconcile) SELECT Category, '', Amount, '0', unixepoch(Date), Payee, Memo, 1, '', '1' "
               "FROM plain",
               "DROP TABLE plain", "COMMIT", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// sqlite3's `.import` of the CSV into a plain table of a new file, as a process.
double sqliteImportMs(const std::string& folder, const std::string& csv) {
    const std::string database = folder + "/plain.db";
    std::remove(database.c_str());
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("sqlite3", "sqlite3", database.c_str(), (".import --csv " + csv + " plain").c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void printRow(int size, const char* what, const Measured& m, double sqliteMs) {
    std::printf("| %9d | %-28s | %9.1f | %11.0f | %9.1f | %9.1f | %5.2f |\n", size, what, m.ms,
                m.rows / (m.ms / 1000.0), m.peakGrowthKiB / 1024.0, sqliteMs, sqliteMs > 0 ? m.ms / sqliteMs : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {100000, 1000000};
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--sizes")
            sizes = brindlet::bench::sizesFrom(argv[i + 1]);
        else if (option == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    QTemporaryDir folder;
    std::printf("| %9s | %-28s | %9s | %11s | %9s | %9s | %5s |\n", "rows", "reading", "ms", "rows/s", "peak MiB",
                "sqlite ms", "ratio");
    std::printf(
        "|-----------|------------------------------|-----------|-------------|-----------|-----------|-------|\n");
    for (const int size : sizes) {
        const Generated files = generate(folder.path().toStdString(), size);
        std::vector<double> sqliteRuns;
        for (int i = 0; i < runs; ++i) sqliteRuns.push_back(sqliteImportMs(folder.path().toStdString(), files.csv));
        std::sort(sqliteRuns.begin(), sqliteRuns.end());
        const double sqliteMs = sqliteRuns[sqliteRuns.size() / 2];
        printRow(size, "CSV survey and rows", medianOf(runs, [&] { return readRows(files.csv); }), sqliteMs);
        printRow(size, "QIF survey and rows", medianOf(runs, [&] { return readRows(files.qif); }), sqliteMs);
        printRow(
            size, "CSV rows and their review",
            medianOf(runs,
                     [&] {
                         EmptyLedger ledger;
                         ImportReview review(ledger, {.chosenAccount = "Main", .locale = "en_US", .timeZone = "UTC"});
                         const long rows = readRows(
                             files.csv, [&](ImportRow&& row) { review.add(std::move(row)); },
                             [&](const ImportSurvey& survey) { review.reserve(static_cast<size_t>(survey.records)); });
                         review.finish();
                         return rows;
                     }),
            sqliteMs);
        printRow(size, "CSV, the whole import",
                 medianOf(runs, [&] { return wholeImport(folder.path().toStdString(), files.csv); }), sqliteMs);
        const double shellMs = sqliteIntoLedgerMs(folder.path().toStdString(), files.csv);
        std::printf("| %9d | %-28s | %9.1f | %11.0f | %9s | %9.1f | %5.2f |\n", size, "sqlite3 into the ledger",
                    shellMs, size / (shellMs / 1000.0), "-", sqliteMs, sqliteMs > 0 ? shellMs / sqliteMs : 0.0);
    }
    return 0;
}
