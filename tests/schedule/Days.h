#pragma once

#include "schedule/CalendarDay.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace brindlet::schedule::test {

// A day written as the file's text names it, "2026-03-31"; a test with a date that does not exist fails.
inline Day day(const std::string& text) {
    const auto found = dayFromText(text);
    if (!found) throw std::invalid_argument("no such day: " + text);
    return *found;
}

inline std::vector<std::string> texts(const std::vector<Day>& days) {
    std::vector<std::string> written;
    for (const Day d : days) written.push_back(dayText(d));
    return written;
}

} // namespace brindlet::schedule::test
