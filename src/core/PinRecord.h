#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brindlet {

// The stored form of the PIN: "$pbkdf2-sha256$" iterations "$" salt "$" digest, salt and digest
// in hexadecimal. The marker begins with a character no PIN has, so a value without it is a PIN
// kept in plain by an older file.
namespace PinRecord {

inline constexpr const char* kMarker = "$pbkdf2-sha256$";
// Chosen so that one check takes about a tenth of a second: the PIN screen checks every keystroke.
inline constexpr int kIterations = 350000;
inline constexpr int kSaltBytes = 16;
// What a stored record may claim. The file is outside input: a record asking for more work than
// this (a frozen PIN screen) or for a salt or digest no record of ours has never verifies.
inline constexpr int kMaxIterations = 1000000;
inline constexpr size_t kMinSaltBytes = 16;
inline constexpr size_t kMaxSaltBytes = 64;
inline constexpr size_t kMinDigestBytes = 16;
inline constexpr size_t kMaxDigestBytes = 64;

bool isRecord(const std::string& stored);

// What a record claims: the cost of its hash, its salt and its digest.
struct Claims {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> digest;
    bool operator==(const Claims&) const = default;
};
// The claims of a stored record; none when it is damaged or claims anything outside the bounds.
std::optional<Claims> readClaims(const std::string& record);
// The stored text of the claims.
std::string writeRecord(const Claims& claims);

// A record of the PIN with a fresh random salt; none when the random source fails or the
// iteration count is outside the bounds.
std::optional<std::string> make(const std::string& pin, int iterations = kIterations);
// Whether the typed text is the PIN the record was made of; a record outside the bounds above
// matches nothing, and is turned down before any hashing.
bool matches(const std::string& record, const std::string& typed);

} // namespace PinRecord
} // namespace brindlet
