#pragma once

#include "Snapshot.h"

#include <QTimeZone>

#include <optional>
#include <string>
#include <vector>

namespace brindlet::backup {

// What is kept, in the user's calendar: of the daily snapshots, the newest of each of the 7 latest
// days that have one, of the 4 latest weeks (ISO weeks) and of the 12 latest months; every other
// snapshot for 30 days after it was taken; and the newest snapshot of all, whatever it is, so that a
// ledger left alone for a season still has its last copy. "Latest" counts days that have a
// snapshot, not days of the calendar: starts that stop for a while take nothing away.
inline constexpr int kDailyKept = 7;
inline constexpr int kWeeklyKept = 4;
inline constexpr int kMonthlyKept = 12;
inline constexpr int kEventDaysKept = 30;

// The snapshots the rule lets go, newest first. Pure: the list, the moment and the zone are all it reads.
std::vector<Snapshot> expiredSnapshots(const std::vector<Snapshot>& snapshots, double now,
                                       const QTimeZone& zone = QTimeZone::systemTimeZone());

// Removes the expired snapshots of the working file, and copies a kill left half made; answers
// how many snapshots it removed.
int pruneSnapshots(const std::string& workingFile, double now, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The window's start of the day: the day's snapshot when the day has none yet (`taken`), then the
// prune.
struct Upkeep {
    std::optional<Taken> taken;
    int removed = 0;
};
Upkeep dailyUpkeep(const std::string& workingFile, double now, const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace brindlet::backup
