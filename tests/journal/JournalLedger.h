#pragma once

#include "journal/Journal.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlet::test {

// A started ledger (the seed, upgraded as a start upgrades it) with the journal's schema added, as
// the upgrade will add it; the seed's starter categories stay, so every table has rows.
class JournalTest : public ::testing::Test {
protected:
    JournalTest();

    Database& db() { return *ledger.db(); }
    // A clock for the journal's times: every reading is a minute after the one before.
    double now() { return clock += 60; }

    // Runs the statements in one action named `name`; answers the action's key (0: nothing changed).
    int64_t act(const std::string& sql, const std::string& name = "an action");
    // Every row of the ledger's tables and of tblPIN in key order, each value with its type.
    std::vector<std::string> dump();
    // What the journal holds, newest first: "kind name" and "undone" when so.
    std::vector<std::string> journal();
    std::string journalRows() { return ledger.scalar("SELECT count(*) FROM tblJournal"); }

    // The same file through a connection of its own, as another program would write it.
    void fromAnotherProgram(const std::string& sql);

    TestLedger ledger;
    double clock = day(100);
};

// Beside the seed's categories: a second account "Savings" (key 2), entries cleared and pending in
// both (memos "one" to "four", keys 1 to 4, "four" in Savings), a category of Savings, a budget
// start date for each account, and a PIN.
class SampleLedgerTest : public JournalTest {
protected:
    SampleLedgerTest();
};

} // namespace brindlet::test
