/*
 * Gives each test a real SQLite file holding an empty ledger and the schedules' tables, with
 * helpers to read results back as text and a writer that stands in for the ledger. The constructor
 * opens the file and hands the connection to prepare, which needs only an open connection. The
 * writer puts schedule and day into the memo, so a test can read back which occurrences were
 * entered and spot one entered twice.
 */
#include "ScheduleFile.h"

#include <stdexcept>

namespace brindlet::schedule::test {

namespace {

constexpr const char* kTransactionsSql =
    "CREATE TABLE IF NOT EXISTS tblTransactions(ID INTEGER PRIMARY KEY, category TEXT, subcategory TEXT, amount TEXT, "
    "income TEXT, date REAL, PAYEE TEXT, MEMO TEXT, AccountID INT, checknum TEXT, reconcile TEXT)";
constexpr const char* kInsertSql = "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, "
                                   "memo, accountid, checknum, reconcile) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '1')";

} // namespace

// path_ is built from folder_, so folder_ has to stay declared before it.
ScheduleFile::ScheduleFile() : path_(folder_.filePath("BrindletDB.sql").toStdString()) {
    if (database_.open(path_) != SQLITE_OK) throw std::runtime_error("cannot open " + path_);
    prepare(database_);
}

void ScheduleFile::prepare(Database& database) {
    database.run(kTransactionsSql);
    if (!prepareSchedules(database)) throw std::runtime_error("cannot make the schedules' tables");
}

// A query without a row gives "none", which keeps it apart from a row holding empty text.
std::string ScheduleFile::scalar(const std::string& sql) {
    Statement statement(database_.handle(), sql);
    return statement.step() == SQLITE_ROW ? statement.columnText(0) : "none";
}

std::vector<std::string> ScheduleFile::column(const std::string& sql) {
    Statement statement(database_.handle(), sql);
    std::vector<std::string> values;
    while (statement.step() == SQLITE_ROW) values.push_back(statement.columnText(0));
    return values;
}

EntryWriter ledgerWriter(Database& database) {
    // The database is captured by reference and must outlive the writer.
    return [&database](const Schedule& schedule, Day day, double dateValue) -> InsertResult {
        const std::string memo = "s" + std::to_string(schedule.key) + " " + dayText(day);
        auto row = [&](const std::string& income, int64_t account) -> InsertResult {
            const bool transfer = schedule.isTransfer();
            Statement insert(database.handle(), kInsertSql);
            insert.bindText(1, transfer ? "Account" : schedule.category);
            insert.bindText(2, transfer ? "Transfer" : schedule.subcategory);
            insert.bindText(3, schedule.amount);
            insert.bindText(4, income);
            insert.bindDouble(5, dateValue);
            insert.bindText(6, schedule.payee);
            insert.bindText(7, memo);
            insert.bindText(8, std::to_string(account));
            if (WriteResult written = writeResultOf(insert, insert.step()); !written) return {-1, written};
            return {database.lastInsertRowId(), WriteResult::done()};
        };
        // A transfer writes the paying account's row first, then the receiving one, and answers
        // with the first row's key. If the second insert fails, the first row stays until the
        // caller rolls back.
        if (!schedule.isTransfer()) return row(schedule.kind == Kind::Earn ? "1" : "0", schedule.accountID);
        const InsertResult out = row("0", schedule.accountID);
        if (!out) return out;
        const InsertResult in = row("1", schedule.toAccountID);
        return in ? out : in;
    };
}

} // namespace brindlet::schedule::test
