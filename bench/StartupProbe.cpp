// Starts Brindlet as its main() does and prints "drawn" the moment the first home screen has been
// painted, then quits. The start-up benchmark times it as a process against EmptyWindowProbe.
#include "FirstPaint.h"
#include "app/ApplicationWindow.h"
#include "core/AppDelegate.h"
#include "toolkit/Resources.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brindlet");
    brindlet::bench::FirstPaint firstPaint;

    brindlet::toolkit::setResourceFolder(BRINDLET_RESOURCE_DIR);
    brindlet::toolkit::loadTranslations();
    brindlet::ApplicationWindow window;
    brindlet::AppDelegate delegate(brindlet::AppEnvironment::standard(BRINDLET_RESOURCE_DIR), &window);
    delegate.applicationDidFinishLaunching();
    const int result = app.exec();
    delegate.applicationWillTerminate();
    return result;
}
