/*
 * Lists the schedules in a table and acts on the one that is tapped. reload() copies them from
 * AppDelegate into schedules_, and the table callbacks read that copy. A tap opens an action sheet
 * whose button index goes to answer(), which opens the editor, asks before a deletion, or makes
 * the change through AppDelegate and has the ledger reloaded.
 */
#include "ScheduledViewController.h"

#include "ScheduleEditorScreen.h"
#include "ScheduleWords.h"
#include "core/AppDelegate.h"
#include "screens/home/HomeCells.h"
#include "toolkit/Geometry.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;
using namespace schedule;

namespace {

constexpr const char* kScheduleCell = "Schedule";
constexpr const char* kInfoCell = "Info";
// The values are the positions of the sheet's buttons in willSelectRowAtIndexPath(), so both
// orders have to change together.
enum Choice { kEdit, kSkipNext, kPause, kDelete };

AppDelegate& app() { return *AppDelegate::shared(); }

} // namespace

ScheduledViewController::ScheduledViewController() { setTitle(localizedString("Scheduled")); }

// Defined here because deleting editor_ needs the complete ScheduleEditorScreen, which the header
// only declares.
ScheduledViewController::~ScheduledViewController() = default;

void ScheduledViewController::loadView() {
    tableView = new TableView(kApplicationFrame, TableView::Style::Plain, nullptr);
    tableView->setObjectName("scheduledTableView");
    setAutoresizing(tableView, FlexibleWidth | FlexibleHeight);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    setView(tableView);
}

void ScheduledViewController::viewWillAppear(bool) { reload(); }

bool ScheduledViewController::dataChanged() {
    reload();
    return true;
}

void ScheduledViewController::reload() {
    // Replaced before the table is told, since its callbacks read this list.
    schedules_ = app().schedules();
    tableView->reloadData();
}

int ScheduledViewController::numberOfRowsInSection(TableView&, int) {
    // An empty list still has one row, which holds the hint.
    return schedules_.empty() ? 1 : static_cast<int>(schedules_.size());
}

TableViewCell* ScheduledViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (schedules_.empty()) {
        auto* cell = dequeueCell<InfoCustomCell>(table, kInfoCell);
        cell->nameLabel->setText(localizedString("Nothing is scheduled. Tap Repeat… on an entry to repeat it."));
        return cell;
    }
    auto* cell = dequeueCell<ScheduledCustomCell>(table, kScheduleCell);
    // A row past the end gets the cell as it is, rather than an index outside the list.
    if (path.row >= static_cast<int>(schedules_.size())) return cell;
    const Schedule& listed = schedules_[path.row];
    QString when = ruleWords(listed.rule);
    // The line reads as the next date, the rule and, if it applies, "paused"; a schedule with no
    // next date begins with "Ended" instead.
    if (listed.nextDue)
        when = localizedString("Next: %1").arg(dayWords(*listed.nextDue)) + QStringLiteral(" · ") + when;
    else
        when = localizedString("Ended") + QStringLiteral(" · ") + when;
    if (listed.paused) when += QStringLiteral(" · ") + localizedString("paused");
    cell->show(scheduleName(listed), when, scheduleCents(listed), listed.paused);
    return cell;
}

int ScheduledViewController::heightForRowAtIndexPath(TableView&, IndexPath) { return 48; }

std::optional<IndexPath> ScheduledViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    // This also covers the hint row: with an empty list, row 0 is not below the size 0, so a tap
    // on it does nothing.
    if (path.row < 0 || path.row >= static_cast<int>(schedules_.size())) return std::nullopt;
    const int row = path.row;
    const Schedule& listed = schedules_[row];
    auto* sheet = new ActionSheet(scheduleName(listed), localizedString("Cancel"),
                                  {localizedString("Edit"), localizedString("Skip Next"),
                                   localizedString(listed.paused ? "Resume" : "Pause"), localizedString("Delete")},
                                  this, [this, row](int index) { answer(row, index); });
    sheet->showInView(view());
    // No path is given back, so the row does not become selected; the sheet is all that a tap
    // brings.
    return std::nullopt;
}

void ScheduledViewController::answer(int row, int choice) {
    // The sheet answers later, when the list may have been reloaded and become shorter.
    if (row < 0 || row >= static_cast<int>(schedules_.size())) return;
    // A copy, so that it outlasts a reload() that replaces schedules_.
    const Schedule listed = schedules_[row];
    switch (choice) {
    case kEdit:
        // Made at the first edit and kept for later ones; editor_ owns it, and configure() sets it
        // up afresh each time.
        if (!editor_) editor_ = std::make_unique<ScheduleEditorScreen>();
        editor_->configure(listed, std::nullopt, true);
        navigationController()->pushViewController(editor_.get(), true);
        // Nothing has changed yet, and the editor reloads the ledger itself once it has saved.
        return;
    case kSkipNext: app().skipNextOccurrence(listed.key); break;
    case kPause: app().setSchedulePaused(listed.key, !listed.paused); break;
    case kDelete: {
        // The alert is answered after this function has returned, so it captures the key and not
        // the row. For the same reason the reload stands in the callback, after the deletion.
        auto* question = new AlertView(localizedString("Delete Schedule"),
                                       localizedString("The entries it made stay in the history."),
                                       localizedString("Cancel"), {localizedString("Delete")}, this,
                                       [this, key = listed.key](int index) {
                                           if (index != 1) return;
                                           app().deleteSchedule(key);
                                           app().reloadLedger();
                                       });
        question->setDestructive(true);
        question->show();
        return;
    }
    default: return;
    }
    // Only Skip Next and Pause or Resume get here; the other cases have returned.
    app().reloadLedger();
}

} // namespace brindlet
