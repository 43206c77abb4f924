#pragma once

#include "core/AppEnvironment.h"

#include <QWidget>

namespace brindlet {

// The application's only window: a phone-sized frame, a 20-point status strip above a
// 320 × 460 application area that holds the navigation stack.
class MainWindow final : public QWidget, public WindowHost {
public:
    static constexpr int kWidth = 320;
    static constexpr int kStatusHeight = 20;
    static constexpr int kApplicationHeight = 460;

    MainWindow();

    QWidget* applicationArea() const { return applicationArea_; }

    void showHomeScreen() override;
    void showLogin() override;

private:
    QWidget* applicationArea_;
};

} // namespace brindlet
