// The catch-up as a start runs it, over and over on one working file, while the crash test kills it:
// "today" moves on by a few days at a time and now and then back, as a clock set back would, up
// to the last day of 2026 and round again. Arguments: FILE SEED.
#include "Days.h"
#include "ScheduleFile.h"

#include <cstdlib>
#include <random>

using namespace brindlet;
using namespace brindlet::schedule;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Database database;
    if (database.open(argv[1]) != SQLITE_OK) return 3;
    const Zone zone = *Zone::named("Europe/Berlin");
    const EntryWriter write = test::ledgerWriter(database);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    const Day first = test::day("2026-01-01"), last = test::day("2026-12-31");
    Day today = first + std::chrono::days(random() % 60);
    for (int run = 0; run < 100000; ++run) {
        if (anyDue(database, today)) enterDue(database, today, zone, write);
        today += std::chrono::days(random() % 10);
        if (random() % 8 == 0) today -= std::chrono::days(random() % 60);
        if (today > last || today < first) today = first + std::chrono::days(random() % 365);
    }
    return 0;
}
