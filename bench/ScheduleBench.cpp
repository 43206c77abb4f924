// What schedules cost at start and on the home screen, on a copy of a generated working file of
// 100,000 transactions with 200 schedules added, none of them due:
//
//     schedule_bench [--benchmark_filter=StartupCheck]
//
// - StartupCheck/NothingDue: the check a start makes on its open connection, today's day in the
//   system's zone and the one statement on the due index (prepared, stepped, finalized). Goal: at
//   most 1 ms.
// - StartupCheck/OnAFreshConnection: the same on a connection opened for it, the schema read
//   included, for comparison.
// - LoadSchedules, Projection, ScheduledSpendLeft: what the home screen and the spend screen's panel
//   would add to their loads.
#include "LedgerCache.h"
#include "core/AppDelegate.h"
#include "schedule/Projection.h"
#include "schedule/ScheduleStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

using namespace brindlet;
using namespace brindlet::schedule;

namespace {

constexpr int kSchedules = 200;

// 200 schedules of every kind of rule, all started from a day of last year and caught up to today,
// so that the next due day of each is after today.
Schedule scheduleNumber(int n, Day today) {
    Schedule schedule;
    schedule.kind = n % 10 == 0 ? Kind::Earn : n % 10 == 1 ? Kind::Transfer : Kind::Spend;
    schedule.category = "Category " + std::to_string(n % 12);
    schedule.amount = std::to_string(5 + n) + (n % 2 ? ",00" : ".50");
    schedule.payee = "Payee " + std::to_string(n);
    schedule.accountID = 1 + n % 3;
    schedule.toAccountID = 1 + (n + 1) % 3;
    const Day start = today - std::chrono::days(300 + n);
    switch (n % 5) {
    case 0: schedule.rule = Rule::everyDays(1 + n % 7, start); break;
    case 1: schedule.rule = Rule::everyWeeks(1 + n % 3, start); break;
    case 2: schedule.rule = Rule::everyMonths(1, start, 1 + n % 31); break;
    case 3: schedule.rule = Rule::everyMonths(1 + n % 2, start, kLastDay); break;
    default: schedule.rule = Rule::everyYears(1, start); break;
    }
    return schedule;
}

class Ledger {
public:
    static Ledger& shared() {
        static Ledger ledger;
        return ledger;
    }
    Database& db() { return database_; }
    std::string path() const { return path_; }
    const std::vector<Schedule>& schedules() const { return schedules_; }
    Day today() const { return today_; }

private:
    Ledger() : path_(folder_.filePath(kDatabaseFileName).toStdString()), today_(Zone::system().today()) {
        std::filesystem::copy_file(bench::cachedLedgerFolder(100000) + "/" + kDatabaseFileName, path_);
        database_.open(path_);
        prepareSchedules(database_);
        const EntryWriter nothing = [](const Schedule&, Day, double) { return InsertResult{0, WriteResult::done()}; };
        for (int n = 0; n < kSchedules; ++n) addSchedule(database_, scheduleNumber(n, today_));
        enterDue(database_, today_, Zone::system(), nothing);
        schedules_ = loadSchedules(database_);
        if (schedules_.size() != kSchedules || anyDue(database_, today_)) std::abort();
        Statement plan(database_.handle(), std::string("EXPLAIN QUERY PLAN ") + kAnyDueSql);
        if (plan.step() == SQLITE_ROW) std::printf("plan of the start-up check: %s\n", plan.columnText(3).c_str());
    }

    QTemporaryDir folder_;
    std::string path_;
    Database database_;
    std::vector<Schedule> schedules_;
    Day today_;
};

void StartupCheck_NothingDue(benchmark::State& state) {
    Database& db = Ledger::shared().db();
    for (auto _ : state) {
        const bool due = anyDue(db, Zone::system().today());
        benchmark::DoNotOptimize(due);
        if (due) state.SkipWithError("something is due");
    }
}
BENCHMARK(StartupCheck_NothingDue)->Unit(benchmark::kMicrosecond);

void StartupCheck_OnAFreshConnection(benchmark::State& state) {
    const std::string path = Ledger::shared().path();
    for (auto _ : state) {
        Database db;
        db.open(path);
        benchmark::DoNotOptimize(anyDue(db, Zone::system().today()));
    }
}
BENCHMARK(StartupCheck_OnAFreshConnection)->Unit(benchmark::kMicrosecond);

void LoadSchedules(benchmark::State& state) {
    Database& db = Ledger::shared().db();
    for (auto _ : state) benchmark::DoNotOptimize(loadSchedules(db));
}
BENCHMARK(LoadSchedules)->Unit(benchmark::kMicrosecond);

void Projection_HomeScreen(benchmark::State& state) {
    const Ledger& ledger = Ledger::shared();
    const Day today = ledger.today();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            project(ledger.schedules(), 0, today, today + std::chrono::days(30), 1, Zone::system()));
        benchmark::DoNotOptimize(project(ledger.schedules(), 0, today, lastDayOfMonth(today), 1, Zone::system()));
    }
}
BENCHMARK(Projection_HomeScreen)->Unit(benchmark::kMicrosecond);

void ScheduledSpendLeft(benchmark::State& state) {
    const Ledger& ledger = Ledger::shared();
    const double start = Zone::system().dateValueAt(ledger.today() - std::chrono::days(10), 0);
    const Day end = budgetPeriodEnd(start, ledger.today(), Zone::system());
    for (auto _ : state)
        benchmark::DoNotOptimize(scheduledSpendLeft(ledger.schedules(), start, end, std::nullopt, Zone::system()));
}
BENCHMARK(ScheduledSpendLeft)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
