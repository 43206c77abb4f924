/*
 * Turns a PIN into a salted PBKDF2-HMAC-SHA256 record and checks typed text against such a record.
 * make() draws a salt, derives the digest and hands both to writeRecord(); matches() goes the
 * other way, through readClaims(), and derives again with the salt, iteration count and digest
 * length the record names. The bounds are checked in readClaims() before matches() starts any
 * derivation. No state is kept between calls.
 */
#include "PinRecord.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace brindlet::PinRecord {
namespace {

using Bytes = std::vector<unsigned char>;
constexpr int kDigestBytes = 32;

std::string toHex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0f]);
    }
    return hex;
}

std::optional<Bytes> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    Bytes bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // from_chars stops at the first character that is no hex digit, so its end must be checked
        // too: "4g" yields 4 without an error, but ends one character early.
        const auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
        if (error != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
    }
    return bytes;
}

std::optional<Bytes> digestOf(const std::string& pin, const Bytes& salt, int iterations, size_t length) {
    Bytes digest(length);
    if (PKCS5_PBKDF2_HMAC(pin.data(), static_cast<int>(pin.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(digest.size()), digest.data()) != 1)
        return std::nullopt;
    return digest;
}

} // namespace

std::optional<Claims> readClaims(const std::string& record) {
    if (!isRecord(record)) return std::nullopt;
    std::string_view rest = std::string_view(record).substr(std::string_view(kMarker).size());
    const size_t firstSep = rest.find('$');
    // With no first separator the second takes npos as well, so the one test below covers both.
    const size_t secondSep = firstSep == std::string_view::npos ? firstSep : rest.find('$', firstSep + 1);
    if (secondSep == std::string_view::npos) return std::nullopt;
    Claims parsed{};
    const std::string_view count = rest.substr(0, firstSep);
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), parsed.iterations);
    // The number must fill its whole field: "12x" parses as 12 but stops early. from_chars also
    // takes a minus sign, hence the lower bound.
    if (error != std::errc() || end != count.data() + count.size() || parsed.iterations < 1 ||
        parsed.iterations > kMaxIterations)
        return std::nullopt;
    const std::string_view saltHex = rest.substr(firstSep + 1, secondSep - firstSep - 1);
    // A third separator would land in this part, where fromHex() turns it down.
    const std::string_view digestHex = rest.substr(secondSep + 1);
    // Lengths are bounded before decoding, so a huge text costs no allocation either.
    if (saltHex.size() < 2 * kMinSaltBytes || saltHex.size() > 2 * kMaxSaltBytes ||
        digestHex.size() < 2 * kMinDigestBytes || digestHex.size() > 2 * kMaxDigestBytes)
        return std::nullopt;
    auto salt = fromHex(saltHex);
    auto digest = fromHex(digestHex);
    if (!salt || !digest) return std::nullopt;
    parsed.salt = std::move(*salt);
    parsed.digest = std::move(*digest);
    return parsed;
}

std::string writeRecord(const Claims& claims) {
    return std::string(kMarker) + std::to_string(claims.iterations) + "$" + toHex(claims.salt) + "$" +
           toHex(claims.digest);
}

bool isRecord(const std::string& stored) { return stored.starts_with(kMarker); }

std::optional<std::string> make(const std::string& pin, int iterations) {
    if (iterations < 1 || iterations > kMaxIterations) return std::nullopt;
    Bytes salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return std::nullopt;
    const auto digest = digestOf(pin, salt, iterations, kDigestBytes);
    if (!digest) return std::nullopt;
    return writeRecord({iterations, std::move(salt), *digest});
}

bool matches(const std::string& record, const std::string& typed) {
    const auto parsed = readClaims(record);
    if (!parsed) return false;
    // Deriving at the stored length makes both sides equally long, as the comparison below needs;
    // CRYPTO_memcmp takes the same time wherever they differ.
    const auto digest = digestOf(typed, parsed->salt, parsed->iterations, parsed->digest.size());
    return digest && CRYPTO_memcmp(digest->data(), parsed->digest.data(), digest->size()) == 0;
}

} // namespace brindlet::PinRecord
