/*
 * Carries a builder's text to disk: the build hands pieces to a sink, which gathers them into
 * chunks for a ReplacingFile, and the path is replaced on commit. save() wraps this in messages
 * for the user and turns away a QIF export of any other data mode before the path is touched.
 * refusal() is a separate question that save() does not ask, so a caller asks it first.
 */
#include "ExportFile.h"

#include "ExportBuilder.h"

#include "ReplacingFile.h"

#include <QFileInfo>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

namespace brindlet {

std::string ExportFile::cleanText(ExportBuilder& builder, Format format) {
    std::string text;
    writeCleanText(builder, format, [&text](std::string_view piece) { text += piece; });
    return text;
}

bool ExportFile::writeCleanText(ExportBuilder& builder, Format format, const ExportBuilder::Sink& out) {
    return format == Format::CSV ? builder.writeCSV(out) : builder.writeQIF(ExportBuilder::QifNotice::None, out);
}

bool ExportFile::holdsNothing(const ExportBuilder& builder, Format format) {
    return format == Format::QIF && builder.options().dataMode() != kTransactionsMode;
}

ExportOutcome ExportFile::save(ExportBuilder& builder, Format format, const std::string& path) {
    if (holdsNothing(builder, format)) return ExportOutcome::error("QIF files hold transactions only.");
    const std::string failure =
        write(path, [&](const ExportBuilder::Sink& out) { return writeCleanText(builder, format, out); });
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    if (!failure.empty())
        return ExportOutcome::error("The file \u201C" + name + "\u201D could not be saved: " + failure);
    return ExportOutcome::success("The data has been saved to the file \u201C" + name + "\u201D.");
}

std::string ExportFile::write(const std::string& path, const Build& build) {
    ReplacingFile file(path);
    // Pieces are gathered into writes of a useful size; the first failed write ends the writing.
    constexpr size_t kChunkBytes = 64 * 1024;
    std::string chunk;
    bool written = true;
    auto flush = [&] {
        // Once an append fails, `written` stays false and nothing more is appended; the chunk is
        // still cleared, so it does not grow while the build runs on.
        written = written && file.append(chunk);
        chunk.clear();
    };
    const bool whole = build([&](std::string_view piece) {
        chunk += piece;
        if (chunk.size() >= kChunkBytes) flush();
    });
    // Sends the rest, which is below the chunk size and would otherwise be lost.
    flush();
    // A write failure is named ahead of unread rows, and both return before commit(), so the path
    // keeps its earlier file.
    if (!written) return file.problem();
    if (!whole) return kRowsUnreadMessage;
    if (!file.commit()) return file.problem();
    return {};
}

std::string ExportFile::write(const std::string& path, const std::string& bytes) {
    return write(path, [&bytes](const ExportBuilder::Sink& out) {
        out(bytes);
        return true;
    });
}

ExportFile::Refusal ExportFile::refusal(const std::string& path, const std::string& dataFolder) {
    namespace fs = std::filesystem;
    const fs::path place = ReplacingFile::landingPlace(path);
    const fs::path folder = ReplacingFile::landingPlace(dataFolder);
    // Compares whole path parts: with the folder /a/data, /a/data/x matches up to the folder's end
    // and is refused, while /a/database is not.
    if (std::mismatch(folder.begin(), folder.end(), place.begin(), place.end()).first == folder.end())
        return Refusal::OwnFile;
    struct stat target {};
    if (::stat(place.c_str(), &target) != 0) return Refusal::None; // a new name
    std::error_code error;
    // A hard link has a path of its own outside the folder; the device and inode numbers together
    // show that it is the same file.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        struct stat own {};
        if (::stat(entry.path().c_str(), &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino)
            return Refusal::OwnFile;
    }
    return S_ISREG(target.st_mode) ? Refusal::None : Refusal::NotAFile;
}

std::string ExportFile::documentsExportPath(const std::string& documentsFolder, const std::string& dataMode) {
    // The length 3 keeps the NUL in the set, as the literal alone would end after the backslash.
    if (dataMode.empty() || dataMode.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return {};
    return (std::filesystem::path(documentsFolder) / (kExportFilePrefix + dataMode)).string();
}

} // namespace brindlet
