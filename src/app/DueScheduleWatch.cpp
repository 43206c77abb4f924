/*
 * A single-shot timer keeps this going: each firing compares the local day number with the
 * remembered one, catches the ledger up when they differ, and arms the timer again.
 */
#include "DueScheduleWatch.h"

#include "core/AppDelegate.h"

#include <algorithm>
#include <cmath>

namespace brindlet {
namespace {

constexpr double kLongestWaitSeconds = 5 * 60;

int64_t today() { return schedule::dayNumber(schedule::Zone::system().today()); }

} // namespace

DueScheduleWatch::DueScheduleWatch(AppDelegate& app) : app_(app), day_(today()) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::VeryCoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    arm();
}

void DueScheduleWatch::check() {
    const int64_t now = today();
    if (now != day_) {
        day_ = now;
        // Reminders and upcoming rows move with the day even when nothing was entered.
        if (!app_.enterDueSchedules().entered) app_.reloadLedger();
    }
    arm();
}

void DueScheduleWatch::arm() {
    const double now = currentDateValue();
    const double untilMidnight = schedule::Zone::system().startOfNextDay(now) - now;
    // The added second puts the look just past midnight. With 90 seconds left the timer runs 91
    // seconds; with three hours left, 300.
    const double wait = std::clamp(untilMidnight + 1, 1.0, kLongestWaitSeconds);
    timer_.start(static_cast<int>(std::ceil(wait * 1000)));
}

} // namespace brindlet
