#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace brindlet {

// Makes chosen steps of statements fail as the engine fails them (a full disk, an I/O error, a
// read-only file), so tests can show what the program does then. It works through the step hook
// of db/Database.h, installed while a fault is injected and taken away again by clear(); the
// program itself never carries it.
class SqlFaults {
public:
    struct Fault {
        std::string sqlContains; // the fault hits statements whose text contains this
        int code = SQLITE_IOERR; // the result code the step answers instead
        int skip = 0;            // matching steps that still run before the first failure
        int times = -1;          // how many matching steps fail then; -1 for all that follow
    };

    static void inject(Fault fault);
    static void clear();
    // The code a step of this statement answers instead of running, or SQLITE_OK to run it.
    static int codeFor(std::string_view sql);
};

// A fault for the lifetime of a test's scope.
class ScopedSqlFault {
public:
    explicit ScopedSqlFault(SqlFaults::Fault fault) { SqlFaults::inject(std::move(fault)); }
    ScopedSqlFault(std::string sqlContains, int code, int skip = 0, int times = -1)
        : ScopedSqlFault(SqlFaults::Fault{std::move(sqlContains), code, skip, times}) {}
    ~ScopedSqlFault() { SqlFaults::clear(); }
    ScopedSqlFault(const ScopedSqlFault&) = delete;
    ScopedSqlFault& operator=(const ScopedSqlFault&) = delete;
};

} // namespace brindlet
