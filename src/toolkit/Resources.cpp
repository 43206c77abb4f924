#include "Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <map>

namespace brindlet::toolkit {
namespace {

QString& folder() {
    static QString path;
    return path;
}

constexpr const char* kContext = "Brindlet";

} // namespace

void setResourceFolder(const QString& path) { folder() = path; }
QString resourceFolder() { return folder(); }

// Our images are PNG files: read as such, Qt does not load every image format plugin to ask
// whether one of them knows the file better, which costs a start more than the images themselves.
// Each file is read once a run.
QImage readPng(const QString& path) {
    static std::map<QString, QImage> read;
    const auto found = read.find(path);
    if (found != read.end()) return found->second;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return read[path] = reader.read();
}

StretchableImage stretchableImage(const QString& name, int leftCapWidth, int topCapHeight) {
    const QDir images(QDir(folder()).filePath(QStringLiteral("images")));
    StretchableImage stretchable{readPng(images.filePath(name)), leftCapWidth, topCapHeight, {}};
    // Sharper drawings beside it, "NAME@2x.png" and so on, for a window drawn larger.
    const QString stem = images.filePath(name.left(name.lastIndexOf('.')));
    stretchable.readRepresentations = [stem] {
        std::vector<QImage> sharper;
        for (int ratio : {2, 3}) {
            QImage drawing = readPng(QStringLiteral("%1@%2x.png").arg(stem).arg(ratio));
            if (drawing.isNull()) continue;
            drawing.setDevicePixelRatio(ratio);
            sharper.push_back(std::move(drawing));
        }
        return sharper;
    };
    return stretchable;
}

void loadTranslations(Translations which) {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    const QString translations = QDir(folder()).filePath(QStringLiteral("translations"));
    // English first, so a language without a text for some key still shows the English one.
    auto* base = new QTranslator(app);
    if (base->load(QStringLiteral("brindlet_en"), translations))
        QCoreApplication::installTranslator(base);
    else
        delete base;
    if (QLocale().language() == QLocale::English) return;
    auto* own = new QTranslator(app);
    if (own->load(QLocale(), QStringLiteral("brindlet"), QStringLiteral("_"), translations))
        QCoreApplication::installTranslator(own);
    else
        delete own;
    if (which == Translations::ProgramOnly) return;
    // Qt's own texts (a file dialog's buttons, a text field's menu) from the system's Qt
    // translations, where they are installed.
    auto* qt = new QTranslator(app);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

QString localizedString(const char* key) { return QCoreApplication::translate(kContext, key); }

} // namespace brindlet::toolkit
