#include "StartupProblem.h"

#include "BackupWords.h"
#include "backup/Restore.h"
#include "core/UserText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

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

void printLine(const std::string& line) {
    std::fprintf(stderr, "brindlet: %s\n", line.c_str());
    std::fflush(stderr);
}

QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// The message of a file Brindlet cannot use, and `more` below it.
void setUpMessage(QMessageBox& box, const FileProblem& problem, Stopping when, const std::string& more = {}) {
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QStringLiteral("Brindlet"));
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<b>%1</b>")
                    .arg((when == Stopping::AtStart ? QCoreApplication::translate("Brindlet", "Brindlet cannot start")
                                                    : QCoreApplication::translate("Brindlet", "Brindlet has to stop"))
                             .toHtmlEscaped()));
    // The path on a line of its own, selectable, so the user can find or copy it.
    QString details = QStringLiteral("<p>%1</p><p><tt>%2</tt></p>").arg(html(problem.problem), html(problem.path));
    if (!more.empty()) details += QStringLiteral("<p>%1</p>").arg(html(more));
    box.setInformativeText(details);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wide enough that a sentence and a usual path each stay on one or two lines.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) label->setMinimumWidth(420);
}

} // namespace

int reportFileProblem(const FileProblem& problem, Stopping when) {
    printLine(problem.path + ": " + problem.problem);
    // The user chose to stop: nothing went wrong.
    if (problem.stoppedByUser) return 0;
    if (hasDisplay()) {
        QMessageBox box;
        setUpMessage(box, problem, when);
        box.setStandardButtons(QMessageBox::Close);
        box.exec();
    }
    return kExitUnusableFile;
}

std::optional<backup::Snapshot> snapshotToOffer(const FileProblem& problem, const std::string& workingFile) {
    if (problem.path != workingFile) return std::nullopt;
    if (backup::checkFile(workingFile).verdict != backup::FileCheck::Verdict::Damaged) return std::nullopt;
    return backup::newestWholeSnapshot(workingFile);
}

bool offerSnapshot(const FileProblem& problem, const backup::Snapshot& snapshot) {
    printLine(problem.path + ": " + problem.problem);
    printLine(userText(QT_TRANSLATE_NOOP("Brindlet", "A snapshot from %1 passes its check. To put it in place, "
                                                     "keeping the damaged file beside it: %2"),
                       {snapshotTimeText(snapshot), "brindlet backup restore " + snapshot.id}));
    if (!hasDisplay()) return false;
    QMessageBox box;
    setUpMessage(box, problem, Stopping::AtStart,
                 userText(QT_TRANSLATE_NOOP("Brindlet", "A snapshot from %1 passes its check. Brindlet can put it "
                                                        "in place of the damaged file, which it keeps beside it."),
                          {snapshotTimeText(snapshot)}));
    QPushButton* restore =
        box.addButton(QCoreApplication::translate("Brindlet", "Restore Snapshot"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Close);
    box.setDefaultButton(restore);
    box.exec();
    return box.clickedButton() == restore;
}

} // namespace brindlet
