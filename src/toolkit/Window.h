#pragma once

#include <QWidget>

namespace brindlet::toolkit {

// The application's one window, sized like the phone: a 20-point status strip above a
// 320 × 460 application area, which holds the navigation stack, alerts and sheets.
class Window : public QWidget {
public:
    static constexpr int kWidth = 320;
    static constexpr int kStatusHeight = 20;
    static constexpr int kApplicationHeight = 460;

    Window();
    ~Window() override;

    QWidget* applicationArea() const { return applicationArea_; }
    // Puts a view into the application area, filling it.
    void setRootView(QWidget* view);

    // The window alerts and sheets belong to.
    static Window* key();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* statusStrip_;
    QWidget* applicationArea_;
    QWidget* root_ = nullptr;
};

} // namespace brindlet::toolkit
