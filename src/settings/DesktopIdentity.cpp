#include "DesktopIdentity.h"

#include "toolkit/Resources.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace brindlet {

void useDesktopIdentity(const char* applicationID) {
    const QString id = QString::fromLatin1(applicationID);
    QGuiApplication::setDesktopFileName(id);
    QCoreApplication::setApplicationVersion(QStringLiteral(BRINDLET_VERSION));
    // The icons lie in share/icons beside share/brindlet, in the build tree as after install, so
    // the window has its icon even where the desktop's theme does not list ours.
    QIcon icon;
    const QDir theme(QDir(toolkit::resourceFolder()).filePath(QStringLiteral("../icons/hicolor")));
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = theme.filePath(size + QStringLiteral("/apps/") + id + QStringLiteral(".png"));
        if (QFile::exists(file)) icon.addFile(file);
    }
    QApplication::setWindowIcon(QIcon::fromTheme(id, icon));
}

} // namespace brindlet
