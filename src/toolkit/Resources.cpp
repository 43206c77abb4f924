#include "Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTranslator>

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

StretchableImage stretchableImage(const QString& name, int leftCapWidth, int topCapHeight) {
    const QDir images(QDir(folder()).filePath(QStringLiteral("images")));
    StretchableImage stretchable{QImage(images.filePath(name)), leftCapWidth, topCapHeight, {}};
    // Sharper drawings beside it, "NAME@2x.png" and so on, for a window drawn larger.
    const QString stem = name.left(name.lastIndexOf('.'));
    for (int ratio : {2, 3}) {
        QImage sharper(images.filePath(QStringLiteral("%1@%2x.png").arg(stem).arg(ratio)));
        if (sharper.isNull()) continue;
        sharper.setDevicePixelRatio(ratio);
        stretchable.representations.push_back(std::move(sharper));
    }
    return stretchable;
}

void loadTranslations() {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    const QString translations = QDir(folder()).filePath(QStringLiteral("translations"));
    // English first, so a language without a text for some key still shows the English one.
    auto* base = new QTranslator(app);
    if (base->load(QStringLiteral("brindlet_en"), translations))
        QCoreApplication::installTranslator(base);
    else
        delete base;
    auto* own = new QTranslator(app);
    if (QLocale().language() != QLocale::English &&
        own->load(QLocale(), QStringLiteral("brindlet"), QStringLiteral("_"), translations))
        QCoreApplication::installTranslator(own);
    else
        delete own;
}

QString localizedString(const char* key) { return QCoreApplication::translate(kContext, key); }

} // namespace brindlet::toolkit
