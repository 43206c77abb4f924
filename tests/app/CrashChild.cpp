// The scripted writer the crash test kills: spends, transfers, new and deleted accounts, budget
// resets and clearing an account, chosen at random from a seed, on the working file in the named
// folder. Before each operation it prints "do N KIND ARGS", and "done N [KEY]" once the operation
// returned; each line leaves in one write, so a kill never cuts one in half.
// Arguments: FOLDER SEED FIRST-OPERATION, or FOLDER --start-only.
#include "ScriptedWriter.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace brindlet;
using brindlet::test::say;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::unique_ptr<AppDelegate> started = test::startedLedger(argv[1]);
    if (!started) return 3;
    AppDelegate& app = *started;
    say("ready");
    if (std::string(argv[2]) == "--start-only") {
        app.applicationWillTerminate();
        return 0;
    }
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    long n = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1;
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };

    for (const long last = n + 100000; n < last; ++n) {
        app.loadAccounts();
        const auto& accounts = app.accounts();
        const auto account = [&] { return accounts[static_cast<size_t>(pick(static_cast<int>(accounts.size())))]; };
        const std::string id = std::to_string(n);
        const std::string memo = "op-" + id;
        const int roll = pick(100);
        // An operation is acknowledged only when it answers that its write landed.
        bool landed = false;
        if (roll < 35) {
            const auto into = account();
            say("do " + id + " spend " + std::to_string(into->primaryKey()));
            app.setCurrentAccountID(std::to_string(into->primaryKey()));
            landed = app.addTransaction(SpendSubCategory("Food", ""), "1.25", "Shop", memo, "") != nullptr;
        } else if (roll < 55 && accounts.size() >= 2) {
            const auto from = account();
            auto to = account();
            while (to == from) to = account();
            say("do " + id + " transfer " + std::to_string(from->primaryKey()) + " " +
                std::to_string(to->primaryKey()));
            landed = app.addTransfer("2.00", memo, from->primaryKey(), to->primaryKey()).succeeded();
        } else if (roll < 65 && accounts.size() < 5) {
            say("do " + id + " addaccount");
            if (const auto added = app.addAccount()) say("done " + id + " " + std::to_string(added->primaryKey()));
            continue;
        } else if (roll < 73 && accounts.size() > 2) {
            auto gone = account();
            while (gone->primaryKey() == 1) gone = account();
            say("do " + id + " delaccount " + std::to_string(gone->primaryKey()));
            landed = app.removeAccount(gone).succeeded();
        } else if (roll < 93) {
            const auto of = account();
            const double date = 1767268800.0 + static_cast<double>(n);
            say("do " + id + " reset " + std::to_string(of->primaryKey()) + " " + std::to_string(n));
            app.setCurrentAccountID(std::to_string(of->primaryKey()));
            landed = app.resetBudget(date).succeeded();
        } else {
            const auto of = account();
            say("do " + id + " clear " + std::to_string(of->primaryKey()));
            landed = app.deleteAllTransactions(of->primaryKey()).succeeded();
        }
        if (landed) say("done " + id);
    }
    app.applicationWillTerminate();
    return 0;
}
