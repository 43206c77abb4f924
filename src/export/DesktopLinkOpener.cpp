#include "DesktopLinkOpener.h"

#include "MailLink.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace brindlet {
namespace {

// False only when the desktop says for certain that no program is set for mail links; a desktop
// that cannot be asked is left to xdg-open.
bool desktopHasMailHandler() {
    if (qEnvironmentVariableIsSet("FLATPAK_ID")) return true; // the portal chooses there
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty()) return true;
    QProcess query;
    query.start(xdgMime, {"query", "default", "x-scheme-handler/mailto"});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    return query.exitCode() != 0 || !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

void DesktopLinkOpener::install() { MailLink::setOpener(&DesktopLinkOpener::open); }

QUrl DesktopLinkOpener::urlFor(const std::string& link) {
    return QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode);
}

bool DesktopLinkOpener::open(const std::string& link) {
    const QUrl url = urlFor(link);
    if (!url.isValid() || !desktopHasMailHandler()) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace brindlet
