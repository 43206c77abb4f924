#include "ApplicationWindow.h"

#include "core/AppDelegate.h"
#include "toolkit/Alerts.h"

namespace brindlet {

ApplicationWindow::ApplicationWindow() : navigationController_(&home_) {}

ApplicationWindow::~ApplicationWindow() { MasterViewController::discardEditingViewController(); }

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
    auto* alert = new toolkit::AlertView(QString::fromStdString(title), QString::fromStdString(message),
                                         QStringLiteral("OK"), {});
    alert->show();
}

void ApplicationWindow::releaseSharedEditor() { MasterViewController::cleareditingViewController(); }

} // namespace brindlet
