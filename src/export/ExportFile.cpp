#include "ExportFile.h"

#include "ExportBuilder.h"

#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

namespace brindlet {

std::string ExportFile::cleanText(ExportBuilder& builder, Format format) {
    return format == Format::CSV ? builder.getFileContentsCSV()
                                 : builder.getFileContentsQIF(ExportBuilder::QifNotice::None);
}

ExportOutcome ExportFile::save(ExportBuilder& builder, Format format, const std::string& path) {
    const std::string text = cleanText(builder, format);
    if (text.empty()) return ExportOutcome::error("QIF files hold transactions only.");
    const std::string failure = write(path, text);
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    if (!failure.empty())
        return ExportOutcome::error("The file \u201C" + name + "\u201D could not be saved: " + failure);
    return ExportOutcome::success("The data has been saved to the file \u201C" + name + "\u201D.");
}

std::string ExportFile::write(const std::string& path, const std::string& bytes) {
    if (path.empty()) return "no file was named";
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    // The export holds the user's ledger: readable by the owner only, whatever an older file had.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

std::string ExportFile::documentsExportPath(const std::string& documentsFolder, const std::string& dataMode) {
    if (dataMode.empty() || dataMode.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return {};
    return (std::filesystem::path(documentsFolder) / (kExportFilePrefix + dataMode)).string();
}

} // namespace brindlet
