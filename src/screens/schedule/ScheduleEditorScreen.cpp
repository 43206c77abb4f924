/*
 * Turns a schedule into positions of the controls and back: showSchedule() sets them from
 * schedule_, and described() reads them into a new Schedule while schedule_ stays as it was. A
 * change of a wheel, of the last-day switch or of the count leads to showNext(), which previews
 * the coming dates or says that the entry is invalid. save() makes the same check, then hands the
 * result to chosen_ if there is one and otherwise writes it through AppDelegate. configure() or
 * configureChoice() sets the state the rest reads, so one of them comes before each use.
 */
#include "ScheduleEditorScreen.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Geometry.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/View.h"

#include <charconv>

namespace brindlet {

using namespace toolkit;
using namespace schedule;

namespace {

// The picker's component numbers: the interval is the first wheel, the unit the second.
constexpr int kEvery = 0;
constexpr int kUnit = 1;
// The interval wheel has rows 0 to 98 for the values 1 to 99, so a value and its row differ by
// one.
constexpr int kMostShownEvery = 99;
constexpr int kPreviewed = 3;
// A row of the unit wheel indexes both this table and kUnitKeys, so the two keep the same order.
// The bounds 4 and 3 written out in the functions below follow their length.
constexpr Unit kUnits[] = {Unit::Days, Unit::Weeks, Unit::Months, Unit::Years};
constexpr const char* kUnitKeys[] = {QT_TRANSLATE_NOOP("Brindlet", "Days"), QT_TRANSLATE_NOOP("Brindlet", "Weeks"),
                                     QT_TRANSLATE_NOOP("Brindlet", "Months"), QT_TRANSLATE_NOOP("Brindlet", "Years")};

const TextStyle kCaption = TextStyle::bold(15);

int unitRow(Unit unit) {
    for (int row = 0; row < 4; ++row)
        if (kUnits[row] == unit) return row;
    // A unit that is not in the table is shown as Months.
    return 2;
}

// The units for which the last day of the month can be chosen.
bool monthly(Unit unit) { return unit == Unit::Months || unit == Unit::Years; }

// The day of the month, so a start on 15 March gives 15. A chrono day converts explicitly to
// unsigned and not to int, hence the two casts.
int startDay(Day start) { return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(start).day())); }

} // namespace

ScheduleEditorScreen::ScheduleEditorScreen() { setTitle(localizedString("Repeat")); }

void ScheduleEditorScreen::configure(const Schedule& entry, std::optional<MadeFrom> madeFrom, bool editing) {
    schedule_ = entry;
    madeFrom_ = madeFrom;
    editing_ = editing;
    // Drops the callback of an earlier configureChoice(); with it still set, save() would hand the
    // schedule over instead of writing it.
    chosen_ = {};
    // The controls are null until loadView() has run, and the next lines use them, so the view is
    // asked for first.
    view();
    noRepeatButton->hide();
    showSchedule();
}

void ScheduleEditorScreen::configureChoice(const Schedule& entry, Chosen chosen) {
    configure(entry, std::nullopt);
    // Set after configure(), which empties chosen_ and hides the button.
    chosen_ = std::move(chosen);
    noRepeatButton->show();
}

void ScheduleEditorScreen::loadView() {
    auto* root = new View(kContentFrame, nullptr);
    root->setObjectName("scheduleEditor");
    root->setBackgroundColor(rgba(0.77, 0.80, 0.85));

    makeLabel(root, kCaption, QRect(10, 6, 300, 20), localizedString("Repeat every"));
    everyPicker = new PickerView(root);
    everyPicker->setObjectName("everyPicker");
    everyPicker->setGeometry(0, 26, kScreenWidth, 150);
    everyPicker->setDelegate(this);
    everyPicker->show();

    makeLabel(root, kCaption, QRect(10, 186, 204, 27), localizedString("Last day of the month"));
    lastDaySwitch = new Switch(QRect(216, 186, 94, 27), root);
    lastDaySwitch->setObjectName("lastDaySwitch");
    lastDaySwitch->onValueChanged([this] { showNext(); });

    makeLabel(root, kCaption, QRect(10, 224, 150, 30), localizedString("Ends after"));
    countField = new TextField(QRect(160, 224, 80, 30), root);
    countField->setObjectName("countField");
    countField->setKeyboardType(TextField::Keyboard::NumberPad);
    countField->setPlaceholderText(localizedString("never"));
    countField->onTextChanged([this] { showNext(); });
    countField->onReturn([this] { countField->resignFirstResponder(); });
    makeLabel(root, style::kPlain14, QRect(248, 224, 70, 30), localizedString("times"));

    makeLabel(root, kCaption, QRect(10, 264, 200, 27), localizedString("Enter automatically"));
    // No change handler here: the preview's dates come from the rule, which this switch does not
    // alter.
    autoEnterSwitch = new Switch(QRect(216, 264, 94, 27), root);
    autoEnterSwitch->setObjectName("autoEnterSwitch");

    nextLabel = makeLabel(root, style::kPlain14.withLines(3), QRect(10, 300, 300, 60));
    nextLabel->setObjectName("nextLabel");
    noRepeatButton = makeButton(root, style::kWhiteButton, QRect(60, 364, 200, 40), localizedString("Don't Repeat"),
                                [this] {
                                    // Calling an empty std::function would throw, so it is tested
                                    // first.
                                    if (chosen_) chosen_(std::nullopt);
                                    cancel();
                                });
    noRepeatButton->setObjectName("noRepeatButton");

    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Save, [this] { save(); }, this));
    navigationItem()->setLeftBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Cancel, [this] { cancel(); }, this));
    // Qt links the widgets in pairs, so each call begins with the widget the one before ended on.
    QWidget::setTabOrder(everyPicker->wheel(kEvery), everyPicker->wheel(kUnit));
    QWidget::setTabOrder(everyPicker->wheel(kUnit), lastDaySwitch);
    QWidget::setTabOrder(lastDaySwitch, countField);
    QWidget::setTabOrder(countField, autoEnterSwitch);
    setView(root);
}

void ScheduleEditorScreen::showSchedule() {
    const Rule& rule = schedule_.rule;
    everyPicker->reloadAllComponents();
    // An interval outside the wheel is shown at its nearest end: 2 selects row 1, and 120 selects
    // row 98, which reads back as 99.
    everyPicker->selectRow(std::clamp(rule.every, 1, kMostShownEvery) - 1, kEvery);
    everyPicker->selectRow(unitRow(rule.unit), kUnit);
    lastDaySwitch->setOn(monthly(rule.unit) && rule.monthDay == kLastDay);
    countField->setText(rule.endCount ? QString::number(*rule.endCount) : QString());
    autoEnterSwitch->setOn(schedule_.autoEnter);
    // Comes last because described() reads all the controls, which must hold the new schedule by
    // then.
    showNext();
}

// Starts from a copy, so that what has no control here, such as the key and the account, passes
// through unchanged. The rule is built anew and takes its start, and perhaps its end day, from the
// old one.
Schedule ScheduleEditorScreen::described() const {
    Schedule made = schedule_;
    const int every = everyPicker->selectedRowInComponent(kEvery) + 1;
    const Unit unit = kUnits[std::clamp(everyPicker->selectedRowInComponent(kUnit), 0, 3)];
    const Day start = schedule_.rule.start;
    switch (unit) {
    case Unit::Days: made.rule = Rule::everyDays(every, start); break;
    case Unit::Weeks: made.rule = Rule::everyWeeks(every, start); break;
    // A start on 31 January passes 31 as the day of the month; the last-day switch replaces it
    // with kLastDay below.
    case Unit::Months: made.rule = Rule::everyMonths(every, start, startDay(start)); break;
    case Unit::Years: made.rule = Rule::everyYears(every, start); break;
    }
    // The switch can still be on while it is disabled for days or weeks, so the unit is tested as
    // well.
    if (monthly(unit) && lastDaySwitch->isOn()) made.rule.monthDay = kLastDay;
    const std::string count = toStdString(countField->text().trimmed());
    int times = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), times);
    // The whole text has to be a number: "12" gives 12, while "12x" stops the parser early and a
    // number too large for an int reports an error. Both become 0, which stays distinct from an
    // empty field, where no count is set.
    if (!count.empty()) made.rule.endCount = error == std::errc() && end == count.data() + count.size() ? times : 0;
    made.rule.endDay = schedule_.rule.endDay;
    // A count takes the place of an end day carried over from the old rule, so the two are not set
    // together.
    if (made.rule.endCount) made.rule.endDay.reset();
    made.autoEnter = autoEnterSwitch->isOn();
    return made;
}

void ScheduleEditorScreen::showNext() {
    const Schedule made = described();
    lastDaySwitch->setEnabled(monthly(made.rule.unit));
    if (problemOf(made)) {
        nextLabel->setText(localizedString("Invalid Entry"));
        return;
    }
    // What is still to come: an edit applies from today on, the entry a schedule is made from is
    // its first time already.
    const Day from = editing_ ? Zone::system().today()
                     : madeFrom_ ? madeFrom_->day + std::chrono::days(1)
                                 : made.rule.start;
    QStringList next;
    // Stops after three dates, or sooner when the rule has no further one.
    for (auto day = made.rule.firstOnOrAfter(from); day && next.size() < kPreviewed; day = made.rule.nextAfter(*day))
        next << toQString(format::dateText(made.dateValueOf(*day, Zone::system()), format::DateStyle::Medium,
                                           format::DateStyle::None));
    nextLabel->setText(localizedString("Next: %1").arg(next.join(QStringLiteral(" · "))));
}

void ScheduleEditorScreen::save() {
    const Schedule made = described();
    // Checked here too, because Save can be tapped while the preview says that the entry is
    // invalid.
    if (problemOf(made)) {
        (new AlertView(localizedString("Repeat"), localizedString("Invalid Entry"), localizedString("OK"), {}))->show();
        return;
    }
    if (chosen_) {
        chosen_(made);
        // Only leaves the screen; the schedule has already been handed over.
        return cancel();
    }
    AppDelegate& app = *AppDelegate::shared();
    const bool saved = editing_ ? app.saveScheduleEdit(made).inserted() : app.addSchedule(made, madeFrom_).inserted();
    if (!saved) return; // reported; the screen stays as it is
    app.reloadLedger();
    countField->resignFirstResponder();
    if (NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void ScheduleEditorScreen::cancel() {
    countField->resignFirstResponder();
    if (NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

int ScheduleEditorScreen::numberOfRowsInComponent(PickerView&, int component) {
    return component == kEvery ? kMostShownEvery : 4;
}

QString ScheduleEditorScreen::titleForRow(PickerView&, int row, int component) {
    if (component == kEvery) return QString::number(row + 1);
    // A row outside the table gets an empty title instead of a read past its end.
    return row >= 0 && row < 4 ? localizedString(kUnitKeys[row]) : QString();
}

// Which wheel moved does not matter, as described() reads both.
void ScheduleEditorScreen::didSelectRow(PickerView&, int, int) { showNext(); }

QString ScheduleEditorScreen::accessibilityLabelForComponent(PickerView&, int component) {
    return component == kEvery ? localizedString("Every") : localizedString("Unit");
}

} // namespace brindlet
