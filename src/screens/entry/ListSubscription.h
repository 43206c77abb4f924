#pragma once

#include "core/ListNotices.h"

#include <string>

namespace brindlet {

class AppDelegate;

// A screen's observation of one of the application object's lists, for as long as the screen
// lives. Screens may outlive the application object they observed (a window closed after the
// ledger); the observation then has nothing left to leave.
class ListSubscription {
public:
    ListSubscription() = default;
    ~ListSubscription() { stop(); }
    ListSubscription(const ListSubscription&) = delete;
    ListSubscription& operator=(const ListSubscription&) = delete;

    void observe(AppDelegate& app, const std::string& key, ListObservers::Observer observer);
    void stop();

private:
    AppDelegate* app_ = nullptr;
    int token_ = 0;
};

} // namespace brindlet
