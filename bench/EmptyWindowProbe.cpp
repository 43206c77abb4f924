// The baseline of the start-up benchmark: an empty Qt Widgets window of the phone's size, which
// prints "drawn" once it has been painted, then quits.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    brindlet::bench::FirstPaint firstPaint;
    QWidget window;
    window.resize(320, 480);
    window.show();
    return app.exec();
}
