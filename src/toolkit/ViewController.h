#pragma once

#include "Geometry.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "View.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;

#include <memory>
#include <vector>

namespace brindlet::toolkit {

class NavigationController;

// A screen: builds its view on first need and is told each time it is about to appear.
class ViewController : public QObject {
    Q_OBJECT
public:
    ViewController();
    // A screen whose view is the named layout.
    explicit ViewController(const QString& layoutName);
    ~ViewController() override;

    // The screen's view, built by loadView and viewDidLoad on the first call.
    QWidget* view();
    bool isViewLoaded() const { return !view_.isNull(); }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void setEditing(bool editing, bool animated);
    bool isEditing() const { return editing_; }
    // The data the screen shows changed beneath it (an undo, say): it shows it anew now. Answers
    // false when what the screen is about is gone; its navigation stack then takes it away.
    virtual bool dataChanged() { return true; }

    QString title() const { return navigationItem()->title(); }
    void setTitle(const QString& title) { navigationItem()->setTitle(title); }
    NavigationItem* navigationItem() const { return navigationItem_.get(); }

    // The navigation stack this screen is on, or that presents it.
    NavigationController* navigationController() const { return navigationController_; }

    // The Edit item that turns editing on and becomes Done until it is tapped again.
    BarButtonItem* editButtonItem();

    // Runs an action a layout names ("save:" for instance); answers whether the screen has it.
    virtual bool performAction(const QString& action);

    // Covers the whole application area with another screen until it dismisses itself.
    void presentModalViewController(ViewController* screen, bool animated);
    void dismissModalViewControllerAnimated(bool animated);

protected:
    void setView(QWidget* view);

private:
    friend class NavigationController;

    QString layoutName_;
    QPointer<QWidget> view_;
    QPointer<BarButtonItem> editButtonItem_;
    std::unique_ptr<NavigationItem> navigationItem_;
    QPointer<NavigationController> navigationController_;
    QPointer<ViewController> modal_;
    QPointer<ViewController> presenter_;
    bool editing_ = false;
};

// The stack of screens under a navigation bar. It does not own the screens it shows.
// Keys: Escape on a pushed screen is its Cancel item where it has one, else Back.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root);

    void loadView() override;

    void pushViewController(ViewController* screen, bool animated);
    ViewController* popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);
    // Pops every screen above `screen`, which must be on the stack.
    void popToViewController(ViewController* screen, bool animated);

    // Tells every screen on the stack, from the bottom, that its data changed; the first that has
    // nothing left to show goes, with every screen above it.
    bool dataChanged() override;

    std::vector<ViewController*> viewControllers() const;
    ViewController* topViewController() const;
    // The screen the user sees: a presented screen over the stack, or the top of the stack.
    ViewController* visibleViewController() const;

    NavigationBar* navigationBar();

    // Shows a screen over the whole stack, bar included (what presentModalViewController asks for).
    // Nothing beneath it rises over it again, whatever is laid out anew.
    void present(ViewController* screen, ViewController* presenter, bool animated);
    void dismiss(ViewController* screen, bool animated);

    // A key no control used: answers whether the stack acted on it.
    bool handleKey(const QKeyEvent& event);

private:
    void showTop(ViewController* leaving, bool forward, bool animated);
    void layoutContent();
    QRect contentFrame() const;

    std::vector<QPointer<ViewController>> stack_;
    std::vector<QPointer<ViewController>> presented_;
    NavigationBar* bar_ = nullptr;
    View* content_ = nullptr;
};

} // namespace brindlet::toolkit
