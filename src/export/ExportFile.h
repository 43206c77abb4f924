#pragma once

#include "ExportBuilder.h"
#include "ExportOutcome.h"

#include <functional>
#include <string>

namespace brindlet {

// Export files: the clean texts of "Save CSV File…" and "Save QIF File…" and of the command
// line, and writing any export text to a file as it is built.
//
// The export screen asks for a path with the desktop's save dialog, then:
//
//     const ExportOutcome outcome = ExportFile::save(builder, ExportFile::Format::CSV, path);
//     outcome.failed() ? alertExportError(outcome.message) : alertExportSuccess(outcome.message);
class ExportFile {
public:
    enum class Format { CSV, QIF };

    // The text of a file: the CSV text as built (it carries no mail notice), or the QIF text
    // beginning with "!Type:Bank". Empty for QIF of budget totals (holdsNothing()).
    static std::string cleanText(ExportBuilder& builder, Format format);
    // The same text handed to `out` piece by piece as the rows are read; answers whether every
    // row could be read.
    static bool writeCleanText(ExportBuilder& builder, Format format, const ExportBuilder::Sink& out);
    // Whether the clean text of the builder's options holds nothing at all: QIF of budget totals.
    static bool holdsNothing(const ExportBuilder& builder, Format format);

    // Builds the clean text and writes it to the path as it is built; the outcome's message tells
    // the user where it went or why it did not.
    static ExportOutcome save(ExportBuilder& builder, Format format, const std::string& path);

    // Writes what `build` hands its sink to the path as one unit, readable by the owner only: the
    // pieces go to a new file beside it as they come, which replaces the path only once `build`
    // answers that it wrote everything (true) and every byte is on disk. A failed write or build
    // leaves any earlier file as it was. Answers "" or the reason of the failure.
    using Build = std::function<bool(const ExportBuilder::Sink& out)>;
    static std::string write(const std::string& path, const Build& build);
    static std::string write(const std::string& path, const std::string& bytes);

    // Why an export must not be written to the path. One of Brindlet's own files is anything in
    // its data folder (the working file, its journal and lock among them) or the same file by
    // another name, however the path reaches it: through symbolic links, or as a hard link.
    // Anything but a regular file or a new name (a folder, a pipe, a device) would be replaced
    // by a file, or never end.
    enum class Refusal { None, OwnFile, NotAFile };
    static Refusal refusal(const std::string& path, const std::string& dataFolder);

    // "BrindletExport - " and the data mode, in the documents folder; "" when the data mode
    // cannot be part of a file name.
    static std::string documentsExportPath(const std::string& documentsFolder, const std::string& dataMode);
};

inline constexpr const char* kExportFilePrefix = "BrindletExport - ";
// Why a file was not written when its rows could not all be read.
inline constexpr const char* kRowsUnreadMessage = "the ledger could not be read to its end";

} // namespace brindlet
