#include "StartupProblem.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace brindlet {
namespace {

// The offscreen and minimal platforms draw for nobody: a window there would wait for a click
// that never comes.
bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

} // namespace

int reportFileProblem(const FileProblem& problem) {
    std::fprintf(stderr, "brindlet: %s: %s\n", problem.path.c_str(), problem.problem.c_str());
    std::fflush(stderr);
    if (hasDisplay()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Brindlet"), QString::fromStdString(problem.problem),
                        QMessageBox::Close);
        box.setInformativeText(QString::fromStdString(problem.path));
        box.exec();
    }
    return kExitUnusableFile;
}

} // namespace brindlet
