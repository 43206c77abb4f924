/*
 * Builds a fixed-size window from two black widgets stacked in a layout: a status strip and, below
 * it, the area that callers reach through applicationArea().
 */
#include "MainWindow.h"

#include <QVBoxLayout>

namespace brindlet {

MainWindow::MainWindow() : applicationArea_(new QWidget(this)) {
    setWindowTitle("Brindlet");
    setFixedSize(kWidth, kStatusHeight + kApplicationHeight);

    auto* statusStrip = new QWidget(this);
    statusStrip->setObjectName("statusStrip");
    statusStrip->setFixedHeight(kStatusHeight);
    statusStrip->setStyleSheet("background: black;");

    applicationArea_->setObjectName("applicationArea");
    applicationArea_->setFixedSize(kWidth, kApplicationHeight);
    applicationArea_->setStyleSheet("background: black;");

    auto* layout = new QVBoxLayout(this);
    // Without margins or spacing the two fixed heights fill the window exactly: 20 + 460 = 480.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(statusStrip);
    layout->addWidget(applicationArea_);
}

void MainWindow::showHomeScreen() {
    show();
    raise();
    activateWindow();
}

void MainWindow::showLogin() {}

} // namespace brindlet
