#pragma once

#include "backup/Snapshot.h"
#include "support/TestLedger.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

namespace brindlet::test {

inline constexpr int kPageSize = 4096;

// A working file of its own, started once from the seed, with `entries` spendings whose memo is
// `memo`: its data folder holds nothing else until a test puts something there.
class BackupLedger {
public:
    explicit BackupLedger(int entries = 300, const std::string& memo = "first") {
        ledger_.start();
        ledger_.stop();
        addEntries(entries, memo);
    }

    std::string folder() const { return ledger_.documentsFolder(); }
    std::string workingFile() const { return folder() + "/BrindletDB.sql"; }

    // Runs SQL on a connection of its own, closed again at once.
    void exec(const std::string& sql) const {
        Database file;
        ASSERT_EQ(file.open(workingFile()), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(file.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    void addEntries(int entries, const std::string& memo) const {
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(entries) +
             ") INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, AccountID, "
             "checknum, reconcile) SELECT 'Food', '', '12.50', '0', 1767268800 + i * 60, 'Shop ' || i, '" +
             memo + "', 1, '', '1' FROM n");
    }

private:
    TestLedger ledger_;
};

// The schema and every row of every table of a file.
inline std::vector<std::vector<std::string>> contentsOfFile(const std::string& path) {
    Database file;
    if (file.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) return {{"cannot open " + path}};
    return contentsOf(file.handle());
}

inline QByteArray bytesOf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// Overwrites a page (counted from 1) with bytes no page has.
inline bool damagePage(const std::string& path, int page) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadWrite) && file.seek(qint64(page - 1) * kPageSize) &&
           file.write(QByteArray(kPageSize, '\x7f')) == kPageSize;
}

// The pages of a file, counted from 1: the last one holds entries in a file that only grew.
inline int pagesOf(const std::string& path) { return static_cast<int>(bytesOf(path).size() / kPageSize); }

// The first page of the entries' table, which every start reads (the last page of a file may belong
// to the search index, which a start does not read).
inline int entriesRootPage(const std::string& path) {
    Database file;
    if (file.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) return 0;
    Statement root(file.handle(), "SELECT rootpage FROM sqlite_master WHERE name = 'tblTransactions'");
    return root.step() == SQLITE_ROW ? root.columnInt(0) : 0;
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace brindlet::test
