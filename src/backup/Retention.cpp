/*
 * Thins out the snapshots of a working file. dailyUpkeep takes a Daily snapshot unless one already
 * has today's local date, then has pruneSnapshots delete what expiredSnapshots picks, along with
 * abandoned partial copies. Daily snapshots are kept by day, week and month, the others by age.
 */
#include "Retention.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include <unistd.h>

namespace brindlet::backup {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kSecondsPerDay = 86400;
// A half made copy older than this is no snapshot under way but one a kill left behind.
constexpr auto kAbandonedAfter = std::chrono::hours(24);
constexpr std::string_view kPartialMark = ".partial-";

QDate localDay(int64_t time, const QTimeZone& zone) { return QDateTime::fromSecsSinceEpoch(time, zone).date(); }

int64_t dayOf(const QDate& day) { return day.toJulianDay(); }
int64_t weekOf(const QDate& day) {
    int year = 0;
    const int week = day.weekNumber(&year);
    // The year is the one the ISO week belongs to, which can differ from the date's own: 30
    // December 2024 lies in week 1 of 2025 and gives 202501.
    return int64_t{year} * 100 + week;
}
// Numbers months without a gap over the new year: December 2024 gives 24300, January 2025 gives
// 24301.
int64_t monthOf(const QDate& day) { return int64_t{day.year()} * 12 + day.month(); }

struct Tier {
    int kept;
    int64_t (*period)(const QDate&);
};
constexpr Tier kTiers[] = {{kDailyKept, dayOf}, {kWeeklyKept, weekOf}, {kMonthlyKept, monthOf}};

} // namespace

std::vector<Snapshot> expiredSnapshots(const std::vector<Snapshot>& snapshots, double now, const QTimeZone& zone) {
    std::vector<Snapshot> newestFirst = snapshots;
    sortNewestFirst(newestFirst);
    std::set<std::string> kept;
    // The newest snapshot stays whatever its reason or age, so pruning cannot empty the list.
    if (!newestFirst.empty()) kept.insert(newestFirst.front().id);
    // Each tier walks the list anew and adds to the same set, so one snapshot can count for its
    // day, week and month at once. Periods without a snapshot use up no place: with snapshots on
    // days 10, 10, 9 and 6 and two kept, the later one of day 10 and that of day 9 stay.
    for (const Tier& tier : kTiers) {
        std::vector<int64_t> periods; // newest first, so a period seen is the last one seen
        for (const Snapshot& snapshot : newestFirst) {
            if (snapshot.reason != Reason::Daily) continue;
            const int64_t period = tier.period(localDay(snapshot.time, zone));
            if (!periods.empty() && periods.back() == period) continue;
            if (static_cast<int>(periods.size()) == tier.kept) break;
            periods.push_back(period);
            kept.insert(snapshot.id);
        }
    }
    const double eventsFrom = now - kEventDaysKept * kSecondsPerDay;
    for (const Snapshot& snapshot : newestFirst)
        if (snapshot.reason != Reason::Daily && snapshot.time > eventsFrom) kept.insert(snapshot.id);

    std::vector<Snapshot> expired;
    for (Snapshot& snapshot : newestFirst)
        if (!kept.count(snapshot.id)) expired.push_back(std::move(snapshot));
    return expired;
}

int pruneSnapshots(const std::string& workingFile, double now, const QTimeZone& zone) {
    int removed = 0;
    // One that cannot be deleted is not counted and is listed again at the next call.
    for (const Snapshot& snapshot : expiredSnapshots(listSnapshots(workingFile), now, zone))
        if (::unlink(snapshot.path.c_str()) == 0) ++removed;

    std::error_code error;
    const auto abandoned = fs::file_time_type::clock::now() - kAbandonedAfter;
    // With `error` passed, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(backupFolderOf(workingFile), error)) {
        std::error_code ignored;
        if (entry.path().filename().string().find(kPartialMark) != std::string::npos &&
            entry.last_write_time(ignored) < abandoned)
            fs::remove(entry.path(), ignored);
    }
    return removed;
}

Upkeep dailyUpkeep(const std::string& workingFile, double now, const QTimeZone& zone) {
    Upkeep upkeep;
    const QDate today = localDay(static_cast<int64_t>(now), zone);
    const std::vector<Snapshot> snapshots = listSnapshots(workingFile);
    const bool takenToday = std::any_of(snapshots.begin(), snapshots.end(), [&](const Snapshot& snapshot) {
        return snapshot.reason == Reason::Daily && localDay(snapshot.time, zone) == today;
    });
    // Taken before pruning, so that the new snapshot already counts as the newest of its day, week
    // and month. Pruning runs even if this fails.
    if (!takenToday) upkeep.taken = takeSnapshot(workingFile, Reason::Daily, now);
    upkeep.removed = pruneSnapshots(workingFile, now, zone);
    return upkeep;
}

} // namespace brindlet::backup
