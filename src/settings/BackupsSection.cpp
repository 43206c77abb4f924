/*
 * Shows the snapshots of the ledger as rows and puts a chosen one back. showSnapshots() fills
 * snapshots_ and the rows in the same order, so the index of a row finds its snapshot. The button
 * and an activated row both lead to askToRestore(), and a yes there to restore(), which asks for
 * the instance lock, restores, reads the list again and reports through told().
 */
#include "BackupsSection.h"

#include "app/BackupWords.h"
#include "app/SingleInstance.h"
#include "backup/Restore.h"
#include "core/AppDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <ctime>
#include <filesystem>

namespace brindlet {
namespace {

constexpr int kRowsShown = 3;

QString qText(const std::string& text) { return QString::fromStdString(text); }

} // namespace

// dataFolder_ is declared before workingFile_ and so is filled first; the path has to be built
// from the member, as the parameter has been moved from by then.
BackupsSection::BackupsSection(std::string dataFolder, QWidget* parent)
    : QWidget(parent), dataFolder_(std::move(dataFolder)),
      workingFile_((std::filesystem::path(dataFolder_) / kDatabaseFileName).string()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* heading = new QHBoxLayout;
    auto* about = new QLabel(tr("Snapshots of the ledger, each checked before it is kept."), this);
    QFont small = about->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    about->setFont(small);
    about->setForegroundRole(QPalette::PlaceholderText);
    heading->addWidget(about, 1);
    restore_ = new QPushButton(tr("Restore…"), this);
    restore_->setObjectName("restoreSnapshot");
    restore_->setEnabled(false);
    heading->addWidget(restore_);
    layout->addLayout(heading);

    list_ = new QTreeWidget(this);
    list_->setObjectName("snapshots");
    list_->setAccessibleName(tr("Snapshots"));
    list_->setHeaderLabels({tr("Taken"), tr("Why"), tr("Entries"), tr("Size")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the line above, which sets the mode of all the columns; this one then takes
    // the spare width.
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Room for the header and three rows of one and a half font heights: a font 16 pixels high
    // gives 3 * 16 * 3 / 2 = 72 pixels below the header. The maximum is set to the same value, so
    // a longer list scrolls instead of growing.
    list_->setMinimumHeight(list_->header()->sizeHint().height() + kRowsShown * list_->fontMetrics().height() * 3 / 2);
    list_->setMaximumHeight(list_->minimumHeight());
    layout->addWidget(list_);

    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { restore_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QTreeWidget::itemActivated, this, &BackupsSection::askToRestore);
    connect(restore_, &QPushButton::clicked, this, &BackupsSection::askToRestore);
    // Comes last, as it uses both list_ and restore_.
    showSnapshots();
}

void BackupsSection::showSnapshots() {
    list_->clear();
    snapshots_ = backup::listSnapshots(workingFile_);
    const QLocale locale = QLocale::system();
    for (const backup::Snapshot& snapshot : snapshots_) {
        const backup::SnapshotDetails details = backup::detailsOf(snapshot);
        // Making the item with the list as its parent appends it, which keeps the rows in step
        // with snapshots_. A snapshot whose entries cannot be counted still gets its row.
        auto* row = new QTreeWidgetItem(
            list_, {qText(snapshotTimeText(snapshot)), qText(reasonText(snapshot.reason)),
                    details.entries ? locale.toString(qlonglong{*details.entries}) : tr("unreadable"),
                    qText(sizeText(details.bytes))});
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (snapshots_.empty()) {
        auto* none = new QTreeWidgetItem(list_, {tr("None yet: Brindlet takes one on the first start of each day.")});
        // Without flags the row cannot be selected, so it does not enable the Restore button.
        none->setFlags(Qt::NoItemFlags);
        list_->setFirstColumnSpanned(0, {}, true);
    }
    // The old rows and their selection are gone, so the button is set again from what is selected
    // now.
    restore_->setEnabled(!list_->selectedItems().isEmpty());
}

void BackupsSection::askToRestore() {
    const int chosen = list_->indexOfTopLevelItem(list_->currentItem());
    // With no current row the index is -1. The "None yet" row has index 0, which the size 0 of an
    // empty list turns away.
    if (chosen < 0 || chosen >= static_cast<int>(snapshots_.size())) return;
    // A copy for the callback to keep, because snapshots_ may be filled again while the question
    // is open.
    const backup::Snapshot snapshot = snapshots_[static_cast<size_t>(chosen)];
    auto* question =
        new QMessageBox(QMessageBox::Question, tr("Restore Snapshot"),
                        tr("Put the snapshot of %1 in place of the ledger?").arg(qText(snapshotTimeText(snapshot))),
                        QMessageBox::Cancel, this);
    question->setObjectName("restoreQuestion");
    question->setInformativeText(
        tr("The ledger as it is now is kept as a snapshot first. Quit Brindlet before you restore."));
    QPushButton* yes = question->addButton(tr("Restore"), QMessageBox::AcceptRole);
    // The Enter key alone therefore does not restore anything.
    question->setDefaultButton(QMessageBox::Cancel);
    // open() returns at once and nothing here keeps the box, so it deletes itself when it is
    // closed.
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The signal comes however the box is closed, so the button clicked decides; closing it with
    // Escape restores nothing.
    connect(question, &QMessageBox::finished, this, [this, question, yes, snapshot] {
        if (question->clickedButton() == yes) restore(snapshot);
    });
    question->open();
}

void BackupsSection::restore(const backup::Snapshot& snapshot) {
    // A window of Brindlet writes the file it has open: it must be closed first.
    SingleInstance instance(dataFolder_);
    // Asked for before the ledger is touched: a refusal is reported in its own words, and the
    // function ends without restoring.
    if (const auto refused = instance.lock()) return emit told(qText(refused->problem), false);
    const backup::Restored restored =
        backup::restoreSnapshot(workingFile_, snapshot.id, static_cast<double>(std::time(nullptr)));
    // Read again whatever the outcome, as the ledger kept beforehand may have added a snapshot.
    showSnapshots();
    emit told(qText(restoredText(restored)), bool(restored));
}

} // namespace brindlet
