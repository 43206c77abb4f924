#pragma once

#include "BarButtonItem.h"

#include <QAbstractButton>
#include <QPointer>

namespace brindlet::toolkit {

// The button a bar shows for an item, in the bar's dark glossy style. Tab reaches it; Space or
// Return taps it.
class BarItemButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Shape { Bordered, Back, Plain };
    BarItemButton(BarButtonItem* item, Shape shape, QWidget* parent);
    BarButtonItem* item() const { return item_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<BarButtonItem> item_;
    Shape shape_;
};

} // namespace brindlet::toolkit
