#pragma once

#include "schedule/ScheduleStore.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace brindlet::schedule::test {

// A working file of its own in a temporary folder: the ledger's transactions table as the upgrade
// leaves it and the schedules' tables.
class ScheduleFile {
public:
    ScheduleFile();
    static void prepare(Database& database);

    Database& db() { return database_; }
    std::string path() const { return path_; }
    std::string scalar(const std::string& sql);
    std::vector<std::string> column(const std::string& sql);

private:
    QTemporaryDir folder_;
    std::string path_;
    Database database_;
};

// The ledger insert a catch-up runs in the tests: a transaction row (two for a transfer) whose memo
// names its schedule and day, "s<key> <day>", so that a second entry of one occurrence shows.
EntryWriter ledgerWriter(Database& database);

} // namespace brindlet::schedule::test
