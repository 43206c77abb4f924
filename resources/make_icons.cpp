// Renders an SVG icon into the PNG sizes of the icon theme:
// make_icons ICON.svg THEME_FOLDER NAME SIZE... writes THEME_FOLDER/SIZExSIZE/apps/NAME.png.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    // The program's name, three fixed arguments and at least one size make five.
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_icons ICON.svg THEME_FOLDER NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // Text that is not a number gives 0, which the check before saving turns into an error.
        const int size = QByteArray(argv[i]).toInt();
        // Both places take the same number: 48 gives "48x48/apps".
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        // The order matters: a bad size stops before any folder is made, and the folder must exist
        // before the save, which does not create it. Sizes finished earlier stay on disk.
        if (size <= 0 || !theme.mkpath(folder) ||
            !image.save(theme.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "make_icons: cannot write the %s icon of size %s\n", argv[3], argv[i]);
            return 1;
        }
    }
    return 0;
}
