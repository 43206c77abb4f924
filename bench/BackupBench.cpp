// What a snapshot costs beside the sqlite3 shell's own copy of the same file: on a copy of the
// generated ledger, in turn, `sqlite3 FILE ".backup COPY"` as a process, and the program's snapshot
// (the online backup API on a connection of its own, PRAGMA quick_check of the copy, and its sync),
// each into a new file on the same disk.
//
//     backup_bench [--sizes 100000,1000000] [--runs 7]
//
// Prints one table: ledger size, file size, the medians of both, and the ratio (goal: at most 1.5).
#include "LedgerCache.h"
#include "SizesOption.h"
#include "backup/Snapshot.h"
#include "core/AppDelegate.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace brindlet;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr double kGoal = 1.5;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void check(bool fine, const std::string& what) {
    if (fine) return;
    std::fprintf(stderr, "backup_bench: %s failed\n", what.c_str());
    std::exit(1);
}

double shellBackup(const fs::path& file, const fs::path& copy) {
    fs::remove(copy);
    QProcess shell;
    const auto started = Clock::now();
    shell.start("sqlite3",
                {QString::fromStdString(file.string()), QString::fromStdString(".backup '" + copy.string() + "'")});
    check(shell.waitForFinished(600000) && shell.exitCode() == 0, "sqlite3 .backup");
    const double ms = milliseconds(Clock::now() - started);
    fs::remove(copy);
    return ms;
}

double snapshot(const fs::path& file, int run) {
    const auto started = Clock::now();
    const backup::Taken taken = backup::takeSnapshot(file.string(), backup::Reason::Manual, 1797582605.0 + run);
    const double ms = milliseconds(Clock::now() - started);
    check(bool(taken), "the snapshot: " + taken.problem.detail);
    fs::remove(taken.snapshot->path);
    return ms;
}

void benchSnapshots(int size, int runs) {
    const fs::path generated = fs::path(bench::cachedLedgerFolder(size)) / kDatabaseFileName;
    QTemporaryDir folder(QString::fromStdString((generated.parent_path().parent_path() / "backup-XXXXXX").string()));
    const fs::path file = fs::path(folder.path().toStdString()) / kDatabaseFileName;
    fs::copy_file(generated, file);
    const fs::path copy = fs::path(folder.path().toStdString()) / "shell-copy.sql";

    // Once each untimed, so both meet a file the system has read already.
    shellBackup(file, copy);
    snapshot(file, -1);
    std::vector<double> shell, ours;
    for (int run = 0; run < runs; ++run) {
        shell.push_back(shellBackup(file, copy));
        ours.push_back(snapshot(file, run));
    }
    const double shellMs = median(shell), oursMs = median(ours);
    std::printf("| %9d | %8.1f | %12.1f | %12.1f | %6.2f | %-7s |\n", size,
                static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0), shellMs, oursMs, oursMs / shellMs,
                oursMs / shellMs <= kGoal ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {100000, 1000000};
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--sizes") sizes = bench::sizesFrom(argv[i + 1]);
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    }
    std::printf("| %9s | %8s | %12s | %12s | %6s | %-7s |\n", "entries", "MiB", "sqlite3 ms", "snapshot ms", "ratio",
                "<= 1.5");
    std::printf("|-----------|----------|--------------|--------------|--------|---------|\n");
    for (int size : sizes) benchSnapshots(size, runs);
    return 0;
}
