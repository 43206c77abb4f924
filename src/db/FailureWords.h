#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>

namespace brindlet {

// The fixed words the database and the records give as a failed write's or read's reason, alone or around
// the engine's message (%1 stands for the rest of the reason). A reason travels in English; the
// application object finds these words in it and shows them in the user's language.
inline constexpr const char* kNoDatabaseMessage = QT_TRANSLATE_NOOP("Brindlet", "the data file is not open");
inline constexpr const char* kAlreadyEndedMessage = QT_TRANSLATE_NOOP("Brindlet", "the change was already ended");
inline constexpr const char* kNoSecureRandomMessage =
    QT_TRANSLATE_NOOP("Brindlet", "no secure random numbers are available");
inline constexpr const char* kRowGoneMessage = QT_TRANSLATE_NOOP("Brindlet", "It is no longer in the data file.");
inline constexpr const char* kUnreadWords =
    QT_TRANSLATE_NOOP("Brindlet", "It could not be read from the data file: %1.");
inline constexpr const char* kTooLargeToSumWords =
    QT_TRANSLATE_NOOP("Brindlet", "The amounts are too large to add up (%1).");
inline constexpr const char* kNotSavedWords =
    QT_TRANSLATE_NOOP("Brindlet", "%1 The change was not saved; it is shown as the file holds it.");

// All of them, outermost first, the order in which a reason is taken apart.
inline constexpr const char* kFailureWords[] = {
    kNotSavedWords,     kUnreadWords,         kTooLargeToSumWords,    kRowGoneMessage,
    kNoDatabaseMessage, kAlreadyEndedMessage, kNoSecureRandomMessage,
};

// Words with a %1, in English, the rest of the reason put in for it.
inline std::string withRest(std::string_view words, std::string_view rest) {
    const size_t hole = words.find("%1");
    if (hole == std::string_view::npos) return std::string(words);
    std::string text(words.substr(0, hole));
    text += rest;
    text += words.substr(hole + 2);
    return text;
}

} // namespace brindlet
