#pragma once

#include <optional>
#include <string>

namespace brindlet {

// The stored form of the PIN: "$pbkdf2-sha256$" iterations "$" salt "$" digest, salt and digest
// in hexadecimal. The marker begins with a character no PIN has, so a value without it is a PIN
// kept in plain by an older file.
namespace PinRecord {

inline constexpr const char* kMarker = "$pbkdf2-sha256$";
// Chosen so that one check takes about a tenth of a second: the PIN screen checks every keystroke.
inline constexpr int kIterations = 350000;
inline constexpr int kSaltBytes = 16;

bool isRecord(const std::string& stored);
// A record of the PIN with a fresh random salt; none when the random source fails.
std::optional<std::string> make(const std::string& pin, int iterations = kIterations);
// Whether the typed text is the PIN the record was made of.
bool matches(const std::string& record, const std::string& typed);

} // namespace PinRecord
} // namespace brindlet
