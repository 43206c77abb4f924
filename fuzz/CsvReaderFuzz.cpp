// CSV files as any bank or spreadsheet could write them, with or without a column mapping: the
// survey and the rows. With the fourth bit of the first byte set, the file's first line is read
// as a --map text first.
#include "ImportFuzzChecks.h"

#include "import/ColumnMapping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brindlet::importing;
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    ImportOptions options = fuzz::optionsOf(data[0], FileFormat::Csv);
    if (data[0] & 8) {
        const size_t end = text.find('\n');
        const auto choices = parseColumnChoices(text.substr(0, end));
        fuzz::require(choices.value.has_value() != choices.problem.has_value());
        if (choices) options.columns = *choices;
        text.erase(0, end == std::string::npos ? text.size() : end + 1);
    }
    fuzz::readThrough(text, options);
    return 0;
}
