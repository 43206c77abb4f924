#include "ScheduledViewController.h"

#include "ScheduleEditorScreen.h"
#include "core/AppDelegate.h"
#include "db/SqlFunctions.h"
#include "format/Formatters.h"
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
enum Choice { kEdit, kSkipNext, kPause, kDelete };

AppDelegate& app() { return *AppDelegate::shared(); }

// "monthly", "every 2 weeks", as the user reads a rule.
QString ruleWords(const Rule& rule) {
    constexpr const char* kOnce[] = {QT_TRANSLATE_NOOP("Brindlet", "daily"), QT_TRANSLATE_NOOP("Brindlet", "weekly"),
                                     QT_TRANSLATE_NOOP("Brindlet", "monthly"), QT_TRANSLATE_NOOP("Brindlet", "yearly")};
    constexpr const char* kMore[] = {
        QT_TRANSLATE_NOOP("Brindlet", "every %1 days"), QT_TRANSLATE_NOOP("Brindlet", "every %1 weeks"),
        QT_TRANSLATE_NOOP("Brindlet", "every %1 months"), QT_TRANSLATE_NOOP("Brindlet", "every %1 years")};
    const int unit = static_cast<int>(rule.unit);
    QString words = rule.every == 1 ? localizedString(kOnce[unit]) : localizedString(kMore[unit]).arg(rule.every);
    if ((rule.unit == Unit::Months || rule.unit == Unit::Years) && rule.monthDay == kLastDay)
        words += QStringLiteral(", ") + localizedString("on the last day");
    return words;
}

QString nameOf(const Schedule& listed) {
    if (listed.isTransfer()) return localizedString("Transfer");
    return listed.subcategory.empty() ? toQString(listed.category)
                                      : toQString(listed.category + "  (" + listed.subcategory + ")");
}

} // namespace

ScheduledViewController::ScheduledViewController() { setTitle(localizedString("Scheduled")); }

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
    schedules_ = app().schedules();
    tableView->reloadData();
}

int ScheduledViewController::numberOfRowsInSection(TableView&, int) {
    return schedules_.empty() ? 1 : static_cast<int>(schedules_.size());
}

TableViewCell* ScheduledViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (schedules_.empty()) {
        auto* cell = dequeueCell<InfoCustomCell>(table, kInfoCell);
        cell->nameLabel->setText(localizedString("Nothing is scheduled. Tap Repeat… on an entry to repeat it."));
        return cell;
    }
    auto* cell = dequeueCell<ScheduledCustomCell>(table, kScheduleCell);
    if (path.row >= static_cast<int>(schedules_.size())) return cell;
    const Schedule& listed = schedules_[path.row];
    QString when = ruleWords(listed.rule);
    if (listed.nextDue)
        when = localizedString("Next: %1").arg(toQString(format::dateText(
                   listed.dateValueOf(*listed.nextDue, Zone::system()), format::DateStyle::Medium,
                   format::DateStyle::None))) +
               QStringLiteral(" · ") + when;
    else
        when = localizedString("Ended") + QStringLiteral(" · ") + when;
    if (listed.paused) when += QStringLiteral(" · ") + localizedString("paused");
    const int64_t cents = centsOf(listed.amount).value_or(0);
    cell->show(nameOf(listed), when, listed.kind == Kind::Earn ? cents : -cents, listed.paused);
    return cell;
}

int ScheduledViewController::heightForRowAtIndexPath(TableView&, IndexPath) { return 48; }

std::optional<IndexPath> ScheduledViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(schedules_.size())) return std::nullopt;
    const int row = path.row;
    const Schedule& listed = schedules_[row];
    auto* sheet = new ActionSheet(nameOf(listed), localizedString("Cancel"),
                                  {localizedString("Edit"), localizedString("Skip Next"),
                                   localizedString(listed.paused ? "Resume" : "Pause"), localizedString("Delete")},
                                  this, [this, row](int index) { answer(row, index); });
    sheet->showInView(view());
    return std::nullopt;
}

void ScheduledViewController::answer(int row, int choice) {
    if (row < 0 || row >= static_cast<int>(schedules_.size())) return;
    const Schedule listed = schedules_[row];
    switch (choice) {
    case kEdit:
        if (!editor_) editor_ = std::make_unique<ScheduleEditorScreen>();
        editor_->configure(listed, std::nullopt, true);
        navigationController()->pushViewController(editor_.get(), true);
        return;
    case kSkipNext: app().skipNextOccurrence(listed.key); break;
    case kPause: app().setSchedulePaused(listed.key, !listed.paused); break;
    case kDelete: {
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
    app().reloadLedger();
}

} // namespace brindlet
