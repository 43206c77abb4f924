#include "backup/Retention.h"
#include "BackupLedger.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace brindlet;
using namespace brindlet::backup;
using namespace brindlet::test;

namespace {

const QTimeZone& berlin() {
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

// A moment of the wall clock in Berlin, "2026-03-10 00:30".
int64_t at(const char* local) {
    return QDateTime(QDateTime::fromString(local, "yyyy-MM-dd HH:mm").date(),
                     QDateTime::fromString(local, "yyyy-MM-dd HH:mm").time(), berlin())
        .toSecsSinceEpoch();
}

std::string local(int64_t time) {
    return QDateTime::fromSecsSinceEpoch(time, berlin()).toString("yyyy-MM-dd HH:mm").toStdString();
}

Snapshot snapshotAt(const char* when, Reason reason) {
    const int64_t time = at(when);
    return Snapshot{timeStamp(time) + "-" + std::string(wordOf(reason)), {}, time, reason};
}

std::set<std::string> timesOf(const std::vector<Snapshot>& snapshots) {
    std::set<std::string> times;
    for (const Snapshot& snapshot : snapshots) times.insert(local(snapshot.time));
    return times;
}

} // namespace

// What the rule lets go, case by case, in the calendar of Berlin.
TEST(Retention, TheRuleLetsGoWhatNoTierKeeps) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Reason>> snapshots;
        const char* now;
        std::set<std::string> expired;
    };
    const Reason daily = Reason::Daily, manual = Reason::Manual, upgrade = Reason::Upgrade;
    const Case cases[] = {
        {"an event lasts 30 days",
         {{"2026-05-01 09:00", daily}, {"2026-04-02 10:00", manual}, {"2026-03-31 08:00", upgrade}},
         "2026-05-01 09:00",
         {"2026-03-31 08:00"}},
        {"the newest stays, whatever it is",
         {{"2026-01-10 09:00", manual}, {"2025-12-01 09:00", manual}},
         "2026-06-01 09:00",
         {"2025-12-01 09:00"}},
        // 00:30 in Berlin is 23:30 of the day before in UTC: a day of the user's calendar counts.
        {"a day keeps its newest daily only",
         {{"2026-03-10 00:30", daily}, {"2026-03-10 21:00", daily}, {"2026-03-09 09:00", daily}},
         "2026-03-10 21:00",
         {"2026-03-10 00:30"}},
        // 1 to 10 January: the latest seven days, and the newest of week 1 (4 January) and of the
        // month (10 January) are among them; three months without a start take nothing away.
        {"days without a start take nothing away",
         {{"2026-01-01 09:00", daily},
          {"2026-01-02 09:00", daily},
          {"2026-01-03 09:00", daily},
          {"2026-01-04 09:00", daily},
          {"2026-01-05 09:00", daily},
          {"2026-01-06 09:00", daily},
          {"2026-01-07 09:00", daily},
          {"2026-01-08 09:00", daily},
          {"2026-01-09 09:00", daily},
          {"2026-01-10 09:00", daily}},
         "2026-04-10 09:00",
         {"2026-01-01 09:00", "2026-01-02 09:00", "2026-01-03 09:00"}},
        // Events take no daily's place: eight days of dailies keep seven, whatever else was made.
        {"events take no daily's place",
         {{"2026-06-01 09:00", daily},
          {"2026-06-01 10:00", manual},
          {"2026-06-02 09:00", daily},
          {"2026-06-03 09:00", daily},
          {"2026-06-04 09:00", daily},
          {"2026-06-04 12:00", upgrade},
          {"2026-06-05 09:00", daily},
          {"2026-06-06 09:00", daily},
          {"2026-06-07 09:00", daily},
          {"2026-06-08 09:00", daily},
          {"2026-06-08 10:00", manual}},
         "2026-06-08 10:00",
         {"2026-06-01 09:00"}},
        // 1 June is a Monday: the seven latest days, and the newest of week 22 and of May (31 May).
        {"weeks and months keep their newest",
         {{"2026-05-30 09:00", daily},
          {"2026-05-31 09:00", daily},
          {"2026-06-01 09:00", daily},
          {"2026-06-02 09:00", daily},
          {"2026-06-03 09:00", daily},
          {"2026-06-04 09:00", daily},
          {"2026-06-05 09:00", daily},
          {"2026-06-06 09:00", daily},
          {"2026-06-07 09:00", daily},
          {"2026-06-08 09:00", daily}},
         "2026-06-08 09:00",
         {"2026-05-30 09:00", "2026-06-01 09:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Snapshot> snapshots;
        for (const auto& [when, reason] : c.snapshots) snapshots.push_back(snapshotAt(when, reason));
        EXPECT_EQ(timesOf(expiredSnapshots(snapshots, static_cast<double>(at(c.now)), berlin())), c.expired);
    }
}

// The same snapshots in UTC: the 00:30 daily of Berlin is the day before's newest there.
TEST(Retention, TheDaysAreTheZonesDays) {
    const std::vector<Snapshot> snapshots = {snapshotAt("2026-03-10 00:30", Reason::Daily),
                                             snapshotAt("2026-03-10 21:00", Reason::Daily),
                                             snapshotAt("2026-03-09 09:00", Reason::Daily)};
    const double now = static_cast<double>(at("2026-03-10 21:00"));
    EXPECT_EQ(timesOf(expiredSnapshots(snapshots, now, berlin())), std::set<std::string>{"2026-03-10 00:30"});
    EXPECT_EQ(timesOf(expiredSnapshots(snapshots, now, QTimeZone::utc())), std::set<std::string>{"2026-03-09 09:00"});
}

// Starts from 20 November 2025 to the last day of 2026, in Berlin: on every fifth day of a month
// the first start is at 00:30 (still the day before in UTC) and another comes at 21:00, on other
// days one start at 09:00; none from 1 August to 15 September; every tenth day a snapshot by hand.
// Each start takes the day's snapshot once and prunes. What stays at the end: the dailies of the
// last 7 days, the newest of the last 4 weeks and of the last 12 months that had starts (August
// had none, so the twelfth is December 2025 and November 2025 is gone), and the snapshots by hand
// of the last 30 days.
TEST(Retention, AYearOfStartsKeepsSevenDaysFourWeeksTwelveMonthsAndAMonthOfEvents) {
    BackupLedger ledger(20);
    const std::string working = ledger.workingFile();
    std::vector<int64_t> byHand;
    int64_t now = 0;
    int64_t lastStart = 0;
    int count = 0;
    for (QDate date(2025, 11, 20); date <= QDate(2026, 12, 31); date = date.addDays(1), ++count) {
        if (date >= QDate(2026, 8, 1) && date <= QDate(2026, 9, 15)) continue;
        const std::vector<QTime> starts =
            date.day() % 5 == 0 ? std::vector<QTime>{QTime(0, 30), QTime(21, 0)} : std::vector<QTime>{QTime(9, 0)};
        for (const QTime& time : starts) {
            now = lastStart = QDateTime(date, time, berlin()).toSecsSinceEpoch();
            const Upkeep upkeep = dailyUpkeep(working, static_cast<double>(now), berlin());
            ASSERT_EQ(upkeep.taken.has_value(), time == starts.front()) << local(now);
            if (upkeep.taken) {
                ASSERT_TRUE(*upkeep.taken) << local(now) << ": " << upkeep.taken->problem.detail;
            }

            std::map<QDate, int> dailiesByDay;
            for (const Snapshot& snapshot : listSnapshots(working))
                if (snapshot.reason == Reason::Daily)
                    ++dailiesByDay[QDateTime::fromSecsSinceEpoch(snapshot.time, berlin()).date()];
            ASSERT_LE(dailiesByDay.size(), size_t{kDailyKept + kWeeklyKept + kMonthlyKept}) << local(now);
            for (const auto& [day, dailies] : dailiesByDay) ASSERT_EQ(dailies, 1) << day.toString().toStdString();
            ASSERT_EQ(dailiesByDay.count(date), 1u) << local(now);
        }
        if (count % 10 == 0) {
            now = QDateTime(date, QTime(12, 0), berlin()).toSecsSinceEpoch();
            const Taken taken = takeSnapshot(working, Reason::Manual, static_cast<double>(now));
            ASSERT_TRUE(taken) << taken.problem.detail;
            byHand.push_back(now);
        }
    }

    std::set<std::string> dailies, byHandKept;
    for (const Snapshot& snapshot : listSnapshots(working))
        (snapshot.reason == Reason::Daily ? dailies : byHandKept).insert(local(snapshot.time));
    const std::set<std::string> expectedDailies = {
        "2026-12-31 09:00", "2026-12-30 00:30", "2026-12-29 09:00", "2026-12-28 09:00", "2026-12-27 09:00",
        "2026-12-26 09:00", "2026-12-25 00:30", // the days
        "2026-12-20 00:30", "2026-12-13 09:00", // weeks 51 and 50 (52 and 53 end on the 27th and 31st)
        "2026-11-30 00:30", "2026-10-31 09:00", "2026-09-30 00:30", "2026-07-31 09:00", "2026-06-30 00:30",
        "2026-05-31 09:00", "2026-04-30 00:30", "2026-03-31 09:00", "2026-02-28 09:00", "2026-01-31 09:00",
        "2025-12-31 09:00", // the months
    };
    EXPECT_EQ(dailies, expectedDailies);
    std::set<std::string> recentByHand;
    for (int64_t time : byHand)
        if (time > lastStart - int64_t{kEventDaysKept} * 86400) recentByHand.insert(local(time));
    EXPECT_EQ(byHandKept, recentByHand);
    EXPECT_FALSE(recentByHand.empty());
}
