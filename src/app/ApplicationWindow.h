#pragma once

#include "core/AppEnvironment.h"
#include "screens/home/LoginViewController.h"
#include "screens/home/MasterViewController.h"
#include "screens/home/SharedEditor.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"

namespace brindlet {

// The window with the navigation stack whose first screen is the home screen; what the
// application object asks of the window arrives here.
class ApplicationWindow final : public WindowHost {
public:
    ApplicationWindow();

    void showHomeScreen() override;
    void showLogin() override;
    void showAlert(const std::string& title, const std::string& message) override;
    void releaseSharedEditor() override;
    // Off the UI thread, with a progress window when it takes a while (app/UpgradeProgress.h).
    WriteResult runUpgrade(const Upgrade& upgrade) override;

    toolkit::Window& window() { return window_; }
    toolkit::NavigationController& navigationController() { return navigationController_; }
    MasterViewController& home() { return home_; }
    // The PIN screen shown at start, once it was needed.
    LoginViewController* loginViewController() const { return loginViewController_.get(); }

private:
    toolkit::Window window_;
    MasterViewController home_;
    toolkit::NavigationController navigationController_;
    std::unique_ptr<LoginViewController> loginViewController_;
    // Last, so it goes first: the field editor may be on the navigation stack.
    SharedEditor sharedEditor_;
};

} // namespace brindlet
