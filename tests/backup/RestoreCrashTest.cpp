#include "BackupLedger.h"
#include "app/BrindletProcess.h"
#include "backup/Restore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

using namespace brindlet;
using namespace brindlet::backup;
using namespace brindlet::test;

namespace {

int killsToMake() {
    const char* asked = std::getenv("BRINDLET_CRASH_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 30;
}

} // namespace

// A restorer swaps two snapshots in and out of the working file until it is killed at a random
// moment. After every kill the working file is whole and is one of the two, never a mix of them,
// nor the old file's journal played into the new one.
TEST(RestoreCrashTest, AKillDuringARestoreLeavesTheOldOrTheNewFileWhole) {
    BackupLedger ledger(1500, "A");
    const Taken a = takeSnapshot(ledger.workingFile(), Reason::Manual, 1797582605);
    ledger.exec("UPDATE tblTransactions SET MEMO = 'B'; DELETE FROM tblTransactions WHERE ID % 3 = 0");
    ledger.addEntries(800, "B");
    const Taken b = takeSnapshot(ledger.workingFile(), Reason::Manual, 1797582606);
    ASSERT_TRUE(a && b);
    const auto contentsA = contentsOfFile(a.snapshot->path);
    const auto contentsB = contentsOfFile(b.snapshot->path);
    ASSERT_NE(contentsA, contentsB);

    std::mt19937 random(2323);
    int restoredInAll = 0;
    const int kills = killsToMake();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(kills));
        ChildProcess child(RESTORE_CRASH_CHILD);
        child.start({QString::fromStdString(ledger.workingFile()), QString::fromStdString(a.snapshot->id),
                     QString::fromStdString(b.snapshot->id)});
        ASSERT_TRUE(child.process.waitForStarted(10000));
        QThread::msleep(random() % 250);
        ::kill(static_cast<pid_t>(child.process.processId()), SIGKILL);
        ASSERT_TRUE(child.process.waitForFinished(10000));
        const QByteArray output = child.process.readAllStandardOutput();
        ASSERT_FALSE(output.contains("problem")) << output.toStdString();
        restoredInAll += static_cast<int>(output.count("restored"));

        EXPECT_EQ(checkFile(ledger.workingFile()).verdict, FileCheck::Verdict::Whole);
        const auto found = contentsOfFile(ledger.workingFile());
        ASSERT_TRUE(found == contentsA || found == contentsB);
        // The snapshots each restore keeps of the file as it was are of no use here.
        for (const Snapshot& snapshot : listSnapshots(ledger.workingFile()))
            if (snapshot.reason == Reason::Restore) std::filesystem::remove(snapshot.path);
    }
    // The kills landed among restores, not only before the first.
    EXPECT_GT(restoredInAll, kills);
}
