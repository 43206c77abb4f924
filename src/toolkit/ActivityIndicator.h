#pragma once

#include "View.h"

#include <QWidget>

namespace brindlet::toolkit {

// The spinning wheel of a task under way: white for dark backgrounds, or the small grey one for
// light backgrounds.
class ActivityIndicator : public QWidget {
public:
    enum class Style { White, Gray };
    explicit ActivityIndicator(QWidget* parent = nullptr, Style style = Style::White);
    Style style() const { return style_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    Style style_;
    int timer_ = 0;
    int step_ = 0;
};

} // namespace brindlet::toolkit
