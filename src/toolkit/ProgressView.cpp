/*
 * Holds progress as whole thousandths of a Qt progress bar, whose range the plain constructor sets
 * and the frame constructor reuses by delegating to it.
 */
#include "ProgressView.h"

#include "Resources.h"

namespace brindlet::toolkit {

ProgressView::ProgressView(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 1000);
    setTextVisible(false);
    setTintColor(rgba(0.2, 0.45, 0.9));
}

ProgressView::ProgressView(const QRect& frame, QWidget* parent) : ProgressView(parent) { setGeometry(frame); }

void ProgressView::setProgress(double progress) {
    // Clamping comes first, then adding 0.5 rounds to the nearest step: 0.3337 becomes 334.2 and
    // is stored as 334.
    setValue(static_cast<int>(std::clamp(progress, 0.0, 1.0) * 1000 + 0.5));
}

void ProgressView::setTintColor(const QColor& color) {
    setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #7d7d7d; border-radius: 4px; background: #f4f4f4; }"
                                 "QProgressBar::chunk { border-radius: 3px; background: %1; }")
                      .arg(color.name()));
}

} // namespace brindlet::toolkit
