// Builds a SQLite file from an SQL script: make_seed SCRIPT OUTPUT.
// The output is written beside its final name and moved into place only when complete.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_seed SCRIPT OUTPUT\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "make_seed: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream sql;
    sql << script.rdbuf();

    const std::filesystem::path output = argv[2];
    const std::filesystem::path partial = output.string() + ".partial";
    std::filesystem::remove(partial);

    sqlite3* db = nullptr;
    char* error = nullptr;
    const bool ok = sqlite3_open(partial.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) std::cerr << "make_seed: " << (error ? error : sqlite3_errmsg(db)) << "\n";
    sqlite3_free(error);
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(partial);
        return 1;
    }
    std::filesystem::rename(partial, output);
    return 0;
}
