#pragma once

#include "View.h"

#include <QAbstractButton>

#include <functional>

namespace brindlet::toolkit {

// The ON/OFF switch. Tab reaches it; Space or Return turns it.
class Switch : public QAbstractButton {
public:
    explicit Switch(QWidget* parent = nullptr);
    Switch(const QRect& frame, QWidget* parent);

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);
    // A change made by the user (not by setOn).
    void onValueChanged(std::function<void()> action);
    QSize sizeHint() const override { return {94, 27}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace brindlet::toolkit
