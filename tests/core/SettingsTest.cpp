/*
 * Checks how Settings reads, writes and locates its INI file, each test working in a temporary
 * folder of its own. readFile puts raw lines on disk, so a test can present keys and malformed
 * values directly and read them through Settings::read; the write tests go the other way and
 * inspect the result by reading back, by raw bytes or by file mode. The tests that change the
 * umask or XDG_CONFIG_HOME alter state of the whole process, so they put it back before their
 * first check.
 */
#include "core/Settings.h"
#include "support/PipeUnblocker.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brindlet;
using brindlet::test::PipeUnblocker;

namespace {

// A settings file holding `lines` under [General], read as every program reads it.
Settings readFile(const QTemporaryDir& folder, const std::string& lines) {
    // The name is fixed so that a caller holding the same folder can rebuild this path for later
    // calls.
    const QString path = folder.filePath("Brindlet.ini");
    QFile file(path);
    // Truncate lets a second call in the same folder replace the earlier content. EXPECT is used
    // because ASSERT can't return from a function that yields a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("[General]\n" + lines).c_str());
    // Closing flushes Qt's buffer; without it the read below could find a file still lacking its
    // lines.
    file.close();
    return Settings::read(path.toStdString());
}

} // namespace

TEST(Settings, EachSettingHasOneReadingRuleAndItsDefault) {
    // One file content and what a read of it must give. catScope is the text as kept, scope the
    // meaning drawn from it, and an empty userID stands for an absent key.
    struct Case {
        const char* lines;
        bool showDetail, autoClear;
        const char* catScope;
        CategoryScope scope;
        std::optional<std::string> userID;
        const char* docsHost;
    };
    // Raw text and meaning are checked apart: catScope=3 keeps the text "3" yet yields PerAccount,
    // and only the row with "2" yields Shared.
    const Case cases[] = {
        {"", true, true, "1", CategoryScope::PerAccount, std::nullopt, "https://docs.google.com"},
        {"showDetails=false\nautoClear=0\ncatScope=2\ngoogleUserIDKey=me\n", false, false, "2", CategoryScope::Shared,
         "me", "https://docs.google.com"},
        {"showDetails=1\nautoClear=true\ncatScope=3\n", true, true, "3", CategoryScope::PerAccount, std::nullopt,
         "https://docs.google.com"},
        // A value the store cannot give as text is absent, so the defaults stand.
        {"showDetails=@Rect(1 2 3 4)\ncatScope=@Rect(1 2 3 4)\ngoogleUserIDKey=@Size(1 2)\n", true, true, "1",
         CategoryScope::PerAccount, std::nullopt, "https://docs.google.com"},
        // A host is read trimmed, and a blank one is the public service's.
        {"googleDocsBaseURL=\"  https://docs.example.org  \"\n", true, true, "1", CategoryScope::PerAccount,
         std::nullopt, "https://docs.example.org"},
        {"googleDocsBaseURL=\"   \"\n", true, true, "1", CategoryScope::PerAccount, std::nullopt,
         "https://docs.google.com"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no key of the previous one can leak in.
        QTemporaryDir folder;
        const Settings read = readFile(folder, c.lines);
        EXPECT_EQ(read.showDetail, c.showDetail) << c.lines;
        EXPECT_EQ(read.autoClear, c.autoClear) << c.lines;
        EXPECT_EQ(read.catScope, c.catScope) << c.lines;
        EXPECT_EQ(read.categoryScope(), c.scope) << c.lines;
        EXPECT_EQ(read.googleUserID, c.userID) << c.lines;
        EXPECT_EQ(read.googleDocsBaseURL, c.docsHost) << c.lines;
        // No row holds a password key, so the flag must stay false, for the damaged values too.
        EXPECT_FALSE(read.olderPasswordKept) << c.lines;
    }
}

// Only four fields are changed from their defaults; autoClear and the hosts are left alone, and
// the file must not mention the hosts.
TEST(Settings, WhatIsWrittenReadsBackAndDefaultsLeaveNoKey) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("Brindlet.ini").toStdString();
    Settings chosen;
    chosen.showDetail = false;
    chosen.catScope = "2";
    chosen.googleUserID = "someone@example.com";
    chosen.googleMailDomain = "example.org";
    ASSERT_EQ(chosen.write(path), Settings::Written::Yes);
    const Settings read = Settings::read(path);
    EXPECT_FALSE(read.showDetail);
    EXPECT_TRUE(read.autoClear);
    EXPECT_EQ(read.categoryScope(), CategoryScope::Shared);
    EXPECT_EQ(read.googleUserID, "someone@example.com");
    EXPECT_EQ(read.googleMailDomain, "example.org");

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are searched because a read would give the same default whether the key is missing
    // or written out with its default value.
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("googleDocsBaseURL")) << text.toStdString();
    EXPECT_FALSE(text.contains("googleAccountsBaseURL")) << text.toStdString();
    // Masks out all but the two read bits; an empty set means neither group nor others can read
    // the file.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(Settings, AnOlderPasswordIsReadAndErasedAndDroppedWithAWrite) {
    QTemporaryDir folder;
    // Reading only reports that an older password is there; its value is fetched separately by
    // olderPassword.
    const Settings before = readFile(folder, "googlePasswordKey=older\ngoogleUserIDKey=me\n");
    const std::string path = folder.filePath("Brindlet.ini").toStdString();
    EXPECT_TRUE(before.olderPasswordKept);
    EXPECT_EQ(Settings::olderPassword(path), "older");
    Settings::eraseOlderPassword(path);
    EXPECT_EQ(Settings::olderPassword(path), std::nullopt);
    // Erasing takes the one key and leaves the others in the file.
    EXPECT_EQ(Settings::read(path).googleUserID, "me");

    // Puts the password back for the write half of the test; the returned settings are not needed.
    readFile(folder, "googlePasswordKey=older\n");
    ASSERT_EQ(Settings().write(path), Settings::Written::Yes);
    EXPECT_EQ(Settings::olderPassword(path), "older"); // kept until the credential store holds a new one
    // With true as second argument the write drops the older password; the write above, without
    // it, had to keep it.
    ASSERT_EQ(Settings().write(path, true), Settings::Written::Yes);
    EXPECT_EQ(Settings::olderPassword(path), std::nullopt);
}

// A pipe (or a device) where the settings file belongs is never opened: a read of it would wait
// for ever, and the start with it. It reads as the defaults and is never written.
TEST(Settings, APipeWhereTheFileBelongsIsNeverOpenedNorWritten) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("Brindlet.ini").toStdString();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Set up before the first read, so that a call that does wait on the pipe is noticed instead
    // of hanging the run.
    PipeUnblocker unblocker(path);
    const Settings read = Settings::read(path);
    EXPECT_TRUE(read.notAFile);
    EXPECT_TRUE(read.fileDamaged);
    EXPECT_TRUE(read.showDetail);
    EXPECT_EQ(read.catScope, "1");
    EXPECT_EQ(Settings::olderPassword(path), std::nullopt);
    Settings::eraseOlderPassword(path);
    EXPECT_EQ(Settings().write(path), Settings::Written::NotASettingsFile);
    // Checked after the read, olderPassword, eraseOlderPassword and write, so it covers all four.
    EXPECT_FALSE(unblocker.unblocked) << "a read waited on the pipe";
    // stat looks at the path without opening it. A write that put a regular file in the pipe's
    // place would show here.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The folders a first save makes are the owner's only, whatever the process's umask lets through.
TEST(Settings, TheFoldersAWriteMakesAreTheOwnersOnly) {
    QTemporaryDir folder;
    // Neither folder exists yet, so the write has to make both levels.
    const std::string path = folder.filePath("config/Brindlet/Brindlet.ini").toStdString();
    // With 022 a folder made with mode 0777 would end as 0755, so the 0700 expected below can't be
    // the umask's doing.
    const mode_t before = ::umask(022);
    const Settings::Written written = Settings().write(path);
    ::umask(before);
    ASSERT_EQ(written, Settings::Written::Yes);
    for (const char* made : {"config", "config/Brindlet"}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.filePath(made).toLocal8Bit(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(QFile::permissions(QString::fromStdString(path)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// The settings file is found where QSettings keeps the user's settings, without opening it.
TEST(Settings, TheUsersFileIsWhereQSettingsKeepsIt) {
    QTemporaryDir folder;
    // qgetenv gives an empty array both for an unset and for an empty variable, so this flag
    // decides whether to restore or to unset.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    const std::string found = Settings::userFile();
    // The reference comes from QSettings itself, built while the variable still points to the
    // temporary folder.
    const std::string kept =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Brindlet", "Brindlet").fileName().toStdString();
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", before);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(found, kept);
    EXPECT_EQ(found, folder.path().toStdString() + "/Brindlet/Brindlet.ini");
}
