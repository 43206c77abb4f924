// Draws the glossy button images: make_buttons FOLDER.
// Each is 25 points wide, so a left cap of 12 leaves one point to stretch, and 50 high. Beside
// every image at one pixel per point go sharper drawings ("NAME@2x.png", "NAME@3x.png") for
// windows drawn larger.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

struct Look {
    const char* file;
    QColor top, bottom, border;
};

QString fileName(const char* file, int scale) {
    const QString name = QString::fromLatin1(file);
    if (scale == 1) return name;
    return name.left(name.lastIndexOf('.')) + QStringLiteral("@%1x.png").arg(scale);
}

bool draw(const QString& folder, const Look& look, int scale) {
    const int width = 25, height = 50;
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in points: at scale 3 the same 25 by 50 drawing fills 75 by 150
    // pixels.
    painter.scale(scale, scale);
    // The half-point inset centres the border's stroke just inside the edge. With a radius of 9
    // the corners end at 9.5 and start again at 15.5, so the stretched column from 12 to 13 has
    // straight edges only.
    const QRectF box(0.5, 0.5, width - 1, height - 1);
    QPainterPath outline;
    outline.addRoundedRect(box, 9, 9);

    QLinearGradient body(0, 0, 0, height);
    body.setColorAt(0.0, look.top.lighter(125));
    body.setColorAt(0.49, look.top);
    // Two stops this close make a crease instead of a blend: on 50 points the colour changes
    // between 24.5 and 25.
    body.setColorAt(0.5, look.bottom);
    body.setColorAt(1.0, look.bottom.lighter(115));
    painter.fillPath(outline, body);

    // The gloss: a soft white sheen over the upper half.
    QPainterPath sheen;
    sheen.addRoundedRect(QRectF(1.5, 1.5, width - 3, height * 0.48), 8, 8);
    QLinearGradient shine(0, 0, 0, height * 0.5);
    shine.setColorAt(0.0, QColor(255, 255, 255, 150));
    shine.setColorAt(1.0, QColor(255, 255, 255, 30));
    painter.fillPath(sheen, shine);

    // The border comes last so that neither the body nor the sheen covers its inner half.
    painter.setPen(QPen(look.border, 1.2));
    painter.drawPath(outline);
    painter.end();
    return image.save(QDir(folder).filePath(fileName(look.file, scale)));
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, which picks its platform then; offscreen
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_buttons FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const Look looks[] = {
        {"green_button.png", QColor(40, 170, 60), QColor(10, 120, 30), QColor(5, 70, 15)},
        {"red_button.png", QColor(215, 45, 40), QColor(160, 10, 10), QColor(90, 0, 0)},
        {"whiteButton.png", QColor(250, 250, 250), QColor(215, 218, 224), QColor(120, 120, 130)},
        {"blueButton.png", QColor(70, 130, 235), QColor(25, 80, 200), QColor(10, 35, 110)},
    };
    // Four looks at three scales give twelve files. The first failure ends the run and leaves the
    // images already written.
    for (const Look& look : looks)
        for (int scale : {1, 2, 3})
            if (!draw(folder, look, scale)) {
                std::fprintf(stderr, "make_buttons: cannot write %s\n", qPrintable(fileName(look.file, scale)));
                return 1;
            }
    return 0;
}
