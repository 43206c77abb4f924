#include "BrindletProcess.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <sstream>

using namespace brindlet;
using namespace brindlet::test;

namespace {

int killsToMake() {
    const char* asked = std::getenv("BRINDLET_CRASH_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 30;
}

// What one run of the child said: the digest of the rows after its last finished step, and the
// step under way when it was killed, with the digest it would have ended in.
struct Said {
    std::string state;
    std::string underWay;
    std::string expected;
};

Said parse(const QByteArray& output) {
    Said said;
    for (const QByteArray& raw : output.split('\n')) {
        std::istringstream line(raw.toStdString());
        std::string word;
        line >> word;
        if (word == "state") {
            line >> said.state;
            said.underWay.clear();
        } else if (word == "do") {
            long n = 0;
            line >> n >> said.underWay >> said.expected;
        }
    }
    return said;
}

std::string digestOf(const std::string& working) {
    Database file;
    EXPECT_EQ(file.open(working), SQLITE_OK);
    std::string all;
    for (const std::string& row : dumpLedger(file)) all += row + "\n";
    return std::to_string(std::hash<std::string>()(all));
}

} // namespace

// The child is killed at random moments while it undoes and redoes an action of thousands of rows
// through the application object. After each kill the file is whole and holds exactly the rows
// before the step under way or exactly the rows after it, never a mix.
TEST(UndoCrashTest, KillsDuringUndoAndRedoLeaveTheRowsBeforeOrAfterWhole) {
    QTemporaryDir folder;
    const QString documents = folder.filePath("documents");
    const std::string working = (documents + "/BrindletDB.sql").toStdString();
    std::mt19937 random(2121);
    int killedDuringReplay = 0;
    const int kills = killsToMake();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(kills));
        ChildProcess child(UNDO_CRASH_CHILD);
        child.start({documents, QString::number(round + 1)});
        ASSERT_TRUE(child.waitForLine("ready"));
        QThread::msleep(20 + random() % 300);
        ::kill(static_cast<pid_t>(child.process.processId()), SIGKILL);
        ASSERT_TRUE(child.process.waitForFinished(10000));
        child.output += child.process.readAllStandardOutput();
        ASSERT_FALSE(child.output.contains("problem")) << child.output.toStdString();

        const Said said = parse(child.output);
        ASSERT_FALSE(said.state.empty());
        {
            Database file;
            ASSERT_EQ(file.open(working), SQLITE_OK);
            Statement check(file.handle(), "PRAGMA integrity_check");
            ASSERT_EQ(check.step(), SQLITE_ROW);
            ASSERT_EQ(check.columnText(0), "ok");
        }
        const std::string found = digestOf(working);
        if (said.underWay == "undo" || said.underWay == "redo") {
            ++killedDuringReplay;
            EXPECT_TRUE(found == said.state || found == said.expected) << said.underWay << " left a mix";
        } else if (said.underWay.empty()) {
            EXPECT_EQ(found, said.state);
        }
    }
    EXPECT_GT(killedDuringReplay, kills / 3);
}
