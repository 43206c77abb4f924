#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace brindlet::test {

// Lets go of reads blocked on a pipe once a while has passed, as writers that open and close it
// do, again and again until it is destroyed: a test of code that would wait for ever fails then
// instead of hanging.
class PipeUnblocker {
public:
    explicit PipeUnblocker(std::string pipe)
        : thread_([pipe = std::move(pipe), this] {
              std::unique_lock<std::mutex> lock(mutex_);
              std::chrono::milliseconds wait = std::chrono::seconds(5);
              while (!done_.wait_for(lock, wait, [this] { return finished_; })) {
                  unblocked = true;
                  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) ::close(fd);
                  wait = std::chrono::milliseconds(20);
              }
          }) {}
    ~PipeUnblocker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    // Whether a read had to be let go of.
    std::atomic<bool> unblocked{false};

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

} // namespace brindlet::test
