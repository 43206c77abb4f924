#include "ExportFile.h"

#include "ExportBuilder.h"

#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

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
    if (path.empty()) return "no file was named";
    // A new file beside the path, renamed over it by commit().
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    // The export holds the user's ledger: readable by the owner only, whatever an older file had.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Pieces are gathered into writes of a useful size; the first failed write ends the writing.
    constexpr qsizetype kChunkBytes = 64 * 1024;
    QByteArray chunk;
    bool written = true;
    auto flush = [&] {
        if (written && !chunk.isEmpty()) written = file.write(chunk) == chunk.size();
        chunk.clear();
    };
    const bool whole = build([&](std::string_view piece) {
        chunk.append(piece.data(), static_cast<qsizetype>(piece.size()));
        if (chunk.size() >= kChunkBytes) flush();
    });
    flush();
    if (!written) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return reason;
    }
    if (!whole) {
        file.cancelWriting();
        return kRowsUnreadMessage;
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

std::string ExportFile::write(const std::string& path, const std::string& bytes) {
    return write(path, [&bytes](const ExportBuilder::Sink& out) {
        out(bytes);
        return true;
    });
}

std::string ExportFile::documentsExportPath(const std::string& documentsFolder, const std::string& dataMode) {
    if (dataMode.empty() || dataMode.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return {};
    return (std::filesystem::path(documentsFolder) / (kExportFilePrefix + dataMode)).string();
}

} // namespace brindlet
