/*
 * Plays a change to a view as a flip between two pictures of it. The view is grabbed, the changes
 * run within the same call, the view is grabbed again, and a card covering it turns from the first
 * picture to the second. The real subviews are therefore in their new state from the start, hidden
 * behind the card. An animation owned by the card drives its progress from 0 to 1, and the card
 * goes when it finishes. runningFlip finds the card by its object name, which lets a new flip
 * replace one still playing.
 */
#include "Transitions.h"

#include "View.h"

#include <QPainter>
#include <QVariantAnimation>

namespace brindlet::toolkit {
namespace {

constexpr const char* kFlipName = "flipTransition";

class FlipCard final : public QWidget {
public:
    FlipCard(QWidget* view, QPixmap before, QPixmap after)
        : QWidget(view), before_(std::move(before)), after_(std::move(after)) {
        setObjectName(kFlipName);
        setGeometry(view->rect());
        // Clicks during the flip go to the view beneath, which already has its new content.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setProgress(double progress) {
        progress_ = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(rect(), Qt::black);
        // First half: the old face turns away; second half: the new face turns in.
        const bool firstHalf = progress_ < 0.5;
        // Progress 0.25 gives -45 degrees and 0.75 gives 45. At 0.5 the card stands edge on, so
        // the swap of pictures does not show.
        const double angle = firstHalf ? -180.0 * progress_ : 180.0 * (1.0 - progress_);
        QTransform turn;
        // Moves the origin to the centre and back, so the card turns about its vertical midline
        // and not its left edge.
        turn.translate(width() / 2.0, height() / 2.0);
        turn.rotate(angle, Qt::YAxis);
        turn.translate(-width() / 2.0, -height() / 2.0);
        painter.setTransform(turn);
        painter.drawPixmap(0, 0, firstHalf ? before_ : after_);
    }

private:
    QPixmap before_, after_;
    double progress_ = 0.0;
};

} // namespace

void transitionFlipFromRight(QWidget* view, double seconds, const std::function<void()>& changes) {
    const int duration = animationMilliseconds(seconds);
    // With no time to play or nobody to see it, the changes still have to be applied.
    if (duration <= 0 || !view->isVisible()) {
        changes();
        return;
    }
    // Deleted at once, not later: the card is a child of the view and would otherwise appear in
    // the picture grabbed next.
    if (QWidget* running = runningFlip(view)) delete running;
    QPixmap before = view->grab();
    changes();
    QPixmap after = view->grab();
    auto* card = new FlipCard(view, std::move(before), std::move(after));
    card->show();
    card->raise();
    // As the card's child, the animation ends with it if a new flip deletes the card midway.
    auto* animation = new QVariantAnimation(card);
    animation->setDuration(duration);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QVariantAnimation::valueChanged, card,
                     [card](const QVariant& value) { card->setProgress(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, card, &QObject::deleteLater);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* runningFlip(QWidget* view) { return view->findChild<QWidget*>(kFlipName, Qt::FindDirectChildrenOnly); }

} // namespace brindlet::toolkit
