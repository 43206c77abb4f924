#include "Window.h"

#include "View.h"

#include <QDateTime>
#include <QPainter>

namespace brindlet::toolkit {
namespace {

Window* keyWindow = nullptr;

// The phone's status strip in its black translucent style: the time in the middle, a battery.
class StatusStrip final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.setFont(systemFont(13, true));
        painter.drawText(rect(), Qt::AlignCenter, QDateTime::currentDateTime().toString("HH:mm"));
        const QRectF battery(width() - 30, 5, 22, 10);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(battery, 2, 2);
        painter.fillRect(QRectF(battery.right() + 1, 8, 2, 4), Qt::white);
        painter.fillRect(battery.adjusted(2, 2, -6, -2), Qt::white);
        painter.setFont(systemFont(12, true));
        painter.drawText(QRect(6, 0, 80, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brindlet"));
    }
};

} // namespace

Window::Window() : statusStrip_(new StatusStrip(this)), applicationArea_(new QWidget(this)) {
    keyWindow = this;
    setWindowTitle(QStringLiteral("Brindlet"));
    setFixedSize(kWidth, kStatusHeight + kApplicationHeight);
    statusStrip_->setObjectName("statusStrip");
    applicationArea_->setObjectName("applicationArea");
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

Window::~Window() {
    if (keyWindow == this) keyWindow = nullptr;
}

Window* Window::key() { return keyWindow; }

void Window::setRootView(QWidget* view) {
    root_ = view;
    view->setParent(applicationArea_);
    view->setGeometry(applicationArea_->rect());
    view->show();
}

void Window::resizeEvent(QResizeEvent*) {
    statusStrip_->setGeometry(0, 0, width(), kStatusHeight);
    applicationArea_->setGeometry(0, kStatusHeight, width(), height() - kStatusHeight);
    if (root_) root_->setGeometry(applicationArea_->rect());
}

} // namespace brindlet::toolkit
