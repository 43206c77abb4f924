// Stored PIN records, as any program that can write the file could leave them.
#include "core/PinRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brindlet::PinRecord;
    const std::string record(reinterpret_cast<const char*>(data), size);
    const auto claims = readClaims(record);
    if (!claims) return 0;
    // Whatever was read is within the bounds, and reads back the same from its own text.
    if (claims->iterations < 1 || claims->iterations > kMaxIterations || claims->salt.size() < kMinSaltBytes ||
        claims->salt.size() > kMaxSaltBytes || claims->digest.size() < kMinDigestBytes ||
        claims->digest.size() > kMaxDigestBytes)
        std::abort();
    if (readClaims(writeRecord(*claims)) != claims) std::abort();
    // The comparison itself, where it costs little.
    if (claims->iterations <= 16) matches(record, "1234");
    return 0;
}
