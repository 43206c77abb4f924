#pragma once

#include "BrindletProcess.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlet::test {

// What a command said: its exit status and its two streams.
struct Answer {
    int status;
    QString out, err;
};

// A data folder of the test's own holding a copy of a test ledger's working file, and the real
// executable run on it as a script runs it: no display, no session bus. Command tests derive from it.
class CommandFolder {
public:
    // Copies the working file of `ledger`, stopped, into the data folder.
    void take(TestLedger& ledger) {
        ledger.stop();
        std::filesystem::create_directories(dataFolder().toStdString());
        std::filesystem::copy_file(ledger.documentsFolder() + "/" + kDatabaseFileName, workingFile().toStdString());
    }

    QString dataFolder() const { return folder.filePath("data/Brindlet"); }
    QString workingFile() const { return dataFolder() + "/" + kDatabaseFileName; }

    void onThisLedger(ChildProcess& child) const {
        child.environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        child.environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        for (const auto& [name, value] : extraEnvironment) child.environment.insert(name, value);
    }

    Answer brindlet(const QStringList& arguments) const {
        ChildProcess child(BRINDLET_EXECUTABLE);
        onThisLedger(child);
        EXPECT_TRUE(child.run(arguments)) << arguments.join(' ').toStdString();
        return {child.process.exitCode(), QString::fromUtf8(child.process.readAllStandardOutput()),
                QString::fromUtf8(child.process.readAllStandardError())};
    }

    // Starts a Brindlet window on this ledger and waits until it holds the data folder; false when
    // it did not.
    bool openWindow(ChildProcess& window) const {
        onThisLedger(window);
        window.start();
        if (!window.process.waitForStarted(10000)) return false;
        if (!window.waitFor([&] { return QFile::exists(dataFolder() + "/Brindlet.lock"); })) return false;
        QThread::msleep(300);
        return true;
    }

    // The ledger's rows as they are in the working file now.
    std::vector<std::string> dump() const {
        Database file;
        EXPECT_EQ(file.open(workingFile().toStdString()), SQLITE_OK);
        return dumpLedger(file);
    }

    QTemporaryDir folder;
    // Set for every child on top of the folders (a locale, a time zone).
    std::vector<std::pair<QString, QString>> extraEnvironment;
};

} // namespace brindlet::test
