#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace brindlet {

class AppDelegate;

// While the window is open, a new day's due occurrences are entered when the day begins, and
// the history shows the new day's reminders and upcoming rows. The day is looked at again at the
// next local midnight, and at least every few minutes, so a clock or time zone moved while the
// window is open is seen soon (a day seen twice enters nothing twice).
class DueScheduleWatch final : public QObject {
public:
    explicit DueScheduleWatch(AppDelegate& app);

    // Looks at the day now: the catch-up when it changed since the last look.
    void check();

private:
    void arm();

    AppDelegate& app_;
    QTimer timer_;
    int64_t day_;
};

} // namespace brindlet
