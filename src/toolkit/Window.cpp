#include "Window.h"

#include "Accessibility.h"
#include "Label.h"
#include "View.h"

#include <QDateTime>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace brindlet::toolkit {
namespace {

Window* keyWindow = nullptr;

// Room left for the window manager's title bar before the window is shown and it is known.
constexpr int kAssumedFrameHeight = 30;

// The phone's status strip in its black translucent style: the time in the middle, kept current.
class StatusStrip final : public View {
public:
    explicit StatusStrip(QWidget* parent) : View(parent), clock_(new Label(this)) {
        setObjectName("statusStrip");
        setAccessibleRole(this, QAccessible::StatusBar);
        setBackgroundColor(Qt::black);
        auto* name = new Label(QRect(6, 0, 80, kStatusBarHeight), this);
        name->setFont(systemFont(12, true));
        name->setTextColor(Qt::white);
        name->setText(QStringLiteral("Brindlet"));
        clock_->setObjectName("clock");
        clock_->setGeometry(kScreenWidth / 2 - 40, 0, 80, kStatusBarHeight);
        clock_->setFont(systemFont(13, true));
        clock_->setTextColor(Qt::white);
        clock_->setTextAlignment(Qt::AlignCenter);
        showTime();
        // Checked every few seconds; the label draws again only when the minute changes.
        ticks_.setInterval(5000);
        QObject::connect(&ticks_, &QTimer::timeout, this, [this] { showTime(); });
        ticks_.start();
    }

private:
    void showTime() { clock_->setText(QDateTime::currentDateTime().toString("HH:mm")); }

    Label* clock_;
    QTimer ticks_;
};

// The phone itself. Keys that no widget in it used end here and go to the window's handler.
class PhoneView final : public QWidget {
public:
    explicit PhoneView(Window* window) : window_(window) {
        setObjectName("phone");
        setFixedSize(kScreenWidth, kPhoneHeight);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::black);
        setPalette(palette);
        setAutoFillBackground(true);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (window_->handleUnusedKey(*event))
            event->accept();
        else
            event->ignore();
    }

private:
    Window* window_;
};

} // namespace

// The toolkit's accessible interfaces are in place before the first view of the phone exists.
Window::Window() : phone_((installAccessibility(), new PhoneView(this))) {
    keyWindow = this;
    setWindowTitle(QStringLiteral("Brindlet"));
    statusStrip_ = new StatusStrip(phone_);
    statusStrip_->setGeometry(0, 0, kScreenWidth, kStatusBarHeight);
    applicationArea_ = new QWidget(phone_);
    applicationArea_->setObjectName("applicationArea");
    applicationArea_->setGeometry(0, kStatusBarHeight, kScreenWidth, kApplicationHeight);

    auto* scene = new QGraphicsScene(this);
    proxy_ = scene->addWidget(phone_);
    proxy_->setFocusPolicy(Qt::StrongFocus);
    scene->setSceneRect(0, 0, kScreenWidth, kPhoneHeight);
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::black);
    // The phone is drawn as vectors at the window's scale: text and shapes stay sharp.
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setMinimumSize(kScreenWidth / 4, kPhoneHeight / 4);
    resize(kScreenWidth, kPhoneHeight);
}

Window::~Window() {
    if (keyWindow == this) keyWindow = nullptr;
    // The phone belongs to the scene's proxy; the proxy goes with the scene.
}

Window* Window::key() { return keyWindow; }

void Window::setRootView(QWidget* view) {
    root_ = view;
    view->setParent(applicationArea_);
    view->setGeometry(applicationArea_->rect());
    view->show();
}

double Window::scaleToFit(const QSize& available, int frameHeight) {
    if (available.isEmpty()) return 1.0;
    const double byHeight = static_cast<double>(available.height() - frameHeight) / kPhoneHeight;
    const double byWidth = static_cast<double>(available.width()) / kScreenWidth;
    return std::clamp(std::min(byHeight, byWidth), 0.25, 1.0);
}

void Window::fitToScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // The window manager's frame is known once the window is up; until then a usual one is assumed.
    const int measured = frameGeometry().height() - height();
    const int frame = measured > 0 ? measured : kAssumedFrameHeight;
    const double scale = scaleToFit(available.size(), frame);
    resize(static_cast<int>(kScreenWidth * scale), static_cast<int>(kPhoneHeight * scale));
    if (!available.contains(frameGeometry())) move(available.topLeft());
}

void Window::afterFirstFrame(std::function<void()> work) {
    if (drawn_)
        work();
    else
        afterFirstFrame_.push_back(std::move(work));
}

bool Window::viewportEvent(QEvent* event) {
    const bool handled = QGraphicsView::viewportEvent(event);
    if (event->type() == QEvent::Paint && !drawn_) {
        drawn_ = true;
        // Once the frame is on screen: the paint is flushed when this event is done.
        QTimer::singleShot(0, this, [this] {
            for (auto& work : std::exchange(afterFirstFrame_, {})) work();
        });
    }
    return handled;
}

void Window::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    if (fitted_) return;
    fitted_ = true;
    fitToScreen();
}

void Window::applyScale() {
    const double scale = std::min(static_cast<double>(viewport()->width()) / kScreenWidth,
                                  static_cast<double>(viewport()->height()) / kPhoneHeight);
    if (scale <= 0) return;
    scale_ = scale;
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(kScreenWidth / 2.0, kPhoneHeight / 2.0);
}

void Window::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    applyScale();
}

bool Window::handleUnusedKey(QKeyEvent& event) { return keyHandler_ && keyHandler_(event); }

void Window::keyPressEvent(QKeyEvent* event) {
    // The phone gets the key first; what it leaves comes back here, already offered to the handler.
    QGraphicsView::keyPressEvent(event);
    if (event->isAccepted() || proxy_->hasFocus()) return;
    // Nothing in the phone has the keyboard.
    if (handleUnusedKey(*event)) event->accept();
}

} // namespace brindlet::toolkit
