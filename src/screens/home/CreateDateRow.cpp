/*
 * Serves the date row and the Repeat row to one table or to two, and turns the chosen repeat into
 * a schedule once the entry is saved. The date is not held here: each drawing of its cell reads it
 * from the application object, where the shared editor puts it. The Repeat row opens a schedule
 * editor whose callback fills repeat_, and makeRepeat later joins that choice with the saved entry
 * and clears it.
 */
#include "CreateDateRow.h"

#include "SharedEditor.h"
#include "core/AppDelegate.h"
#include "screens/schedule/ScheduleEditorScreen.h"
#include "screens/schedule/ScheduleWords.h"
#include "format/Formatters.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/ViewController.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kDateCell = "CreateDate";
constexpr int kRepeatRow = 1;
constexpr int kRowHeight = 40;

} // namespace

CreateDateRow::CreateDateRow(ViewController& screen, QWidget* parent, QRect frame, std::optional<QRect> repeatFrame)
    : screen_(screen), table_(new TableView(frame, TableView::Style::Grouped, parent)) {
    table_->setObjectName("dateTableView");
    if (repeatFrame) {
        repeatTable_ = new TableView(*repeatFrame, TableView::Style::Grouped, parent);
        repeatTable_->setObjectName("repeatTableView");
    }
    // Without a repeat frame the second pointer is null and is skipped. Both tables call back into
    // this object, so it must live as long as they ask for rows.
    for (TableView* table : {table_, repeatTable_}) {
        if (!table) continue;
        table->setRowHeight(kRowHeight);
        setAutoresizing(table, FlexibleWidth | FlexibleHeight);
        table->setDataSource(this);
        table->setDelegate(this);
    }
}

bool CreateDateRow::isRepeatRow(const TableView& table, IndexPath path) const {
    // With two tables both rows have index 0, so the table decides; with one, the row index does.
    return repeatTable_ ? &table == repeatTable_ : path.row == kRepeatRow;
}

// Defined here, where ScheduleEditorScreen is a complete type, since the unique_ptr must be able
// to delete it.
CreateDateRow::~CreateDateRow() = default;

int CreateDateRow::numberOfRowsInSection(TableView&, int) { return repeatTable_ ? 1 : 2; }

TableViewCell* CreateDateRow::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<TableViewCell>(table, kDateCell);
    style::kBold16.applyTo(*cell->textLabel());
    if (isRepeatRow(table, path)) {
        cell->textLabel()->setText(localizedString("Repeat: %1")
                                       .arg(repeat_ ? ruleWords(repeat_->rule) : localizedString("never")));
        return cell;
    }
    const double date = AppDelegate::shared()->tempCreateDate();
    cell->textLabel()->setText(toQString(dateText(date, DateStyle::Long, DateStyle::Short)));
    return cell;
}

int CreateDateRow::heightForRowAtIndexPath(TableView&, IndexPath) { return kRowHeight; }

std::optional<AccessoryType> CreateDateRow::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return AccessoryType::DisclosureIndicator;
}

std::optional<IndexPath> CreateDateRow::willSelectRowAtIndexPath(TableView& table, IndexPath path) {
    if (!isRepeatRow(table, path)) {
        SharedEditor::shared().pushCreateDateEditor(screen_.navigationController());
        return std::nullopt;
    }
    // The rule starts at the entry's date; what it repeats is the entry as it is saved.
    schedule::Schedule chosen = repeat_.value_or(schedule::Schedule{});
    const schedule::Day day = schedule::Zone::system().dayOf(AppDelegate::shared()->tempCreateDate());
    // The first proposal is monthly on the entry's own day: a date of 15 March gives every 1 month
    // on day 15. An earlier choice keeps its rule.
    if (!repeat_)
        chosen.rule = schedule::Rule::everyMonths(
            1, day, static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(day).day())));
    // Set for a kept rule too, since the date may have been changed after the repeat was chosen.
    chosen.rule.start = day;
    chosen.amount = "1"; // the editor checks the rule; the amount comes with the entry
    if (!repeatScreen_) repeatScreen_ = std::make_unique<ScheduleEditorScreen>();
    // An empty result means no repeat, and the row then reads "never" again.
    repeatScreen_->configureChoice(chosen, [this](std::optional<schedule::Schedule> made) {
        repeat_ = std::move(made);
        repeatTableView()->reloadData();
    });
    screen_.navigationController()->pushViewController(repeatScreen_.get(), true);
    return std::nullopt;
}

void CreateDateRow::makeRepeat(schedule::Schedule entry, int64_t entryKey) {
    if (!repeat_) return;
    // Taken before the next line replaces the whole rule, so the schedule starts on the saved
    // entry's day and not on the one chosen in the editor. The amount and accounts stay those of
    // the entry; only the rule and autoEnter come from the choice.
    const schedule::Day day = entry.rule.start;
    entry.rule = repeat_->rule;
    entry.rule.start = day;
    entry.autoEnter = repeat_->autoEnter;
    AppDelegate::shared()->addSchedule(entry, schedule::MadeFrom{day, entryKey});
    // Cleared so that the next entry made on the same screen does not repeat by accident.
    repeat_.reset();
}

} // namespace brindlet
