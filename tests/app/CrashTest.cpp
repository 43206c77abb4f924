#include "BrindletProcess.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// What the crash test follows of the working file: the accounts, each transaction row by its
// memo ("op-N") and account, and the budget start dates of each account.
struct LedgerState {
    std::set<int64_t> accounts;
    std::multiset<std::pair<std::string, int64_t>> transactions;
    std::map<int64_t, std::multiset<int64_t>> resets;

    bool operator==(const LedgerState&) const = default;

    std::string describe() const {
        std::ostringstream text;
        text << "accounts";
        for (auto a : accounts) text << " " << a;
        text << "; " << transactions.size() << " rows;";
        for (const auto& [account, dates] : resets) {
            text << " resets of " << account << ":";
            for (auto d : dates) text << " " << d;
        }
        return text.str();
    }
};

// One scripted operation, as the child announced it.
struct Operation {
    long n = 0;
    std::string kind;
    std::vector<int64_t> args;
    std::optional<int64_t> newKey;
    bool acknowledged = false;
};

void apply(LedgerState& state, const Operation& op) {
    const std::string memo = "op-" + std::to_string(op.n);
    if (op.kind == "spend") state.transactions.insert({memo, op.args[0]});
    if (op.kind == "transfer") {
        state.transactions.insert({memo, op.args[0]});
        state.transactions.insert({memo, op.args[1]});
    }
    if (op.kind == "addaccount" && op.newKey) state.accounts.insert(*op.newKey);
    auto dropRowsOf = [&](int64_t account) {
        for (auto row = state.transactions.begin(); row != state.transactions.end();)
            row = row->second == account ? state.transactions.erase(row) : std::next(row);
    };
    if (op.kind == "delaccount") {
        state.accounts.erase(op.args[0]);
        dropRowsOf(op.args[0]);
        state.resets.erase(op.args[0]);
    }
    if (op.kind == "clear") dropRowsOf(op.args[0]);
    // A reset is the account's one start date, whatever was there before.
    if (op.kind == "reset") state.resets[op.args[0]] = {1767268800 + op.args[1]};
}

std::vector<Operation> parse(const QByteArray& output) {
    std::vector<Operation> ops;
    for (const QByteArray& raw : output.split('\n')) {
        std::istringstream line(raw.toStdString());
        std::string word;
        long n = 0;
        line >> word >> n;
        if (word == "do") {
            Operation op;
            op.n = n;
            line >> op.kind;
            for (int64_t value; line >> value;) op.args.push_back(value);
            ops.push_back(op);
        } else if (word == "done" && !ops.empty() && ops.back().n == n) {
            ops.back().acknowledged = true;
            if (int64_t key; line >> key) ops.back().newKey = key;
        }
    }
    return ops;
}

class CrashTest : public ::testing::Test {
protected:
    QString documents() const { return folder.filePath("documents"); }
    std::string working() const { return (documents() + "/BrindletDB.sql").toStdString(); }

    // Opens the file as the next start would, which takes back a write the kill left half done.
    std::optional<LedgerState> read(std::string& integrity) {
        Database file;
        if (file.open(working()) != SQLITE_OK) return std::nullopt;
        Statement check(file.handle(), "PRAGMA integrity_check");
        integrity = check.step() == SQLITE_ROW ? check.columnText(0) : "no answer";
        LedgerState state;
        for (Statement q(file.handle(), "SELECT ID FROM tblAccounts"); q.step() == SQLITE_ROW;)
            state.accounts.insert(q.columnInt(0));
        for (Statement q(file.handle(), "SELECT MEMO, AccountID FROM tblTransactions"); q.step() == SQLITE_ROW;)
            state.transactions.insert({q.columnText(0), q.columnInt(1)});
        for (Statement q(file.handle(), "SELECT AccountID, RESETDATE FROM tblBudgetResetDates");
             q.step() == SQLITE_ROW;)
            state.resets[q.columnInt(0)].insert(static_cast<int64_t>(q.columnDouble(1)));
        return state;
    }

    QTemporaryDir folder;
};

int killsToMake() {
    const char* asked = std::getenv("BRINDLET_CRASH_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 30;
}

} // namespace

// The scripted writer is killed at random moments, start-up included. After each kill the file is
// whole, and it holds exactly the acknowledged writes, plus at most the one operation under way,
// whole or not at all: no transfer with one leg, no account half deleted, no reset date missing.
TEST_F(CrashTest, KillsAtRandomMomentsLoseNoAcknowledgedWriteAndLeaveNothingHalfDone) {
    {
        ChildProcess first(CRASH_CHILD);
        ASSERT_TRUE(first.run({documents(), "--start-only"}));
        ASSERT_EQ(first.process.exitCode(), 0) << first.process.readAllStandardOutput().toStdString();
    }
    std::string integrity;
    auto model = read(integrity);
    ASSERT_TRUE(model.has_value());

    const int kills = killsToMake();
    std::mt19937 random(1414);
    long next = 1;
    int acknowledgedInAll = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(kills));
        ChildProcess child(CRASH_CHILD);
        child.start({documents(), QString::number(round + 1), QString::number(next)});
        ASSERT_TRUE(child.process.waitForStarted(10000));
        // One kill in five lands during start-up; the others after some writes.
        if (random() % 5 != 0) {
            ASSERT_TRUE(child.waitForLine("ready"));
        }
        QThread::msleep(random() % 120);
        ::kill(static_cast<pid_t>(child.process.processId()), SIGKILL);
        ASSERT_TRUE(child.process.waitForFinished(10000));
        child.output += child.process.readAllStandardOutput();
        ASSERT_FALSE(child.output.contains("problem")) << child.output.toStdString();

        const auto ops = parse(child.output);
        LedgerState acknowledged = *model;
        std::optional<Operation> underWay;
        for (const Operation& op : ops) {
            if (op.acknowledged) {
                apply(acknowledged, op);
                ++acknowledgedInAll;
            } else
                underWay = op;
        }
        const auto found = read(integrity);
        ASSERT_TRUE(found.has_value());
        ASSERT_EQ(integrity, "ok");

        bool matches = *found == acknowledged;
        if (!matches && underWay) {
            Operation done = *underWay;
            // A new account that was not acknowledged has the one key the file gained.
            if (done.kind == "addaccount")
                for (int64_t key : found->accounts)
                    if (!acknowledged.accounts.count(key)) done.newKey = key;
            LedgerState withIt = acknowledged;
            apply(withIt, done);
            matches = *found == withIt;
        }
        ASSERT_TRUE(matches) << "expected " << acknowledged.describe() << "\nfound    " << found->describe()
                             << (underWay ? "\nunder way: " + underWay->kind : std::string());
        model = found;
        if (!ops.empty()) next = ops.back().n + 1;
    }
    // The kills did land among writes, not only before them.
    EXPECT_GT(acknowledgedInAll, kills);
}
