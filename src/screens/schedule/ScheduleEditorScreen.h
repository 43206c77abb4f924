#pragma once

#include "schedule/ScheduleStore.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Pickers.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <functional>
#include <optional>

namespace brindlet {

// "Repeat": how often an entry comes again. Every N days, weeks, months or years on two wheels,
// the month's last day for monthly and yearly ones, an end after a number of times (none:
// never), and whether each is entered by itself or waits in the Due section; below, the next
// dates as the rule gives them. Save makes the schedule (or saves the edit of one) and goes back.
class ScheduleEditorScreen final : public toolkit::ViewController, private toolkit::PickerViewDelegate {
    Q_OBJECT
public:
    ScheduleEditorScreen();

    // A new schedule of the entry `entry` describes (its rule's start is the first date), made
    // from that entry when `madeFrom` is given; or, with `editing`, the edit of a schedule.
    void configure(const schedule::Schedule& entry, std::optional<schedule::MadeFrom> madeFrom, bool editing = false);
    // For an entry not yet made (the Repeat row of the amount entry and transfer screens): Save
    // hands the schedule described to `chosen`, "Don't Repeat" hands it none; nothing is written.
    using Chosen = std::function<void(std::optional<schedule::Schedule>)>;
    void configureChoice(const schedule::Schedule& entry, Chosen chosen);

    void loadView() override;
    void save();
    void cancel();
    // The schedule as the controls describe it now.
    schedule::Schedule described() const;

    toolkit::PickerView* everyPicker = nullptr;
    toolkit::Switch* lastDaySwitch = nullptr;
    toolkit::TextField* countField = nullptr;
    toolkit::Switch* autoEnterSwitch = nullptr;
    toolkit::Label* nextLabel = nullptr;
    toolkit::Button* noRepeatButton = nullptr; // a choice only

private:
    int numberOfComponentsInPickerView(toolkit::PickerView&) override { return 2; }
    int numberOfRowsInComponent(toolkit::PickerView& picker, int component) override;
    QString titleForRow(toolkit::PickerView& picker, int row, int component) override;
    void didSelectRow(toolkit::PickerView& picker, int row, int component) override;
    QString accessibilityLabelForComponent(toolkit::PickerView& picker, int component) override;
    // The controls as the schedule is, and the preview of its next dates.
    void showSchedule();
    void showNext();

    schedule::Schedule schedule_;
    std::optional<schedule::MadeFrom> madeFrom_;
    bool editing_ = false;
    Chosen chosen_;
};

} // namespace brindlet
