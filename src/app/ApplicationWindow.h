#pragma once

#include "core/AppDelegate.h"
#include "core/AppEnvironment.h"
#include "screens/home/LoginViewController.h"
#include "screens/home/MasterViewController.h"
#include "screens/home/SharedEditor.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"

class QKeyEvent;

namespace brindlet {

// The window with the navigation stack whose first screen is the home screen; what the
// application object asks of the window arrives here.
class ApplicationWindow final : public WindowHost {
public:
    ApplicationWindow();

    void showHomeScreen() override;
    void showLogin() override;
    void showAlert(const std::string& title, const std::string& message) override;
    void showConflictsAlert(const std::string& title, const std::string& message) override;
    void releaseSharedEditor() override;
    // After what removes or clears data, the Undo bar; after anything else, no bar of an older action.
    void actionRecorded(const std::string& name, bool offerUndo) override;
    void ledgerReloaded() override;
    // Told after every action, once the window has dealt with it (the window's sync starts then).
    void setActionObserver(std::function<void()> observer) { actionObserver_ = std::move(observer); }

    // Ctrl+Z and the redo keys on every screen, and the bar's buttons: each says what it did in
    // the bar, offering the opposite.
    void undo();
    void redo();
    // Off the UI thread, with a progress window when it takes a while (app/UpgradeProgress.h).
    WriteResult runUpgrade(const Upgrade& upgrade) override;

    toolkit::Window& window() { return window_; }
    toolkit::NavigationController& navigationController() { return navigationController_; }
    MasterViewController& home() { return home_; }
    // The PIN screen shown at start, once it was needed.
    LoginViewController* loginViewController() const { return loginViewController_.get(); }

private:
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y that no control used; answers whether the key was one of them.
    bool handleHistoryKey(const QKeyEvent& event);
    // Undoes or redoes and says so in the bar (`doneText` with the action's name, or `nothingText`),
    // offering the opposite under `oppositeTitle`.
    void replay(journal::Replay (AppDelegate::*replay)(), const char* doneText, const char* nothingText,
                const char* oppositeTitle, void (ApplicationWindow::*opposite)());

    toolkit::Window window_;
    MasterViewController home_;
    toolkit::NavigationController navigationController_;
    std::unique_ptr<LoginViewController> loginViewController_;
    // Last, so it goes first: the field editor may be on the navigation stack.
    SharedEditor sharedEditor_;
    std::function<void()> actionObserver_;
};

} // namespace brindlet
