/*
 * Checks that a mail link reaches the desktop's URL opener unchanged, and that nothing is opened
 * when xdg-mime names no mail program. Each test first builds a FakeDesktop, which puts its own
 * script on PATH and takes over the mailto scheme, then calls DesktopLinkOpener::install and
 * MailLink::open and looks at the outcome and at what the fake received.
 */
#include "export/DesktopLinkOpener.h"
#include "export/MailLink.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindlet;

namespace {

// A desktop whose xdg-mime (a stand-in on PATH) names a mail program, or none, and whose mail
// links reach the test through QDesktopServices' handler for the scheme, as they would reach
// the desktop's opener.
class FakeDesktop final : public QObject {
    Q_OBJECT
public:
    explicit FakeDesktop(bool hasMailProgram) {
        write("xdg-mime", hasMailProgram ? "#!/bin/sh\necho mail-program.desktop\n" : "#!/bin/sh\nexit 0\n");
        previousPath = qgetenv("PATH");
        // The fake's folder comes first, so its xdg-mime is found before one in /usr/bin.
        qputenv("PATH", folder.path().toLocal8Bit() + ":/usr/bin:/bin");
        QDesktopServices::setUrlHandler("mailto", this, "open");
    }
    ~FakeDesktop() override {
        QDesktopServices::unsetUrlHandler("mailto");
        qputenv("PATH", previousPath);
    }

    std::vector<QByteArray> opened;

public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler. toEncoded keeps the
    // percent escapes, so the bytes compare directly with the link.
    void open(const QUrl& url) { opened.push_back(url.toEncoded()); }

private:
    void write(const QString& name, const QString& script) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(script.toUtf8());
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir folder;
    QByteArray previousPath;
};

// The text mixes quotes, a non-ASCII letter, a line break and characters with a meaning in URLs,
// so escaping once too often or too seldom shows up.
const std::string kLink = MailLink::make("Brindlet Transactions (CSV)", "\"Food & Drink\",\"Café\"\r\n+=#%");

} // namespace

TEST(DesktopLinkOpenerTest, TheDesktopsOpenerReceivesTheLinkByteForByte) {
    FakeDesktop desktop(true);
    DesktopLinkOpener::install();
    EXPECT_EQ(MailLink::open(kLink).alert, ExportOutcome::Alert::None);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened.front().toStdString(), kLink);
}

TEST(DesktopLinkOpenerTest, WithoutAMailProgramNothingIsOpenedAndTheUserIsTold) {
    FakeDesktop desktop(false);
    DesktopLinkOpener::install();
    const ExportOutcome outcome = MailLink::open(kLink);
    EXPECT_TRUE(outcome.failed());
    EXPECT_NE(outcome.message.find("No mail program"), std::string::npos);
    EXPECT_TRUE(desktop.opened.empty());
}

#include "DesktopLinkOpenerTest.moc"

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed: links go to the handler above
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
