#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace brindlet {

// The announcement around an insertion into, or a removal from, one of the application object's lists.
struct ListChange {
    enum class Kind { Insertion, Removal };
    enum class Phase { WillChange, DidChange };
    std::string key; // the list's name, "transactions" for instance
    Kind kind;
    Phase phase;
    std::size_t index;
};

// Screens register here for a list's name and are told of every insertion and removal.
class ListObservers {
public:
    using Observer = std::function<void(const ListChange&)>;

    // Answers a token for removeObserver.
    int addObserver(const std::string& key, Observer observer);
    void removeObserver(int token);
    void announce(const ListChange& change) const;

private:
    struct Registration {
        std::string key;
        Observer observer;
    };
    std::map<int, Registration> registrations_;
    int nextToken_ = 1;
};

} // namespace brindlet
