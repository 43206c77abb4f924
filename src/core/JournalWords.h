#pragma once

#include "db/Database.h"
#include "journal/Journal.h"

#include <cstdint>
#include <string>

namespace brindlet {

// What the journal's actions, refusals and deleted items say, in the user's words. The names are
// stored with each action in the language of the moment; the command line reads them as stored.

// An entry as actions name it: its category and its amount in the user's currency, a spending
// below zero with the minus sign: "Groceries −$12.50".
std::string entryWords(const std::string& category, const std::string& amount, const std::string& income);

// One of three texts by a count of entries: none, one, or more (with the count for %2); the name
// goes in for %1.
struct CountedTexts {
    const char* none;
    const char* one;
    const char* more;
};
std::string countedText(const CountedTexts& texts, const std::string& name, int64_t count);

// Why a replay was refused, one sentence naming the row that stood in the way as the file holds it
// now: "The entry Groceries −$12.50 was changed since."
std::string conflictWords(Database& database, const journal::Conflict& conflict);

// What the user is told of an undo, a redo or a restore that was refused: a title, and a message
// naming the action (or the item) `name` and what changed.
enum class ReplayKind { Undo, Redo, Restore };
struct RefusalWords {
    std::string title;
    std::string message;
};
RefusalWords refusalWords(Database& database, ReplayKind kind, const std::string& name,
                          const journal::Conflict& conflict);
// The title of a replay that failed: "Could Not Undo".
const char* replayFailureTitle(ReplayKind kind);

// An item of Recently Deleted as its row shows it: what it is, and what went with it.
struct DeletedItemWords {
    std::string title;  // "Groceries −$12.50", "Savings"
    std::string detail; // "Entry, Shop", "Account and its 14 entries"
};
DeletedItemWords deletedItemWords(const journal::DeletedItem& item);
// The name of the action that brings it back: "Restore entry Groceries −$12.50".
std::string restoreName(const journal::DeletedItem& item);

} // namespace brindlet
