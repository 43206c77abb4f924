#include "ApplicationWindow.h"

#include "UpgradeProgress.h"
#include "core/AppDelegate.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

#include <QKeyEvent>

namespace brindlet {

ApplicationWindow::ApplicationWindow() : navigationController_(&home_) {
    // Keys no control used: Escape is the top screen's Cancel or Back.
    window_.setKeyHandler([this](QKeyEvent& event) { return navigationController_.handleKey(event); });
}

void ApplicationWindow::showHomeScreen() {
    window_.setRootView(navigationController_.view());
    window_.show();
    window_.raise();
    window_.activateWindow();
}

// Until the right PIN is typed, the PIN screen covers everything, the navigation bar included.
void ApplicationWindow::showLogin() {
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

void ApplicationWindow::releaseSharedEditor() { sharedEditor_.cleareditingViewController(); }

WriteResult ApplicationWindow::runUpgrade(const Upgrade& upgrade) { return runUpgradeWithProgress(upgrade); }

} // namespace brindlet
