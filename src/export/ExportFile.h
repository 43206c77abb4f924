#pragma once

#include "ExportOutcome.h"

#include <string>

namespace brindlet {

class ExportBuilder;

// Export files: the clean texts of "Save CSV File…" and "Save QIF File…" and of the command
// line, and writing any export text to a file.
//
// The export screen asks for a path with the desktop's save dialog, then:
//
//     const ExportOutcome outcome = ExportFile::save(builder, ExportFile::Format::CSV, path);
//     outcome.failed() ? alertExportError(outcome.message) : alertExportSuccess(outcome.message);
class ExportFile {
public:
    enum class Format { CSV, QIF };

    // The text of a file: the CSV text as built (it carries no mail notice), or the QIF text
    // beginning with "!Type:Bank". Empty for QIF of budget totals.
    static std::string cleanText(ExportBuilder& builder, Format format);

    // Builds the clean text and writes it to the path; the outcome's message tells the user
    // where it went or why it did not.
    static ExportOutcome save(ExportBuilder& builder, Format format, const std::string& path);

    // Writes the bytes to the path as one unit, readable by the owner only: a failed write leaves
    // any earlier file as it was. Answers "" or the reason of the failure.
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

} // namespace brindlet
