#include "StartupProblem.h"

#include <QGuiApplication>
#include <QLabel>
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

int reportFileProblem(const FileProblem& problem, Stopping when) {
    std::fprintf(stderr, "brindlet: %s: %s\n", problem.path.c_str(), problem.problem.c_str());
    std::fflush(stderr);
    // The user chose to stop: nothing went wrong.
    if (problem.stoppedByUser) return 0;
    if (hasDisplay()) {
        QMessageBox box(
            QMessageBox::Critical, QStringLiteral("Brindlet"),
            QStringLiteral("<b>%1</b>")
                .arg((when == Stopping::AtStart ? QCoreApplication::translate("Brindlet", "Brindlet cannot start")
                                                : QCoreApplication::translate("Brindlet", "Brindlet has to stop"))
                         .toHtmlEscaped()),
            QMessageBox::Close);
        box.setTextFormat(Qt::RichText);
        // The path on a line of its own, selectable, so the user can find or copy it.
        box.setInformativeText(QStringLiteral("<p>%1</p><p><tt>%2</tt></p>")
                                   .arg(QString::fromStdString(problem.problem).toHtmlEscaped(),
                                        QString::fromStdString(problem.path).toHtmlEscaped()));
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Wide enough that a sentence and a usual path each stay on one or two lines.
        if (auto* details = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            details->setMinimumWidth(420);
        box.exec();
    }
    return kExitUnusableFile;
}

} // namespace brindlet
