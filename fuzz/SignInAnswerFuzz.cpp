// Answers of the sign-in host, as any server could give them.
#include "export/DocsService.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray answer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray token = brindlet::signInToken(answer);
    // The token goes into a header line of every later request: visible ASCII only, and only
    // what the answer holds.
    for (const char c : token)
        if (c <= ' ' || c >= 0x7f) std::abort();
    if (!token.isEmpty() && !answer.contains("Auth=" + token)) std::abort();
    return 0;
}
