#pragma once

#include "Geometry.h"

#include <QGraphicsView>
#include <QTimer>

#include <functional>
#include <vector>

class QGraphicsProxyWidget;
class QKeyEvent;

namespace brindlet::toolkit {

// The application's one window. It holds the phone: a 20-point status strip above the
// 320 × 460 application area (the navigation stack, alerts and sheets), always of that size in
// points. The window draws the whole phone scaled as one to fit it, keeping its proportions,
// so it can open on any screen and be resized freely: the screens never see their size change.
class Window : public QGraphicsView {
public:
    static constexpr int kWidth = kScreenWidth;
    static constexpr int kStatusHeight = kStatusBarHeight;
    static constexpr int kApplicationHeight = toolkit::kApplicationHeight;

    Window();
    ~Window() override;

    // The phone view and its application area.
    QWidget* phone() const { return phone_; }
    QWidget* applicationArea() const { return applicationArea_; }
    // Puts a view into the application area, filling it.
    void setRootView(QWidget* view);

    // Device-independent pixels of the window per point of the phone.
    double phoneScale() const { return scale_; }
    // The largest scale, at most 1, at which the phone and a window frame of `frameHeight` fit
    // into the available area of a screen.
    static double scaleToFit(const QSize& available, int frameHeight);
    // Sizes the window for the screen it is on: the phone at its own size, or smaller, so that
    // the whole phone is in view however high the screen's scale factor.
    void fitToScreen();

    // Keys nothing inside the phone took (Escape for Back, for one) go to this handler; it
    // answers whether it used the key.
    void setKeyHandler(std::function<bool(QKeyEvent&)> handler) { keyHandler_ = std::move(handler); }
    bool handleUnusedKey(QKeyEvent& event);

    // The window alerts and sheets belong to.
    static Window* key();

    // Runs `work` once the window has drawn its first frame (at once when it has already): what
    // a screen must work out but need not show in that frame waits for it.
    void afterFirstFrame(std::function<void()> work);
    // Whether that frame was drawn and what waited for it has run.
    bool firstFrameDone() const { return drawn_ && afterFirstFrame_.empty(); }

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyScale();

    QWidget* phone_;
    QWidget* statusStrip_;
    QWidget* applicationArea_;
    QGraphicsProxyWidget* proxy_ = nullptr;
    QWidget* root_ = nullptr;
    double scale_ = 1.0;
    bool fitted_ = false;
    bool drawn_ = false;
    std::vector<std::function<void()>> afterFirstFrame_;
    std::function<bool(QKeyEvent&)> keyHandler_;
};

} // namespace brindlet::toolkit
