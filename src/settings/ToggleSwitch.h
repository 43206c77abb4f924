#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace brindlet {

// An on/off switch in the desktop's own colours: a track that takes the highlight colour when on,
// and a knob that slides across. Clicks, Space and the checked state work as for a check box.
class ToggleSwitch final : public QAbstractButton {
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // 0 is off, 1 is on; moves between them when the state changes.
    QVariantAnimation knob_;
};

} // namespace brindlet
