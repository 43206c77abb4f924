#pragma once

#include "backup/Snapshot.h"

#include <QWidget>

#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace brindlet {

// The settings program's "Backups": the snapshots of the ledger, newest first, with when and why
// each was taken, the entries it holds and its size; and the restore of the one chosen, after a
// question, refused while a window of Brindlet holds the data folder. What became of a restore
// is told() to the window, which shows it in its status line.
class BackupsSection final : public QWidget {
    Q_OBJECT
public:
    BackupsSection(std::string dataFolder, QWidget* parent = nullptr);

    // Reads the snapshots again.
    void showSnapshots();

signals:
    void told(const QString& text, bool good);

private:
    void askToRestore();
    void restore(const backup::Snapshot& snapshot);

    std::string dataFolder_;
    std::string workingFile_;
    std::vector<backup::Snapshot> snapshots_;
    QTreeWidget* list_;
    QPushButton* restore_;
};

} // namespace brindlet
