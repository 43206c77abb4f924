#pragma once

#include "core/AppEnvironment.h"
#include "screens/home/MasterViewController.h"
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

    toolkit::Window& window() { return window_; }
    toolkit::NavigationController& navigationController() { return navigationController_; }
    MasterViewController& home() { return home_; }

private:
    toolkit::Window window_;
    MasterViewController home_;
    toolkit::NavigationController navigationController_;
};

} // namespace brindlet
