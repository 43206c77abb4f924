/*
 * Builds the ledger the journal tests run on, and changes and reads it for them. Constructing a
 * fixture starts the ledger and adds the journal's schema; the sample fixture then writes its rows
 * with no action open, so a test begins with data but no journal entries. From there act records
 * changes, while dump and journal read back the two things a test compares: the rows and the
 * entries.
 */
#include "JournalLedger.h"

#include <stdexcept>

namespace brindlet::test {

JournalTest::JournalTest() {
    ledger.start();
    // An ASSERT returns from its function, which a constructor does not allow, so a failure is
    // thrown and no test body runs without a journal.
    if (const WriteResult prepared = journal::prepareJournal(db()); !prepared)
        throw std::runtime_error("no journal: " + prepared.why());
}

SampleLedgerTest::SampleLedgerTest() {
    // Savings comes first because the rows below refer to it by its key, 2.
    ledger.addAccount("Savings");
    ledger.exec("INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, "
                "checknum, reconcile) VALUES"
                "('Groceries', '', '-12.50', '0', 1767268800, 'Shop', 'one', '1', '', '1'),"
                "('Auto', 'Fuel', '40,10', '0', 1767355200.5, 'Station', 'two', '1', '7', '0'),"
                "('Salary', '', '1500.00', '1', 1767441600, 'Work', 'three', '1', '', '0'),"
                "('Gifts', '', '9.99', '0', 1767441600, 'Friend', 'four', '2', '', '0');"
                "INSERT INTO tblCategories (category, income, budget, AccountID, BudgetON, SubsON) VALUES"
                "('Savings Food', '0', '80.00', '2', '1', '0');"
                "INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (1767225600, 1), (1767225600.5, 2);"
                "INSERT INTO tblPIN (PIN) VALUES ('pin record');");
}

int64_t JournalTest::act(const std::string& sql, const std::string& name) {
    journal::Action action(db());
    EXPECT_TRUE(action.isActive()) << action.began().why();
    ledger.exec(sql);
    const WriteResult committed = action.commit(name, now());
    EXPECT_TRUE(committed) << committed.why();
    // Read after the commit, since only then is it known whether anything changed; 0 means no
    // entry was stored.
    return action.key();
}

std::vector<std::string> JournalTest::dump() { return ledger.dump(); }

std::vector<std::string> JournalTest::journal() {
    std::vector<std::string> lines;
    for (const auto& row : ledger.rows("SELECT kind, name, undone FROM tblJournal ORDER BY ID DESC"))
        lines.push_back(row[0] + " " + row[1] + (row[2] == "1" ? " undone" : ""));
    return lines;
}

void JournalTest::fromAnotherProgram(const std::string& sql) {
    Database other;
    ASSERT_EQ(other.open(ledger.documentsFolder() + "/" + kDatabaseFileName), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(other.handle(), sql.c_str(), nullptr, nullptr, &error);
    ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
}

} // namespace brindlet::test
