/*
 * Shows the app's accounts in a table and switches between them on a tap. The rows come from the
 * app delegate's account list, while the amounts come from balances_, a snapshot that
 * viewWillAppear takes and the cells look up by primary key. A reload of the table alone therefore
 * shows old figures; dataChanged goes through viewWillAppear to refresh both. The switch itself
 * happens in willSelectRowAtIndexPath, which updates the app and then pops the screen.
 */
#include "AccountSwitchViewController.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/Geometry.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kAccountCell = "AccountSwitch";

} // namespace

AccountSwitchCell::AccountSwitchCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), nameLabel(makeLabel(contentView(), style::kBold18ShrinkTo13)),
      explainLabel(makeLabel(contentView(), style::kBold18ShrinkTo13.aligned(Qt::AlignRight))) {}

void AccountSwitchCell::setDataDictionary(std::shared_ptr<Account> account, double balance) {
    account_ = std::move(account);
    // Without an account the labels keep their earlier text and colour.
    if (!account_) return;
    nameLabel->setText(toQString(account_->name()));
    explainLabel->setText(toQString(currencyText(balance)));
    // Both colours are set explicitly because a reused cell may still be red: -0.01 turns red, 0
    // is black.
    explainLabel->setTextColor(balance < 0 ? rgba(1, 0, 0) : QColor(Qt::black));
}

void AccountSwitchCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    nameLabel->setGeometry(10, 5, 130, 35);
    explainLabel->setGeometry(150, 5, 120, 35);
}

AccountSwitchViewController::AccountSwitchViewController() { setTitle(localizedString("Switch Account")); }

void AccountSwitchViewController::loadView() {
    accounttableView = new TableView(kApplicationFrame, TableView::Style::Grouped, nullptr);
    accounttableView->setObjectName("accounttableView");
    accounttableView->setDataSource(this);
    accounttableView->setDelegate(this);
    setView(accounttableView);
}

void AccountSwitchViewController::viewWillAppear(bool) {
    // Accounts and balances are refreshed before reloadData, since the rows and the footer read
    // them.
    AppDelegate::shared()->loadAccounts();
    balances_ = AppDelegate::shared()->returnBalancesByAccount();
    accounttableView->reloadData();
    if (const auto selected = accounttableView->indexPathForSelectedRow())
        accounttableView->deselectRowAtIndexPath(*selected, false);
}

int AccountSwitchViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(AppDelegate::shared()->accounts().size());
}

TableViewCell* AccountSwitchViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<AccountSwitchCell>(table, kAccountCell);
    const auto& accounts = AppDelegate::shared()->accounts();
    if (path.row >= static_cast<int>(accounts.size())) return cell;
    const auto balance = balances_.byAccount.find(accounts[path.row]->primaryKey());
    // An account with no entry in the balances shows as 0.
    cell->setDataDictionary(accounts[path.row], balance == balances_.byAccount.end() ? 0.0 : balance->second.balance);
    return cell;
}

std::optional<AccessoryType> AccountSwitchViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath path) {
    const auto& accounts = AppDelegate::shared()->accounts();
    // The default flag is text, so it is compared with "1".
    if (path.row < static_cast<int>(accounts.size()) && accounts[path.row]->setdefault() == "1")
        return AccessoryType::Checkmark;
    return AccessoryType::None;
}

int AccountSwitchViewController::heightForFooterInSection(TableView&, int) { return 50; }

QWidget* AccountSwitchViewController::viewForFooterInSection(TableView&, int) {
    Label* footer = makeLabel(nullptr, TextStyle::bold(24).shrinkingTo(13).aligned(Qt::AlignCenter), {},
                              localizedString("Total:") + QLatin1Char(' ') +
                                  toQString(currencyText(balances_.total.balance)));
    footer->setObjectName("totalFooter");
    return footer;
}

std::optional<IndexPath> AccountSwitchViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    AppDelegate& app = *AppDelegate::shared();
    // A copy, unlike the references above, so the tapped account stays valid whatever the calls
    // below do to the app's list.
    const auto accounts = app.accounts();
    if (path.row >= static_cast<int>(accounts.size())) return std::nullopt;
    // The new default is set before the current account and the transactions are fetched again, so
    // that both can follow it.
    app.setNewDefaultAccount(accounts[path.row]);
    app.getCurrentAccount();
    app.loadTransactions();
    navigationController()->popViewControllerAnimated(true);
    // Refusing the selection leaves no row highlighted; the work is already done.
    return std::nullopt;
}

} // namespace brindlet
