#include "ApplicationWindow.h"

#include "toolkit/Alerts.h"

namespace brindlet {

ApplicationWindow::ApplicationWindow() : navigationController_(&home_) {}

void ApplicationWindow::showHomeScreen() {
    window_.setRootView(navigationController_.view());
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void ApplicationWindow::showLogin() {}

void ApplicationWindow::showAlert(const std::string& title, const std::string& message) {
    auto* alert = new toolkit::AlertView(QString::fromStdString(title), QString::fromStdString(message),
                                         QStringLiteral("OK"), {});
    alert->show();
}

void ApplicationWindow::releaseSharedEditor() {}

} // namespace brindlet
