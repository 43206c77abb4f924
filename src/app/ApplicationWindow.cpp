/*
 * Carries out what the application object asks of its window: showing the home and PIN screens,
 * alerts, the undo bar and upgrades. Keys reach it through the handler set in the constructor,
 * which tries undo and redo first and then the navigation stack. Both directions of history run
 * through one shared routine, which calls the application object and reports the outcome in the
 * bar. The bar's button leads back into the opposite direction, so a user can go back and forth
 * from there.
 */
#include "ApplicationWindow.h"

#include "UpgradeProgress.h"
#include "core/AppDelegate.h"
#include "screens/home/ConflictsViewController.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"
#include "toolkit/UndoBar.h"

#include <QKeyEvent>

namespace brindlet {

// The navigation stack gets the address of the home screen, so home_ has to stay declared before
// navigationController_ in the class.
ApplicationWindow::ApplicationWindow() : navigationController_(&home_) {
    // Keys no control used: Escape is the top screen's Cancel or Back; Ctrl+Z undoes.
    window_.setKeyHandler(
        [this](QKeyEvent& event) { return handleHistoryKey(event) || navigationController_.handleKey(event); });
}

void ApplicationWindow::showHomeScreen() {
    window_.setRootView(navigationController_.view());
    window_.show();
    window_.raise();
    window_.activateWindow();
}

// Until the right PIN is typed, the PIN screen covers everything, the navigation bar included.
void ApplicationWindow::showLogin() {
    // The PIN screen is made once and kept, but its mode and the PIN to match are set on every
    // call, so a PIN changed in between counts. Without an application object that PIN is an empty
    // text.
    if (!loginViewController_) loginViewController_ = std::make_unique<LoginViewController>();
    loginViewController_->setOpenMode(LoginViewController::Entry);
    loginViewController_->setExistingPIN(AppDelegate::shared() ? AppDelegate::shared()->getPIN() : std::string());
    navigationController_.presentModalViewController(loginViewController_.get(), false);
}

void ApplicationWindow::showAlert(const std::string& title, const std::string& message) {
    auto* alert = new toolkit::AlertView(toolkit::toQString(title), toolkit::toQString(message),
                                         toolkit::localizedString("OK"), {});
    alert->show();
}

void ApplicationWindow::showConflictsAlert(const std::string& title, const std::string& message) {
    auto* alert = new toolkit::AlertView(toolkit::toQString(title), toolkit::toQString(message),
                                         toolkit::localizedString("OK"), {toolkit::localizedString("Review")}, &home_,
                                         [this](int index) {
                                             // Index 1 is "Review", the button after "OK"; any
                                             // other index leaves the navigation stack as it is.
                                             if (index == 1)
                                                 navigationController_.pushViewController(home_.conflictsViewController(),
                                                                                          true);
                                         });
    alert->show();
}

void ApplicationWindow::releaseSharedEditor() { sharedEditor_.cleareditingViewController(); }

// The bar's button undoes whatever is newest when pressed, not the action it names. If a removal's
// bar stayed up while an entry was added, pressing it would undo the entry; hence each recorded
// action either replaces the bar or dismisses it.
void ApplicationWindow::actionRecorded(const std::string& name, bool offerUndo) {
    if (offerUndo)
        toolkit::UndoBar::show(toolkit::toQString(name), toolkit::localizedString("Undo"), [this] { undo(); });
    else
        toolkit::UndoBar::dismissCurrent(); // its action is no longer the newest
    if (actionObserver_) actionObserver_();
}

void ApplicationWindow::ledgerReloaded() { navigationController_.dataChanged(); }

// The answer true means the key is used up, and the constructor's handler then does not pass it on
// to the navigation stack.
bool ApplicationWindow::handleHistoryKey(const QKeyEvent& event) {
    const toolkit::HistoryKey key = toolkit::historyKeyOf(event);
    if (key == toolkit::HistoryKey::None) return false;
    // The PIN screen at start covers everything: nothing beneath it changes.
    if (navigationController_.visibleViewController() != navigationController_.topViewController()) return true;
    // The key counts as handled even when there was nothing to undo or redo.
    key == toolkit::HistoryKey::Undo ? undo() : redo();
    return true;
}

// The texts are only marked for translation here; the lookup happens when the bar is shown.
void ApplicationWindow::undo() {
    replay(&AppDelegate::undo, QT_TRANSLATE_NOOP("Brindlet", "Undone: %1"),
           QT_TRANSLATE_NOOP("Brindlet", "Nothing to undo"), QT_TRANSLATE_NOOP("Brindlet", "Redo"),
           &ApplicationWindow::redo);
}

void ApplicationWindow::redo() {
    replay(&AppDelegate::redo, QT_TRANSLATE_NOOP("Brindlet", "Redone: %1"),
           QT_TRANSLATE_NOOP("Brindlet", "Nothing to redo"), QT_TRANSLATE_NOOP("Brindlet", "Undo"),
           &ApplicationWindow::undo);
}

// The two member pointers are all that sets undo apart from redo: one does the work, the other is
// what the bar's button calls afterwards. Without an application object nothing happens and no bar
// appears.
void ApplicationWindow::replay(journal::Replay (AppDelegate::*replay)(), const char* doneText, const char* nothingText,
                               const char* oppositeTitle, void (ApplicationWindow::*opposite)()) {
    AppDelegate* app = AppDelegate::shared();
    if (!app) return;
    const journal::Replay done = (app->*replay)();
    // A refusal or a failure was shown as an alert.
    if (done.outcome == journal::Replay::Outcome::Done)
        toolkit::UndoBar::show(toolkit::localizedString(doneText).arg(toolkit::toQString(done.action->name)),
                               toolkit::localizedString(oppositeTitle), [this, opposite] { (this->*opposite)(); });
    else if (done.outcome == journal::Replay::Outcome::NothingToDo)
        toolkit::UndoBar::show(toolkit::localizedString(nothingText));
}

WriteResult ApplicationWindow::runUpgrade(const Upgrade& upgrade) { return runUpgradeWithProgress(upgrade); }

} // namespace brindlet
