#include "DesktopIdentity.h"

#include "toolkit/Resources.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>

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
        // Each drawing is read at once; a window icon needs no more than 128 pixels, and the
        // larger drawings would cost every start more than the rest of it.
        const int side = size.section(QLatin1Char('x'), 0, 0).toInt();
        if (side > 0 && side <= 128 && QFile::exists(file)) icon.addPixmap(QPixmap::fromImage(toolkit::readPng(file)));
    }
    QApplication::setWindowIcon(QIcon::fromTheme(id, icon));
}

} // namespace brindlet
