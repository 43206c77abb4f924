#include "ListNotices.h"

#include <vector>

namespace brindlet {

int ListObservers::addObserver(const std::string& key, Observer observer) {
    const int token = nextToken_++;
    registrations_.emplace(token, Registration{key, std::move(observer)});
    return token;
}

void ListObservers::removeObserver(int token) { registrations_.erase(token); }

void ListObservers::announce(const ListChange& change) const {
    // An observer may register or leave while it is told; tell those registered before.
    std::vector<Observer> toTell;
    for (const auto& [token, registration] : registrations_)
        if (registration.key == change.key) toTell.push_back(registration.observer);
    for (const auto& observer : toTell) observer(change);
}

} // namespace brindlet
