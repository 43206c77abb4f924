// The baseline of the start-up benchmark: a Qt Widgets window of the phone's size that draws one
// line of text (so it pays the font set-up any window with text pays), which prints "drawn" once
// the text has been painted, then quits.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 480);
    auto* line = new QLabel(QStringLiteral("Groceries  Sub 1  12.50"), &window);
    line->move(10, 10);
    brindlet::bench::FirstPaint firstPaint([line](const QWidget& widget) { return &widget == line; });
    window.show();
    return app.exec();
}
