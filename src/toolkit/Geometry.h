#pragma once

#include <QRect>

namespace brindlet::toolkit {

// The frames of the reference phone, in points. A point is a logical pixel of the phone view,
// which keeps this size however large the window is drawn (the window scales it as one).
inline constexpr int kScreenWidth = 320;
inline constexpr int kStatusBarHeight = 20;
// The application area below the status strip: the navigation stack, alerts and sheets.
inline constexpr int kApplicationHeight = 460;
inline constexpr int kPhoneHeight = kStatusBarHeight + kApplicationHeight;
// A navigation bar, and a toolbar at its natural height.
inline constexpr int kBarHeight = 44;
// What a screen on the navigation stack gets below the bar.
inline constexpr int kContentHeight = kApplicationHeight - kBarHeight;

inline constexpr QRect kApplicationFrame{0, 0, kScreenWidth, kApplicationHeight};
inline constexpr QRect kContentFrame{0, 0, kScreenWidth, kContentHeight};

} // namespace brindlet::toolkit
