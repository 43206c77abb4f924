#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::importing {

// A text for the user: an English text marked where it is written with
// QT_TRANSLATE_NOOP("Brindlet", "..."), and the parts that go in for %1, %2, ... unchanged (line
// numbers, the file's own words). Screens and the command line show it with shown().
struct ImportMessage {
    const char* text = "";
    std::vector<std::string> parts;

    // The text in the user's language with the parts put in (userText of core/UserText.h).
    std::string shown() const;
    bool operator==(const ImportMessage& other) const;
};

// Why a file, a line of it or an option cannot be read. Nothing has been handed on when a reader
// answers one, so the caller writes nothing.
struct ImportProblem {
    ImportMessage message;
    // The file's line (from 1) the problem is on; 0 when it is not one line's.
    int64_t line = 0;
    // The QIF field letter ("D", "T", ...) or the CSV column's name; "" when no field is to blame.
    std::string field;
};

// A value read from a text, or the problem that kept it from being read.
template <class T> struct Parsed {
    std::optional<T> value;
    std::optional<ImportProblem> problem;

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

} // namespace brindlet::importing
