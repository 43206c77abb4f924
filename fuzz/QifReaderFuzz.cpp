// QIF files as any program could write them: the survey and the rows.
#include "ImportFuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brindlet::importing;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz::readThrough(text, fuzz::optionsOf(data[0], FileFormat::Qif));
    return 0;
}
