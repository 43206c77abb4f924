/*
 * Drives the snapshot list of the settings window with simulated mouse clicks and compares what it
 * shows with the ledger and snapshot files on disk. The fixture takes its two snapshots before a
 * test body starts, and open() then builds the window on the same folder. A restore goes through a
 * chosen row, the button and the answer to the question, and its outcome is read back from the
 * status label, the list and the bytes of the files.
 */
#include "app/BackupWords.h"
#include "backup/BackupLedger.h"
#include "backup/Restore.h"
#include "settings/SettingsWindow.h"

#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

namespace {

constexpr double kNow = 1797582605; // 2026-12-18 08:30:05 UTC

// The settings program's window on a ledger with two snapshots, the older one of 300 entries, the
// newer of 310, and since then 20 more entries; a row is chosen and restored with the mouse.
class BackupsSectionTest : public ::testing::Test {
protected:
    BackupsSectionTest() {
        // Taken before entries are added, so it holds the 300 the ledger starts with; 86400
        // seconds earlier makes it Dec 17 at the same time of day.
        older = *backup::takeSnapshot(ledger.workingFile(), backup::Reason::Daily, kNow - 86400).snapshot;
        ledger.addEntries(10, "later");
        // Holds 300 + 10 = 310 entries. The 20 added afterwards bring the working file to 330, so
        // it differs from both snapshots and a restore of either one shows.
        newer = *backup::takeSnapshot(ledger.workingFile(), backup::Reason::Upgrade, kNow).snapshot;
        ledger.addEntries(20, "latest");
    }
    void open() {
        AppEnvironment environment;
        environment.documentsFolder = ledger.folder();
        environment.settingsFile = ledger.folder() + "/Brindlet.ini";
        window = std::make_unique<SettingsWindow>(environment);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QTreeWidget* list() { return window->findChild<QTreeWidget*>("snapshots"); }
    QStringList row(int index) {
        QStringList texts;
        for (int column = 0; column < list()->columnCount(); ++column)
            texts << list()->topLevelItem(index)->text(column);
        return texts;
    }
    void click(int index) {
        QTreeWidgetItem* item = list()->topLevelItem(index);
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the tree widget around it.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }
    // Taps Restore… and answers the question with the button of that text.
    void restoreAnswering(const QString& answer) {
        // The click has to return with the question still open; a box that blocked in exec() would
        // keep this helper from reaching its buttons.
        QTest::mouseClick(window->findChild<QPushButton*>("restoreSnapshot"), Qt::LeftButton);
        auto* question = window->findChild<QMessageBox*>("restoreQuestion");
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        QAbstractButton* button = nullptr;
        for (QAbstractButton* candidate : question->buttons())
            if (candidate->text() == answer) button = candidate;
        ASSERT_NE(button, nullptr) << answer.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // Events run until the box is gone from the window's children; otherwise a second call in
        // the same test could find the old question.
        QTRY_VERIFY(!window->findChild<QMessageBox*>("restoreQuestion"));
    }
    QString status() { return window->findChild<QLabel*>("status")->text(); }

    BackupLedger ledger;
    backup::Snapshot older, newer;
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(BackupsSectionTest, ListsTheSnapshotsNewestFirstWithWhenWhyEntriesAndSize) {
    open();
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(row(0), (QStringList{"Dec 18, 2026, 8:30\u202fAM", "Before an upgrade", "310",
                                   QString::fromStdString(sizeText(backup::detailsOf(newer).bytes))}));
    EXPECT_EQ(row(1).mid(0, 3), (QStringList{"Dec 17, 2026, 8:30\u202fAM", "Daily", "300"}));
    EXPECT_FALSE(window->findChild<QPushButton*>("restoreSnapshot")->isEnabled());
}

TEST_F(BackupsSectionTest, RestoresTheChosenSnapshotAfterAskingAndKeepsTheLedgerAsItWas) {
    const auto olderContents = contentsOfFile(older.path);
    const auto now = contentsOfFile(ledger.workingFile());
    open();
    click(1);
    restoreAnswering("Cancel");
    EXPECT_EQ(contentsOfFile(ledger.workingFile()), now);

    // Row 1 is still chosen after the cancelled attempt, so no second click on the list is needed.
    restoreAnswering("Restore");
    EXPECT_EQ(contentsOfFile(ledger.workingFile()), olderContents);
    EXPECT_TRUE(status().startsWith("Restored the snapshot of Dec 17, 2026, 8:30\u202fAM (Daily, 300 entries). The "
                                    "ledger as it was is kept as snapshot "))
        << status().toStdString();
    // The ledger as it was is the newest snapshot now.
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(row(0).mid(1, 2), (QStringList{"Before a restore", "330"}));
    EXPECT_EQ(contentsOfFile(backup::listSnapshots(ledger.workingFile()).front().path), now);
}

TEST_F(BackupsSectionTest, RefusesWhileAWindowHoldsTheDataFolder) {
    const auto now = contentsOfFile(ledger.workingFile());
    // This object holds the lock until the test ends; tryLock(0) takes it at once or fails without
    // waiting.
    QLockFile held(QString::fromStdString(ledger.folder() + "/Brindlet.lock"));
    ASSERT_TRUE(held.tryLock(0));
    open();
    click(0);
    restoreAnswering("Restore");
    EXPECT_EQ(status(), "Brindlet is already running with this data folder. Use the window that is open, or quit it "
                        "first.");
    EXPECT_EQ(contentsOfFile(ledger.workingFile()), now);
    // Still two: the refusal comes without a "Before a restore" snapshot being left behind.
    EXPECT_EQ(list()->topLevelItemCount(), 2);
}

} // namespace
