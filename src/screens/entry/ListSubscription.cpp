/*
 * Keeps at most one observer registered with the application object's lists: a new observation
 * ends the previous one first, and a repeated stop() does nothing.
 */
#include "ListSubscription.h"

#include "core/AppDelegate.h"

namespace brindlet {

void ListSubscription::observe(AppDelegate& app, const std::string& key, ListObservers::Observer observer) {
    stop();
    app_ = &app;
    token_ = app.listObservers().addObserver(key, std::move(observer));
}

void ListSubscription::stop() {
    if (app_ && app_ == AppDelegate::shared()) app_->listObservers().removeObserver(token_);
    app_ = nullptr;
}

} // namespace brindlet
