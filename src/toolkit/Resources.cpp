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
    return {QImage(QDir(folder()).filePath(QStringLiteral("images/") + name)), leftCapWidth, topCapHeight};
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
