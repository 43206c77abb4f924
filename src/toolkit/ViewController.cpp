/*
 * Provides the screens of the application and the stack that shows them. A ViewController builds
 * its view on first use; NavigationController is itself one, whose view holds the bar, the content
 * area and any presented screens. Pushes and pops edit stack_ and then go through showTop, which
 * attaches the top view, fills the bar, calls the appearance hooks and starts the slides. present
 * and dismiss keep a separate list, presented_. Both lists hold guarded pointers that turn null
 * when a screen is destroyed, so lookups skip nulls.
 */
#include "ViewController.h"

#include "Layout.h"
#include "Resources.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>

#include <algorithm>

namespace brindlet::toolkit {
namespace {

// Slides a view in or out along x; it ends where it belongs and, when leaving, hidden.
void slide(QWidget* view, int fromX, int toX, bool hideAtEnd) {
    const int duration = animationMilliseconds(0.3);
    // No finished signal will come in this case, so the end state is set directly.
    if (duration <= 0) {
        view->move(toX, view->y());
        if (hideAtEnd) view->hide();
        return;
    }
    auto* animation = new QPropertyAnimation(view, "pos", view);
    animation->setDuration(duration);
    animation->setStartValue(QPoint(fromX, view->y()));
    animation->setEndValue(QPoint(toX, view->y()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Hiding waits for the end, or the leaving view would vanish before it had slid away.
    QObject::connect(animation, &QPropertyAnimation::finished, view, [view, hideAtEnd] {
        if (hideAtEnd) view->hide();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The stack's own view: keeps the bar on top and the content below it sized to what is left.
class StackView final : public View {
public:
    using View::View;
    // Empty until loadView has made the bar and the content, so earlier resizes do nothing here.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Goes past View's version on purpose of layout: the callback places the children itself,
        // so no autoresizing masks are applied.
        QWidget::resizeEvent(event);
        if (onResize) onResize();
    }
};

} // namespace

ViewController::ViewController() : navigationItem_(std::make_unique<NavigationItem>()) {}

ViewController::ViewController(const QString& layoutName) : ViewController() { layoutName_ = layoutName; }

ViewController::~ViewController() {
    // The screen deletes its view even while that view is a child of a stack's content; Qt then
    // removes it from its parent.
    if (view_) delete view_.data();
}

QWidget* ViewController::view() {
    // Loading happens once, at the first call. view_ is set before viewDidLoad runs, so that hook
    // may call view() itself, but a loadView that called it before setView would recurse.
    if (!view_) {
        loadView();
        if (!view_) setView(new View());
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    // Without a layout name, or when loading gives nothing, the screen gets a plain view the size
    // of the application frame. Actions in the layout arrive by name at performAction.
    QWidget* loaded = layoutName_.isEmpty() ? nullptr
                                            : loadLayout(layoutName_, navigationItem(),
                                                         [this](const QString& action) { performAction(action); });
    setView(loaded ? loaded : new View(kApplicationFrame, nullptr));
}

BarButtonItem* ViewController::editButtonItem() {
    if (!editButtonItem_) {
        editButtonItem_ = new BarButtonItem(BarButtonItem::SystemItem::Edit, {}, this);
        editButtonItem_->setAction([this] { setEditing(!isEditing(), true); });
    }
    return editButtonItem_;
}

bool ViewController::performAction(const QString&) { return false; }

// Records the pointer and no more; parent and size are set when a stack shows the screen.
void ViewController::setView(QWidget* view) { view_ = view; }

void ViewController::setEditing(bool editing, bool) {
    editing_ = editing;
    // The button is created on demand by editButtonItem, so a screen that has not asked for it has
    // nothing to relabel.
    if (editButtonItem_) {
        editButtonItem_->setTitle(editing ? localizedString("Done") : localizedString("Edit"));
        editButtonItem_->setStyle(editing ? BarButtonItem::Style::Done : BarButtonItem::Style::Bordered);
    }
}

void ViewController::presentModalViewController(ViewController* screen, bool animated) {
    NavigationController* stack = navigationController();
    // A navigation controller that is in no other stack presents on itself.
    if (!stack) stack = qobject_cast<NavigationController*>(this);
    if (!stack || !screen) return;
    modal_ = screen;
    stack->present(screen, this, animated);
}

void ViewController::dismissModalViewControllerAnimated(bool animated) {
    // Called on the presenter or on the presented screen itself.
    ViewController* screen = modal_ ? modal_.data() : this;
    NavigationController* stack = screen->navigationController();
    if (stack) stack->dismiss(screen, animated);
}

NavigationController::NavigationController(ViewController* root) {
    if (root) stack_.emplace_back(root);
}

void NavigationController::loadView() {
    auto* root = new StackView(kApplicationFrame, nullptr);
    root->setBackgroundColor(Qt::black);
    content_ = new View(root);
    content_->setObjectName("navigationContent");
    bar_ = new NavigationBar(root);
    root->onResize = [this] { layoutContent(); };
    // Has to precede layoutContent, which reads view_, while the content and bar must exist before
    // showTop uses them.
    setView(root);
    layoutContent();
    // A root given to the constructor first appears here, with no screen leaving and no slide.
    if (!stack_.empty()) showTop(nullptr, true, false);
}

NavigationBar* NavigationController::navigationBar() {
    // Loads the view if need be, because loadView is what creates the bar.
    view();
    return bar_;
}

QRect NavigationController::contentFrame() const {
    const QRect all = view_ ? view_->rect() : kApplicationFrame;
    return all.adjusted(0, NavigationBar::kHeight, 0, 0);
}

void NavigationController::layoutContent() {
    if (!content_) return;
    const QRect all = view_->rect();
    bar_->setGeometry(0, 0, all.width(), NavigationBar::kHeight);
    content_->setGeometry(contentFrame());
    // Screens further down keep their old size until showTop sizes them as they come back to the
    // top.
    if (ViewController* top = topViewController()) top->view()->resize(content_->size());
    // The bar lies over the content, and presented screens over both, newest on top.
    bar_->raise();
    for (const auto& screen : presented_) {
        if (!screen) continue;
        screen->view()->setGeometry(all);
        screen->view()->raise();
    }
}

bool NavigationController::handleKey(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Escape) return false;
    // A presented screen (the PIN at start) has no way out but its own.
    if (visibleViewController() != topViewController()) return false;
    ViewController* top = topViewController();
    if (!top) return false;
    NavigationItem* item = top->navigationItem();
    // A left item decides alone what Escape does: an enabled Cancel is triggered, while any other
    // item, or a disabled Cancel, also rules out going back.
    if (BarButtonItem* left = item->leftBarButtonItem()) {
        const bool cancel = left->isSystem() ? left->systemItem() == BarButtonItem::SystemItem::Cancel
                                             : left->title() == QLatin1String("Cancel");
        if (!cancel || !left->isEnabled()) return false;
        left->trigger();
        return true;
    }
    // Going back needs a live screen beneath and a back button that is not hidden.
    if (viewControllers().size() <= 1 || item->hidesBackButton()) return false;
    popViewControllerAnimated(true);
    return true;
}

// Destroyed screens are left out, so sizes and positions in the result can differ from those in
// stack_.
std::vector<ViewController*> NavigationController::viewControllers() const {
    std::vector<ViewController*> screens;
    for (const auto& screen : stack_)
        if (screen) screens.push_back(screen);
    return screens;
}

ViewController* NavigationController::topViewController() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

ViewController* NavigationController::visibleViewController() const {
    for (auto it = presented_.rbegin(); it != presented_.rend(); ++it)
        if (*it) return *it;
    return topViewController();
}

void NavigationController::showTop(ViewController* leaving, bool forward, bool animated) {
    ViewController* top = topViewController();
    if (!top) return;
    // Set before view() is called, so a pushed screen whose view loads now can already reach its
    // stack from viewDidLoad.
    top->navigationController_ = this;
    QWidget* incoming = top->view();
    incoming->setParent(content_);
    incoming->setGeometry(QRect(QPoint(0, 0), content_->size()));
    top->viewWillAppear(animated);

    const auto screens = viewControllers();
    // The screen directly beneath the top one, or null when the top is the root.
    NavigationItem* below = screens.size() > 1 ? screens[screens.size() - 2]->navigationItem() : nullptr;
    bar_->showItems(top->navigationItem(), below, [this] { popViewControllerAnimated(true); });

    // Needed each time: Qt hides a widget that changes parent, and a screen left earlier was
    // hidden then.
    incoming->show();
    incoming->raise();
    const int w = content_->width();
    // Checking that the view is loaded avoids building one just to hide it.
    if (leaving && leaving->isViewLoaded() && leaving != top) {
        leaving->viewWillDisappear(animated);
        QWidget* outgoing = leaving->view();
        if (animated) {
            // With a width of 320, a push brings the new view from 320 to 0 while the old one
            // moves to -106. A pop runs the other way, from -106 to 0 and from 0 to 320.
            slide(incoming, forward ? w : -w / 3, 0, false);
            slide(outgoing, 0, forward ? -w / 3 : w, true);
            // On a pop the old view slides off over the one it uncovers, so it goes back above the
            // view raised earlier.
            if (!forward) outgoing->raise();
        } else {
            outgoing->hide();
        }
    }
    // Called as the slides start, not when they end; a screen must not take it to mean that its
    // view is at rest.
    top->viewDidAppear(animated);
}

void NavigationController::pushViewController(ViewController* screen, bool animated) {
    if (!screen) return;
    // Loads the stack's view before stack_ changes, so that showTop finds the bar and the content
    // in place.
    view();
    ViewController* leaving = topViewController();
    if (leaving == screen) return;
    // A screen is on the stack once; pushing it again brings it to the top.
    std::erase_if(stack_, [screen](const QPointer<ViewController>& entry) { return entry == screen; });
    stack_.emplace_back(screen);
    showTop(leaving, true, animated);
}

ViewController* NavigationController::popViewControllerAnimated(bool animated) {
    // Live screens are counted, so the last one remaining is not popped.
    if (viewControllers().size() <= 1) return nullptr;
    // Entries of destroyed screens may lie above the top live one; the loop drops them before the
    // screen itself is removed.
    ViewController* leaving = topViewController();
    while (!stack_.empty() && stack_.back() != leaving) stack_.pop_back();
    stack_.pop_back();
    showTop(leaving, false, animated);
    // The screen is handed back, not deleted.
    return leaving;
}

void NavigationController::popToRootViewControllerAnimated(bool animated) {
    const auto screens = viewControllers();
    if (!screens.empty()) popToViewController(screens.front(), animated);
}

void NavigationController::popToViewController(ViewController* screen, bool animated) {
    const auto screens = viewControllers();
    const auto kept = std::find(screens.begin(), screens.end(), screen);
    // A screen that is not on the stack, or is already on top, changes nothing.
    if (kept == screens.end() || screen == topViewController()) return;
    ViewController* leaving = topViewController();
    // From A, B, C, D back to B, C is hidden here without its hooks being called, while D leaves
    // through showTop.
    for (auto above = kept + 1; above != screens.end(); ++above)
        if (*above != leaving && (*above)->isViewLoaded()) (*above)->view()->hide();
    // The copy holds live screens up to and including the target, so entries of destroyed ones
    // disappear as well.
    stack_.assign(screens.begin(), kept + 1);
    showTop(leaving, false, animated);
}

// Asks the loaded screens from the bottom up whether they can carry on. The first to answer false
// is removed with everything above it: if the second of three does, the stack returns to the first
// and the third is not asked. The result is false just when the root itself refuses, as there is
// nothing beneath to return to.
bool NavigationController::dataChanged() {
    const auto screens = viewControllers();
    for (size_t at = 0; at < screens.size(); ++at) {
        if (!screens[at]->isViewLoaded() || screens[at]->dataChanged()) continue;
        if (at > 0) popToViewController(screens[at - 1], false);
        return at > 0;
    }
    return true;
}

void NavigationController::present(ViewController* screen, ViewController* presenter, bool animated) {
    view();
    screen->navigationController_ = this;
    screen->presenter_ = presenter;
    presented_.emplace_back(screen);
    // What lies under a presented screen can be neither touched nor reached with the keyboard.
    content_->setEnabled(false);
    bar_->setEnabled(false);
    QWidget* cover = screen->view();
    // The parent is the stack's whole view, not the content, so the screen covers the bar too.
    cover->setParent(view_);
    cover->setGeometry(view_->rect());
    screen->viewWillAppear(animated);
    cover->show();
    cover->raise();
    if (animated) {
        const int duration = animationMilliseconds(0.3);
        // With no duration the cover simply stays at the top left, where setGeometry has put it.
        if (duration > 0) {
            auto* rise = new QPropertyAnimation(cover, "pos", cover);
            rise->setDuration(duration);
            rise->setStartValue(QPoint(0, view_->height()));
            rise->setEndValue(QPoint(0, 0));
            rise->setEasingCurve(QEasingCurve::OutCubic);
            rise->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    screen->viewDidAppear(animated);
}

void NavigationController::dismiss(ViewController* screen, bool animated) {
    const auto found = std::find(presented_.begin(), presented_.end(), screen);
    // A screen already dismissed, or not presented here, is ignored.
    if (found == presented_.end()) return;
    presented_.erase(found);
    // The content and bar become usable again once no live presented screen remains; null entries
    // of destroyed screens do not keep them disabled.
    const bool uncovered = std::none_of(presented_.begin(), presented_.end(),
                                        [](const QPointer<ViewController>& other) { return !other.isNull(); });
    content_->setEnabled(uncovered);
    bar_->setEnabled(uncovered);
    // Otherwise the presenter's next dismissal would be directed to this screen again.
    if (screen->presenter_) screen->presenter_->modal_ = nullptr;
    screen->presenter_ = nullptr;
    screen->viewWillDisappear(animated);
    if (screen->isViewLoaded()) screen->view()->hide();
    // The screen uncovered is about to appear again.
    if (ViewController* below = visibleViewController()) {
        below->viewWillAppear(animated);
        below->viewDidAppear(animated);
    }
}

} // namespace brindlet::toolkit
