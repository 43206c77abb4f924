// Three devices, three working files, one real PostgreSQL: the scenarios a household meets, each
// synced in every order, and the failures that must end in a clear message with nothing lost.

#include "app/AutoSync.h"
#include "app/BrindletProcess.h"
#include "backup/Restore.h"
#include "format/Formatters.h"
#include "records/SubCategory.h"
#include "support/PostgresServer.h"
#include "support/TestLedger.h"
#include "sync/Sync.h"

#include <libpq-fe.h>

#include <csignal>
#include <filesystem>

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// Stays null where no PostgreSQL can run. SyncTest and EveryOrder each start one for their whole
// suite, and the tests of a suite share it.
PostgresServer* server = nullptr;
// The time given to syncs and snapshots. Each of them first moves it on by 60 seconds, so none
// happens at the same moment as an earlier one.
double clock = day(200);

// One device: a working file of its own, its application object started only while it is used
// (the records reach the application object that started last).
struct Device {
    TestLedger ledger;
    AppDelegate& app() { return ledger.app(); }
    std::string workingFile() const { return ledger.documentsFolder() + "/" + kDatabaseFileName; }
};

// Drives three devices against one server. The helpers reach a device through use(), which
// restarts its application object, so tests see what is in the file rather than what an earlier
// object held in memory. They are public because the scenario lambdas below call them from outside
// the class.
class SyncTest : public ::testing::Test {
public:
    // What a user does on one device, through the application object as the screens call it.
    void addOn(Device& device, const std::string& amount, const std::string& payee) {
        ASSERT_NE(add(device, "Groceries", amount, payee), nullptr);
    }
    void setAmount(Device& device, const std::string& payee, const std::string& amount) {
        edit(device, payee, [&](Transaction& t) { t.setAmount(amount); });
    }
    void setMemo(Device& device, const std::string& payee, const std::string& memo) {
        edit(device, payee, [&](Transaction& t) { t.setMemo(memo); });
    }
    void transferOn(Device& device, const std::string& amount) {
        use(device);
        // Accounts 1 and 2 are the starter account and the Savings account that SetUp() adds. The
        // transfer writes two rows, with payees To Savings and From Main.
        ASSERT_TRUE(device.app().addTransfer(amount, "rent", 1, 2));
    }
    std::string field(Device& device, const std::string& column, const std::string& payee) {
        use(device);
        // A column name cannot be bound, so it is joined into the text. The first matching row
        // answers, so a test that reads by payee needs its payees to differ.
        Statement read(device.ledger.db()->handle(), "SELECT " + column + " FROM tblTransactions WHERE payee = ?");
        read.bindText(1, payee);
        return read.step() == SQLITE_ROW ? read.columnText(0) : "(none)";
    }

    static void SetUpTestSuite() {
        format::setDeviceLocale("en_US");
        if (PostgresServer::unavailable()) return;
        server = new PostgresServer;
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

protected:
    void SetUp() override {
        if (const auto why = PostgresServer::unavailable()) GTEST_SKIP() << "no PostgreSQL here: " << *why;
        ASSERT_TRUE(server->problem().empty()) << server->problem();
        // The counter gives each test a ledger name of its own, since tests of one suite share the
        // server and would otherwise join each other's ledgers.
        static int ledgers = 0;
        ledgerName = "household " + std::to_string(++ledgers);
        // The founder has a second account, so transfers have somewhere to go, and one entry.
        Device& a = use(devices[0]);
        a.ledger.addAccount("Savings");
        a.ledger.restart();
        ASSERT_NE(add(a, "Groceries", "12.50", "Corner Market"), nullptr);
        // Device 0 syncs first and founds the ledger with its entry and second account; the other
        // two then join and receive both. Each test thus starts with the same ledger on three
        // devices.
        for (Device& device : devices) ASSERT_TRUE(sync(device).done) << lastProblem;
    }
    // The hook outlives a test, so it is taken away here even when a failed ASSERT ended the test
    // before its own reset.
    void TearDown() override { sync::Server::setPushHook(nullptr); }

public:
    Device& use(Device& device) {
        // Records and database pointers obtained from this device before the call belong to the
        // old application object, so fetch them again afterwards.
        device.ledger.restart();
        return device;
    }
    sync::Request request(bool mayJoin = true) {
        sync::Request asked;
        asked.address = {server->conninfo(), "", PostgresServer::kPassword};
        asked.ledger = ledgerName;
        asked.mayJoin = mayJoin;
        return asked;
    }
    sync::Report sync(Device& device, const sync::Request& asked) {
        use(device);
        const sync::Report report = sync::syncOnce(*device.ledger.db(), device.workingFile(), asked, clock += 60);
        lastProblem = report.problem;
        return report;
    }
    sync::Report sync(Device& device) { return sync(device, request()); }
    // Syncs every device twice over, so each has what all the others pushed.
    void settle() {
        // One round is not enough: a change waiting on device 2 goes up last, after devices 0 and
        // 1 have synced. The second round brings it to them.
        for (int round = 0; round < 2; ++round)
            for (Device& device : devices) ASSERT_TRUE(sync(device).done) << lastProblem;
    }

    std::shared_ptr<Transaction> add(Device& device, const std::string& category, const std::string& amount,
                                     const std::string& payee) {
        use(device);
        return device.app().addTransaction(SpendSubCategory(category, ""), amount, payee, "", "");
    }
    // Finds the entry by payee in a freshly loaded list; null when there is none. Change and save
    // the record before another device is used.
    std::shared_ptr<Transaction> entry(Device& device, const std::string& payee) {
        use(device);
        device.app().loadTransactions();
        for (const auto& t : device.app().transactions())
            if (t->payee() == payee) return t;
        return nullptr;
    }
    void edit(Device& device, const std::string& payee, const std::function<void(Transaction&)>& change) {
        auto found = entry(device, payee);
        ASSERT_NE(found, nullptr) << payee;
        found->hydrate();
        change(*found);
        ASSERT_TRUE(device.app().saveTransaction(*found));
    }
public:
    void remove(Device& device, const std::string& payee) {
        auto found = entry(device, payee);
        ASSERT_NE(found, nullptr) << payee;
        ASSERT_TRUE(device.app().removeTransaction(found));
    }

    // The ledger's tables in key order, as every device must hold them.
    std::vector<std::string> ledgerRows(Device& device) {
        // The sync tables are not in this list, since device number, outbox and conflicts differ
        // between devices. Nor is tblBudgetPeriods; the budget reset scenario counts its rows
        // itself.
        use(device);
        std::vector<std::string> rows;
        for (const char* table :
             {"tblTransactions", "tblCategories", "tblSubCategories", "tblAccounts", "tblBudgetResetDates"})
            for (const std::string& row : dumpTable(*device.ledger.db(), table)) rows.push_back(row);
        return rows;
    }
    std::string scalar(Device& device, const std::string& sql) {
        use(device);
        return device.ledger.scalar(sql);
    }
    int conflictRows() {
        // Added up over the devices because a conflict is noted on one of them, not on each copy:
        // the scenarios with one clash expect 1 here, not 3.
        int rows = 0;
        for (Device& device : devices) rows += std::stoi(scalar(device, "SELECT count(*) FROM tblSyncConflicts"));
        return rows;
    }
    void expectAllTheSame() {
        // Call this after settle(), since it also demands empty outboxes. Its check for doubles
        // compares amount, payee, account and income, so a test must not make two entries alike in
        // those.
        const std::vector<std::string> first = ledgerRows(devices[0]);
        EXPECT_EQ(ledgerRows(devices[1]), first);
        EXPECT_EQ(ledgerRows(devices[2]), first);
        for (Device& device : devices) {
            // No entry twice, and every transfer's legs cancel.
            EXPECT_EQ(scalar(device, "SELECT count(*) FROM (SELECT 1 FROM tblTransactions GROUP BY amount, payee, "
                                     "AccountID, income HAVING count(*) > 1)"),
                      "0");
            EXPECT_EQ(scalar(device, "SELECT count(*) FROM tblTransactions WHERE payee LIKE 'To %'"),
                      scalar(device, "SELECT count(*) FROM tblTransactions WHERE payee LIKE 'From %'"));
            EXPECT_EQ(scalar(device, "SELECT count(*) FROM tblSyncOutbox"), "0");
        }
    }

    std::array<Device, 3> devices;
    std::string ledgerName;
    std::string lastProblem;
};

// ---- the scenarios, each synced in every order of the three devices

struct Scenario {
    const char* name;
    // What the devices do while each is offline.
    std::function<void(SyncTest&, std::array<Device, 3>&)> offline;
    // What every device holds once all have synced.
    std::function<void(SyncTest&, Device&)> check;
    int conflicts; // rows of tblSyncConflicts on all devices together
};

// Each scenario starts from what SetUp() leaves: the same ledger on three devices, holding one
// entry, Corner Market at 12.50.
const Scenario kScenarios[] = {
    {"ConcurrentInserts",
     [](SyncTest& t, std::array<Device, 3>& d) {
         t.addOn(d[0], "1.00", "Bakery");
         t.addOn(d[1], "2.00", "Florist");
         t.addOn(d[2], "3.00", "Kiosk");
     },
     [](SyncTest& t, Device& any) {
         EXPECT_EQ(t.field(any, "amount", "Bakery"), "1.00");
         EXPECT_EQ(t.field(any, "amount", "Florist"), "2.00");
         EXPECT_EQ(t.field(any, "amount", "Kiosk"), "3.00");
         // Four rows are the three new entries and Corner Market. The check after this one shifts
         // each key right by 32 bits, which leaves its upper part: a key of 3 * 2^32 + 7 gives 3.
         // Three different upper parts mean that the devices did not draw from the same numbers
         // while offline.
         EXPECT_EQ(t.scalar(any, "SELECT count(*) FROM tblTransactions"), "4");
         // Each device's rows have keys from its own range.
         EXPECT_EQ(t.scalar(any, "SELECT count(DISTINCT ID >> 32) FROM tblTransactions WHERE payee IN "
                                 "('Bakery', 'Florist', 'Kiosk')"),
                   "3");
     },
     0},
    {"SameAmountEditedOnTwoDevices",
     [](SyncTest& t, std::array<Device, 3>& d) {
         t.setAmount(d[0], "Corner Market", "20.00");
         t.setAmount(d[1], "Corner Market", "30.00");
     },
     [](SyncTest& t, Device& any) {
         const std::string amount = t.field(any, "amount", "Corner Market");
         // Which edit stands may depend on the order of the syncs, so either amount passes here;
         // expectAllTheSame() has already compared the three devices with each other.
         EXPECT_TRUE(amount == "20.00" || amount == "30.00") << amount;
         EXPECT_EQ(t.scalar(any, "SELECT count(*) FROM tblTransactions"), "1");
     },
     1},
    {"DifferentFieldsEditedOnTwoDevices",
     [](SyncTest& t, std::array<Device, 3>& d) {
         t.setAmount(d[0], "Corner Market", "20.00");
         t.setMemo(d[1], "Corner Market", "milk and bread");
     },
     [](SyncTest& t, Device& any) {
         EXPECT_EQ(t.field(any, "amount", "Corner Market"), "20.00");
         EXPECT_EQ(t.field(any, "MEMO", "Corner Market"), "milk and bread");
     },
     0},
    {"EditAgainstDelete",
     [](SyncTest& t, std::array<Device, 3>& d) {
         t.setAmount(d[0], "Corner Market", "20.00");
         // The edit is expected to win over the removal whichever of the two syncs first, with one
         // conflict noted for it.
         t.remove(d[1], "Corner Market");
     },
     [](SyncTest& t, Device& any) { EXPECT_EQ(t.field(any, "amount", "Corner Market"), "20.00"); },
     1},
    {"TransferMadeOffline",
     [](SyncTest& t, std::array<Device, 3>& d) {
         t.transferOn(d[1], "25.00");
         t.addOn(d[2], "4.00", "Kiosk");
     },
     [](SyncTest& t, Device& any) {
         EXPECT_EQ(t.field(any, "amount", "To Savings"), "25.00");
         EXPECT_EQ(t.field(any, "amount", "From Main"), "25.00");
         // A transfer is two rows, so Corner Market, the two legs and Kiosk make 4. A leg arriving
         // without the other would show here.
         EXPECT_EQ(t.scalar(any, "SELECT count(*) FROM tblTransactions"), "4");
     },
     0},
    // A start date and its period are rows of their own: both devices' resets arrive everywhere.
    {"BudgetResetOnTwoDevices",
     [](SyncTest&, std::array<Device, 3>& d) {
         ASSERT_TRUE(d[0].app().resetBudget(1'800'000'000.0));
         ASSERT_TRUE(d[2].app().resetBudget(1'800'086'400.0));
     },
     [](SyncTest& t, Device& any) {
         EXPECT_EQ(t.scalar(any, "SELECT count(*) FROM tblBudgetResetDates WHERE RESETDATE >= 1800000000"), "2");
         // expectAllTheSame() does not compare tblBudgetPeriods, so its rows are counted on each
         // device here.
         EXPECT_EQ(t.scalar(any, "SELECT count(*) FROM tblBudgetPeriods WHERE RESETDATE >= 1800000000"), "2");
     },
     0},
};

constexpr std::array<std::array<int, 3>, 6> kOrders = {
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

// Six scenarios times six orders make 36 tests, each with its own three devices and its own ledger
// on the server.
class EveryOrder : public SyncTest,
                   public ::testing::WithParamInterface<std::tuple<Scenario, std::array<int, 3>>> {};

// The order under test governs the first pass of syncs, which decides whose change the server gets
// first. settle() then spreads the results before the copies are compared and the conflicts
// counted.
TEST_P(EveryOrder, EveryCopyEndsTheSame) {
    const auto& [scenario, order] = GetParam();
    scenario.offline(*this, devices);
    for (const int device : order) ASSERT_TRUE(sync(devices[device]).done) << lastProblem;
    settle();
    expectAllTheSame();
    for (Device& device : devices) scenario.check(*this, device);
    EXPECT_EQ(conflictRows(), scenario.conflicts);
}

// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the
// namespace of Scenario. Without it a failure shows the bytes of the struct.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

std::string orderName(const std::array<int, 3>& order) {
    std::string name;
    for (const int device : order) name += static_cast<char>('A' + device);
    return name;
}

// The order 2, 0, 1 gives names such as ConcurrentInserts_CAB. GoogleTest takes letters, digits
// and underscores here and needs the names to be unique, so a new scenario needs a name of its
// own.
INSTANTIATE_TEST_SUITE_P(Sync, EveryOrder, ::testing::Combine(::testing::ValuesIn(kScenarios), ::testing::ValuesIn(kOrders)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    orderName(std::get<1>(info.param));
                         });

// ---- a push whose answer is lost, a push killed, a server down: nothing lost, nothing twice

std::string serverChanges(const std::string& ledger) {
    return server->query("SELECT count(*) FROM brindlet_changes WHERE ledger = '" + ledger + "'");
}

TEST_F(SyncTest, APushWhoseAnswerIsLostIsAppliedOnceWhenTriedAgain) {
    // An entry and a transfer are two actions, so the outbox and the server count 2 although three
    // rows are written.
    addOn(devices[1], "7.00", "Bakery");
    transferOn(devices[1], "25.00");
    const std::string before = serverChanges(ledgerName);
    // Answering true once the server has committed makes the push end as if the connection had
    // dropped: the server holds the changes, while the device does not know it and keeps them in
    // its outbox.
    sync::Server::setPushHook([](sync::Server::PushStage stage, PGconn*) {
        return stage == sync::Server::PushStage::AfterCommit;
    });
    const sync::Report lost = sync(devices[1]);
    EXPECT_FALSE(lost.done);
    EXPECT_NE(lost.problem.find("connection to the server was lost"), std::string::npos) << lost.problem;
    EXPECT_EQ(scalar(devices[1], "SELECT count(*) FROM tblSyncOutbox"), "2");
    sync::Server::setPushHook(nullptr);

    const sync::Report again = sync(devices[1]);
    ASSERT_TRUE(again.done) << again.problem;
    EXPECT_EQ(again.pushed, 0); // the server had them: they are taken off the outbox, not pushed twice
    EXPECT_EQ(std::stoi(serverChanges(ledgerName)), std::stoi(before) + 2);
    settle();
    expectAllTheSame();
    EXPECT_EQ(scalar(devices[2], "SELECT count(*) FROM tblTransactions WHERE payee = 'Bakery'"), "1");
    EXPECT_EQ(scalar(devices[2], "SELECT count(*) FROM tblTransactions WHERE amount = '25.00'"), "2");
}

TEST_F(SyncTest, APushKilledBeforeItsCommitLeavesTheServerAsItWasAndGoesThroughNextTime) {
    addOn(devices[0], "7.00", "Bakery");
    const std::string before = serverChanges(ledgerName);
    // Ends the server process behind the pushing connection just before the commit, by way of
    // query() and not of that connection. The hook answers false, so the failure comes from the
    // broken connection itself and not from the hook.
    sync::Server::setPushHook([](sync::Server::PushStage stage, PGconn* connection) {
        if (stage == sync::Server::PushStage::BeforeCommit)
            server->query("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(connection)) + ")");
        return false;
    });
    const sync::Report killed = sync(devices[0]);
    EXPECT_FALSE(killed.done);
    EXPECT_FALSE(killed.problem.empty());
    // The transaction was cut off before its commit, so the server dropped it whole and the action
    // still waits in the outbox.
    EXPECT_EQ(serverChanges(ledgerName), before);
    EXPECT_EQ(scalar(devices[0], "SELECT count(*) FROM tblSyncOutbox"), "1");
    sync::Server::setPushHook(nullptr);
    settle();
    expectAllTheSame();
    EXPECT_EQ(field(devices[2], "amount", "Bakery"), "7.00");
}

TEST_F(SyncTest, AServerDownOrRestartedBetweenSyncsLosesNothing) {
    addOn(devices[0], "7.00", "Bakery");
    server->stop();
    const sync::Report down = sync(devices[0]);
    EXPECT_FALSE(down.done);
    EXPECT_NE(down.problem.find("127.0.0.1"), std::string::npos) << down.problem;
    addOn(devices[0], "8.00", "Florist"); // working on offline
    EXPECT_EQ(scalar(devices[0], "SELECT count(*) FROM tblSyncOutbox"), "2");
    ASSERT_TRUE(server->start()) << server->problem();
    settle();
    expectAllTheSame();
    EXPECT_EQ(field(devices[1], "amount", "Florist"), "8.00");
}

// ---- a file restored from one of its own snapshots

// A snapshot of the device's file taken now, the device's window closed while it is taken.
std::string snapshotOf(Device& device) {
    device.ledger.stop();
    const backup::Taken taken = backup::takeSnapshot(device.workingFile(), backup::Reason::Manual, clock += 60);
    EXPECT_TRUE(taken) << taken.problem.detail;
    return taken ? taken.snapshot->id : std::string();
}

void restore(Device& device, const std::string& id) {
    device.ledger.stop();
    const backup::Restored restored = backup::restoreSnapshot(device.workingFile(), id, clock += 60);
    ASSERT_TRUE(restored) << restored.problem.detail;
}

TEST_F(SyncTest, AFileRestoredFromAnOlderSnapshotGetsBackWhatItPushedSinceAndPushesItsNewActions) {
    Device& a = devices[0];
    addOn(a, "1.00", "Bakery"); // waiting in the snapshot's outbox, pushed after it
    // At this point the snapshot holds Bakery as an action not yet pushed. The sync on the next
    // line pushes it, so after the restore the old outbox lists an action that the server already
    // has.
    const std::string older = snapshotOf(a);
    ASSERT_TRUE(sync(a).done) << lastProblem;
    addOn(a, "2.00", "Florist"); // made and pushed after the snapshot
    setAmount(a, "Corner Market", "20.00");
    ASSERT_TRUE(sync(a).done) << lastProblem;
    addOn(devices[1], "3.00", "Kiosk");
    ASSERT_TRUE(sync(devices[1]).done) << lastProblem;
    const std::string pushedBefore = serverChanges(ledgerName);

    restore(a, older);
    EXPECT_EQ(field(a, "amount", "Florist"), "(none)");
    addOn(a, "4.00", "Deli"); // an action of the restored file before it syncs
    const sync::Report back = sync(a);
    ASSERT_TRUE(back.done) << back.problem;
    EXPECT_EQ(back.pushed, 1); // only the new action: what the snapshot's outbox held the server has
    EXPECT_EQ(std::stoi(serverChanges(ledgerName)), std::stoi(pushedBefore) + 1);
    settle();
    expectAllTheSame();
    for (Device& device : devices) {
        EXPECT_EQ(field(device, "amount", "Bakery"), "1.00");
        EXPECT_EQ(field(device, "amount", "Florist"), "2.00");
        EXPECT_EQ(field(device, "amount", "Corner Market"), "20.00");
        EXPECT_EQ(field(device, "amount", "Kiosk"), "3.00");
        EXPECT_EQ(field(device, "amount", "Deli"), "4.00");
        EXPECT_EQ(scalar(device, "SELECT count(*) FROM tblTransactions"), "5");
    }
    // Getting its own earlier actions back is no clash. The check that follows expects 4 changes
    // under this device's number: Bakery, Florist, the new amount of Corner Market and Deli.
    // Bakery counts once though the restore put it back in the outbox.
    EXPECT_EQ(conflictRows(), 0);
    // The device's actions on the server: each once, under its own device_seq.
    EXPECT_EQ(server->query("SELECT count(*) FROM brindlet_changes WHERE ledger = '" + ledgerName + "' AND device = " +
                            scalar(a, "SELECT device FROM tblSyncState") + ""),
              "4");
}

TEST_F(SyncTest, AJoinedSnapshotRestoredOverAFileThatCannotVouchForItsDeviceLeavesTheLedger) {
    Device& a = devices[0];
    const std::string older = snapshotOf(a);
    // The file now in place is another device's: the counters of this one are not known.
    const std::string other = scalar(devices[1], "SELECT device FROM tblSyncState");
    use(a);
    a.ledger.exec("UPDATE tblSyncState SET device = " + other);
    restore(a, older);
    // The file was joined when the snapshot was taken, yet it must come back as one that belongs
    // to no ledger, with tblSyncKeys emptied as well.
    EXPECT_EQ(sync::joinedLedger(*use(a).ledger.db()), "");
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM tblSyncKeys"), "0");
    const sync::Report refused = sync(a, request(false));
    EXPECT_FALSE(refused.done);
    ASSERT_TRUE(sync(a).done) << lastProblem; // joins again, on the user's word
    addOn(a, "5.00", "Deli");
    settle();
    expectAllTheSame();
    EXPECT_EQ(field(devices[2], "amount", "Deli"), "5.00");
}

TEST_F(SyncTest, AWrongPasswordIsRefusedWithTheServersWordsAndChangesNothing) {
    addOn(devices[0], "7.00", "Bakery");
    const std::vector<std::string> before = ledgerRows(devices[0]);
    sync::Request wrong = request();
    wrong.address.password = "not the password";
    const sync::Report refused = sync(devices[0], wrong);
    EXPECT_FALSE(refused.done);
    EXPECT_NE(refused.problem.find("password authentication failed"), std::string::npos) << refused.problem;
    EXPECT_EQ(ledgerRows(devices[0]), before);
    EXPECT_EQ(scalar(devices[0], "SELECT count(*) FROM tblSyncOutbox"), "1");
}

TEST_F(SyncTest, AServerNotOnThisComputerIsReachedOnlyWithItsCertificateChecked) {
    // libpq connects to hostaddr but takes host as the server's name. The connection thus goes to
    // the test server, while the name makes it count as another computer.
    sync::Request elsewhere = request();
    // The same server under a name that is not this computer's: TLS with the certificate checked
    // is required, and this server offers none.
    elsewhere.address.conninfo =
        "host=ledger.example hostaddr=127.0.0.1 port=" + std::to_string(server->port()) + " dbname=postgres user=household";
    const sync::Report refused = sync(devices[0], elsewhere);
    EXPECT_FALSE(refused.done);
    EXPECT_NE(refused.problem.find("SSL"), std::string::npos) << refused.problem;
}

struct AddressCase {
    const char* conninfo;
    bool allowed;
};

TEST(SyncAddress, PlainConnectionsOnlyToThisComputer) {
    // A host list with one other computer in it is refused, and so is a local name whose hostaddr
    // points elsewhere, since hostaddr decides where the connection goes. A string that cannot be
    // parsed is refused too.
    const AddressCase cases[] = {
        {"host=127.0.0.1 port=5432 dbname=ledger", true},
        {"host=localhost sslmode=disable", true},
        {"host=/run/postgresql", true},
        {"postgresql://[::1]:5432/ledger", true},
        {"host=db.example.org dbname=ledger", true}, // verify-full is added
        {"host=db.example.org sslmode=verify-full", true},
        {"host=db.example.org sslmode=require", false},
        {"host=db.example.org sslmode=disable", false},
        {"postgresql://db.example.org/ledger?sslmode=prefer", false},
        {"host=localhost hostaddr=192.0.2.7 sslmode=disable", false},
        {"host=127.0.0.1,db.example.org sslmode=allow", false},
        {"host='unterminated", false},
    };
    for (const AddressCase& one : cases)
        EXPECT_EQ(!sync::addressProblem(one.conninfo).has_value(), one.allowed) << one.conninfo;
}

// ---- what the server may not bring

// A changeset of one insert into `table`, made on a scratch database of that shape.
std::string insertChangeset(const std::string& create, const std::string& insert) {
    Database scratch;
    EXPECT_EQ(scratch.open(":memory:"), SQLITE_OK);
    // The table is created before the session exists, so the changeset holds the inserted row and
    // not the making of the table.
    EXPECT_TRUE(scratch.execute(create));
    sqlite3_session* session = nullptr;
    sqlite3session_create(scratch.handle(), "main", &session);
    // A null name attaches every table. Sessions record rows of tables with a declared primary
    // key, so a CREATE passed in needs one.
    sqlite3session_attach(session, nullptr);
    EXPECT_TRUE(scratch.execute(insert));
    int size = 0;
    void* bytes = nullptr;
    sqlite3session_changeset(session, &size, &bytes);
    std::string changeset(static_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    // The session has to go before scratch closes its connection at the end of the function.
    sqlite3session_delete(session);
    return changeset;
}

std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        // A plain char may be signed, and a byte such as e9 would then give a negative index. As
        // unsigned it is 233: the upper half 14 gives e, the lower half 9 gives 9.
        hex += kDigits[static_cast<unsigned char>(byte) >> 4];
        hex += kDigits[static_cast<unsigned char>(byte) & 15];
    }
    return hex;
}

struct ForeignCase {
    const char* name;
    const char* create;
    const char* insert;
    const char* said;
};

TEST_F(SyncTest, AChangesetNamingWhatIsNotTheLedgersIsRefusedWholeAndNothingIsApplied) {
    const ForeignCase cases[] = {
        {"the PIN", "CREATE TABLE tblPIN(ID INTEGER PRIMARY KEY, PIN TEXT)", "INSERT INTO tblPIN VALUES (5, 'x')",
         "tblPIN"},
        {"a table of its own", "CREATE TABLE evil(ID INTEGER PRIMARY KEY, x)", "INSERT INTO evil VALUES (1, 2)", "evil"},
        {"a column too many",
         "CREATE TABLE tblAccounts(ID INTEGER PRIMARY KEY, Name TEXT, SetDefault TEXT, Owner TEXT)",
         "INSERT INTO tblAccounts VALUES (99, 'Box', '0', 'x')", "columns of tblAccounts"},
    };
    for (const ForeignCase& one : cases) {
        SCOPED_TRACE(one.name);
        addOn(devices[1], "7.00", "Bakery waits");
        const std::vector<std::string> before = ledgerRows(devices[1]);
        const std::string seq = server->query("SELECT seq FROM brindlet_head WHERE ledger = '" + ledgerName + "'");
        // A valid change from another device first: it must not be applied either.
        const std::string valid =
            insertChangeset("CREATE TABLE tblAccounts(ID INTEGER PRIMARY KEY, Name TEXT, SetDefault TEXT)",
                            "INSERT INTO tblAccounts VALUES (77, 'Box', '0')");
        const std::string foreign = insertChangeset(one.create, one.insert);
        // With the head at 10, the valid change becomes 11 and the foreign one 12.
        const std::string next = std::to_string(std::stoll(seq) + 1), after = std::to_string(std::stoll(seq) + 2);
        // Both changes and the new head go in as one transaction, so the head and the rows agree.
        // Device 999 plays a further device, and a script that worked answers an empty text.
        ASSERT_EQ(server->query("BEGIN; UPDATE brindlet_head SET seq = " + after + " WHERE ledger = '" + ledgerName +
                                "'; INSERT INTO brindlet_changes VALUES ('" + ledgerName + "', " + next +
                                ", 999, " + next + ", '\\x" + hexOf(valid) + "'), ('" + ledgerName + "', " + after +
                                ", 999, " + after + ", '\\x" + hexOf(foreign) + "'); COMMIT"),
                  "");
        const sync::Report refused = sync(devices[1]);
        EXPECT_FALSE(refused.done);
        EXPECT_NE(refused.problem.find(one.said), std::string::npos) << refused.problem;
        EXPECT_NE(refused.problem.find("change " + after), std::string::npos) << refused.problem;
        EXPECT_EQ(ledgerRows(devices[1]), before);
        EXPECT_EQ(scalar(devices[1], "SELECT count(*) FROM tblSyncOutbox"), "1");
        // lastSeq stays too, so the next pull begins before both changes and not between them.
        EXPECT_EQ(scalar(devices[1], "SELECT lastSeq FROM tblSyncState"), seq);
        // Taken off the server by its keeper, the ledger syncs again.
        server->query("DELETE FROM brindlet_changes WHERE device = 999; UPDATE brindlet_head SET seq = " + seq +
                      " WHERE ledger = '" + ledgerName + "'");
        // This also pushes the waiting entry, which empties the outbox for the next case; the push
        // moves the head on, so seq is read anew each time round.
        ASSERT_TRUE(sync(devices[1]).done) << lastProblem;
    }
}

// ---- the command line, killed while it pulls

TEST_F(SyncTest, TheCommandKilledWhilePullingLeavesAFileThatSyncsOnToTheSameLedger) {
    // Device C's file, synced from here on by `brindlet sync` as a script runs it.
    devices[2].ledger.stop();
    ChildProcess command(BRINDLET_EXECUTABLE);
    std::filesystem::create_directories(command.dataFolder().toStdString());
    // The command works on a copy that has already joined as device 2. From here on the test
    // leaves devices[2] alone, since two files would otherwise sync under one device number.
    std::filesystem::copy_file(devices[2].workingFile(), command.workingFile().toStdString());
    command.environment.insert("PGPASSWORD", PostgresServer::kPassword);
    const QStringList arguments = {"sync", "--server", QString::fromStdString(server->conninfo()), "--ledger",
                                   QString::fromStdString(ledgerName)};

    // Far more changes than one pull applies in one transaction.
    for (int entry = 0; entry < 1200; ++entry) addOn(devices[0], std::to_string(entry) + ".00", "Shop");
    transferOn(devices[0], "25.00");
    ASSERT_TRUE(sync(devices[0]).done) << lastProblem;

    // The kill may fall before, during or after the pull, depending on the machine, and the checks
    // below are meant for each of these. SIGKILL gives the command no chance to tidy up, so what
    // survives in the file is what its transactions had committed.
    for (const int milliseconds : {40, 120, 250, 400, 700}) {
        command.start(arguments);
        ASSERT_TRUE(command.process.waitForStarted(10000));
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        ::kill(static_cast<pid_t>(command.process.processId()), SIGKILL);
        ASSERT_TRUE(command.process.waitForFinished(10000));
    }
    ASSERT_TRUE(command.run(arguments, 120000));
    EXPECT_EQ(command.process.exitCode(), 0) << command.process.readAllStandardError().toStdString();
    // How many changes are left to pull depends on the kills, so that number is not checked. The
    // copy made no actions of its own, hence 0 pushed.
    EXPECT_TRUE(QString::fromUtf8(command.process.readAllStandardOutput()).startsWith("Pushed 0, pulled "));

    Database file;
    ASSERT_EQ(file.open(command.workingFile().toStdString()), SQLITE_OK);
    std::vector<std::string> rows;
    for (const char* table : {"tblTransactions", "tblCategories", "tblSubCategories", "tblAccounts", "tblBudgetResetDates"})
        for (const std::string& row : dumpTable(file, table)) rows.push_back(row);
    EXPECT_EQ(rows, ledgerRows(devices[0]));
    Statement seq(file.handle(), "SELECT lastSeq FROM tblSyncState");
    ASSERT_EQ(seq.step(), SQLITE_ROW);
    // The position in the file must equal the server's head: equal rows alone would not show that
    // the pull was recorded to its end.
    EXPECT_EQ(std::to_string(seq.columnInt64(0)),
              server->query("SELECT seq FROM brindlet_head WHERE ledger = '" + ledgerName + "'"));
}

// ---- the window's sync

TEST_F(SyncTest, TheWindowSyncsAfterEachActionOffItsThreadAndTellsOfWhatArrived) {
    int argc = 1;
    char name[] = "sync_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Device& b = use(devices[1]);
    b.ledger.writeSetting(kSyncServerKey, server->conninfo());
    b.ledger.writeSetting(kSyncLedgerKey, ledgerName);
    b.ledger.credentials().secrets[kSyncPasswordKey] = PostgresServer::kPassword;
    AppEnvironment environment;
    environment.settingsFile = b.ledger.settingsFile();
    // Shares the device's store without owning it: the pointer has no owner behind it, so it
    // deletes nothing. The device must therefore outlive autoSync, which it does as a member of
    // the test.
    environment.credentials = std::shared_ptr<CredentialStore>(std::shared_ptr<void>(), &b.ledger.credentials());

    addOn(devices[0], "7.00", "Bakery");
    ASSERT_TRUE(sync(devices[0]).done) << lastProblem;
    // The lines above made device 0 the last one started, so device 1 is started again before the
    // window's sync and the action below.
    use(b);
    std::vector<int> told;
    AutoSync autoSync(environment, b.workingFile(), [&](int conflicts) { told.push_back(conflicts); });
    // It starts once the keyring has answered, with what arrived since.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 20000));
    // One call, reporting no conflicts. The wait above runs the event loop, for up to 20 seconds,
    // until the callback has come.
    EXPECT_EQ(told, std::vector<int>{0});
    // Read through the ledger and not through the scalar() of SyncTest, which would restart the
    // application object in the middle of the test.
    EXPECT_EQ(b.ledger.scalar("SELECT amount FROM tblTransactions WHERE payee = 'Bakery'"), "7.00");

    // An action here goes out at once.
    ASSERT_NE(b.app().addTransaction(SpendSubCategory("Groceries", ""), "9.00", "Florist", "", ""), nullptr);
    EXPECT_EQ(b.ledger.scalar("SELECT count(*) FROM tblSyncOutbox"), "1");
    autoSync.request();
    // The sync runs off this thread, so the empty outbox is waited for. Once it is empty the
    // server has the change, and device 2 can pull it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.ledger.scalar("SELECT count(*) FROM tblSyncOutbox") == "0"; }, 20000));
    ASSERT_TRUE(sync(devices[2]).done) << lastProblem;
    EXPECT_EQ(field(devices[2], "amount", "Florist"), "9.00");
}

TEST(SyncOutbox, AFileThatNeverJoinedQueuesNothingAndKeepsItsKeys) {
    format::setDeviceLocale("en_US");
    TestLedger ledger;
    AppDelegate& app = ledger.start();
    ledger.addRow("Groceries", "", "1.00", "0", day(3));
    const int64_t before = std::stoll(ledger.scalar("SELECT max(ID) FROM tblTransactions"));
    const auto added = app.addTransaction(SpendSubCategory("Groceries", ""), "5.00", "Shop", "", "");
    ASSERT_NE(added, nullptr);
    // The next key follows the highest one, so a file outside a ledger keeps counting by one and
    // gets no key from a device's range.
    EXPECT_EQ(added->primaryKey(), before + 1);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblSyncOutbox"), "0");
    EXPECT_EQ(sync::joinedLedger(*ledger.db()), "");
}

} // namespace
