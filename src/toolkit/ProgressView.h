#pragma once

#include "View.h"

#include <QProgressBar>

namespace brindlet::toolkit {

// A bar that fills from left to right.
class ProgressView : public QProgressBar {
public:
    explicit ProgressView(QWidget* parent = nullptr);
    ProgressView(const QRect& frame, QWidget* parent);
    double progress() const { return value() / 1000.0; }
    void setProgress(double progress); // 0 to 1
    void setTintColor(const QColor& color);
};

} // namespace brindlet::toolkit
