#pragma once

#include <QObject>

#include <string>
#include <thread>

namespace brindlet {

// The day's snapshot of the working file and the prune of old ones (backup::dailyUpkeep), once the
// window has drawn itself for the first time: on a thread and a connection of their own, so the
// start never waits for them and the window goes on while they work. Destroyed, it waits for the
// snapshot under way, which takes about half a second at a million entries.
class DailySnapshot final : public QObject {
public:
    explicit DailySnapshot(std::string workingFile);
    ~DailySnapshot() override;
    DailySnapshot(const DailySnapshot&) = delete;
    DailySnapshot& operator=(const DailySnapshot&) = delete;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void start();

    std::string workingFile_;
    bool painted_ = false;
    std::thread worker_;
};

} // namespace brindlet
