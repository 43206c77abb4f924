// What sync costs, through a real PostgreSQL started here (as the sync tests start theirs), with
// two devices of one ledger:
// - an idle sync (nothing to push, nothing new): the statements it sends, each one round trip
//   (goal: one), and its time beside one "SELECT 1" on an open connection;
// - 10,000 actions (one entry added each, through the application object) pushed by one device
//   and pulled and applied by the other, beside applying the same changesets to a copy of the
//   other's file in one transaction without a server (goal: at most 10 times).
//
//     sync_bench [--actions 10000]
//
// Prints one table: figure, milliseconds, the baseline's, the ratio and the goal.
#include "records/SubCategory.h"
#include "support/PostgresServer.h"
#include "support/TestLedger.h"
#include "sync/Sync.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace brindlet;
using namespace brindlet::test;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string workingFileOf(const TestLedger& ledger) { return ledger.documentsFolder() + "/" + kDatabaseFileName; }

sync::Request requestFor(const PostgresServer& server) {
    sync::Request request;
    request.address = {server.conninfo(), "", PostgresServer::kPassword};
    request.ledger = "bench";
    request.mayJoin = true;
    return request;
}

sync::Report syncOnce(TestLedger& ledger, const PostgresServer& server) {
    ledger.restart();
    const sync::Report report = sync::syncOnce(*ledger.db(), workingFileOf(ledger), requestFor(server), 1767268800);
    if (!report.done) {
        std::fprintf(stderr, "sync_bench: %s\n", report.problem.c_str());
        std::exit(1);
    }
    return report;
}

// The newest `count` actions' changesets, applied in order to the file at `path` in one transaction.
double applyLocally(Database& from, const std::string& path, int count) {
    std::vector<std::string> changesets;
    Statement rows(from.handle(), "SELECT changes FROM tblJournal WHERE kind = 'action' ORDER BY ID DESC LIMIT ?");
    rows.bindInt(1, count);
    while (rows.step() == SQLITE_ROW) changesets.insert(changesets.begin(), rows.columnText(0));
    Database file;
    file.open(path);
    const Clock::time_point start = Clock::now();
    file.execute("BEGIN IMMEDIATE");
    for (std::string& changeset : changesets)
        sqlite3changeset_apply_v2(
            file.handle(), static_cast<int>(changeset.size()), changeset.data(), nullptr,
            [](void*, int, sqlite3_changeset_iter*) { return SQLITE_CHANGESET_OMIT; }, nullptr, nullptr, nullptr, 0);
    file.execute("COMMIT");
    return millisecondsSince(start);
}

void row(const char* figure, double ms, double baseline, const char* goal) {
    std::printf("%-44s %10.1f %10.1f %8.2f  %s\n", figure, ms, baseline, baseline > 0 ? ms / baseline : 0.0, goal);
}

} // namespace

int main(int argc, char** argv) {
    int actions = 10000;
    for (int at = 1; at + 1 < argc; ++at)
        if (std::strcmp(argv[at], "--actions") == 0) actions = std::atoi(argv[at + 1]);
    if (const auto why = PostgresServer::unavailable()) {
        std::fprintf(stderr, "sync_bench: %s\n", why->c_str());
        return 1;
    }
    PostgresServer server;
    if (!server.problem().empty()) {
        std::fprintf(stderr, "sync_bench: %s\n", server.problem().c_str());
        return 1;
    }
    TestLedger a, b;
    a.start();
    syncOnce(a, server);
    syncOnce(b, server);
    b.stop();
    const std::string copy = workingFileOf(b) + ".bench-copy";
    std::filesystem::copy_file(workingFileOf(b), copy, std::filesystem::copy_options::overwrite_existing);

    // Idle: the statements an up-to-date sync sends, beside one round trip.
    const int64_t before = sync::Server::statementsSent();
    Clock::time_point start = Clock::now();
    syncOnce(b, server);
    const double idle = millisecondsSince(start);
    const int64_t sent = sync::Server::statementsSent() - before;
    PGconn* connection = PQconnectdb((server.conninfo() + " password='" + PostgresServer::kPassword + "'").c_str());
    start = Clock::now();
    PQclear(PQexec(connection, "SELECT 1"));
    const double roundTrip = millisecondsSince(start);
    PQfinish(connection);

    a.restart();
    start = Clock::now();
    for (int entry = 0; entry < actions; ++entry)
        a.app().addTransaction(SpendSubCategory("Groceries", ""), std::to_string(entry) + ".00", "Shop", "", "");
    const double recorded = millisecondsSince(start);
    start = Clock::now();
    const sync::Report pushed = syncOnce(a, server);
    const double push = millisecondsSince(start);
    start = Clock::now();
    const sync::Report pulled = syncOnce(b, server);
    const double pull = millisecondsSince(start);
    a.restart();
    const double local = applyLocally(*a.db(), copy, actions);
    std::filesystem::remove(copy);

    std::printf("%-44s %10s %10s %8s  %s\n", "figure", "ms", "baseline", "ratio", "goal");
    std::printf("idle sync: %lld statements (goal 1 round trip)\n", static_cast<long long>(sent));
    row("idle sync (connect + head) vs SELECT 1", idle, roundTrip, "(connect dominates)");
    std::printf("%d actions recorded in %.1f ms; pushed %d, pulled %d\n", actions, recorded, pushed.pushed,
                pulled.pulled);
    row("push + pull and apply vs local apply", push + pull, local, "x 10");
    row("  push", push, local, "");
    row("  pull and apply", pull, local, "");
    return 0;
}
