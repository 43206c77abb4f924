#include "AccountSwitchViewController.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/Resources.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kAccountCell = "AccountSwitch";

Label* makeBoldLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* label = new Label(parent);
    label->setFont(systemFont(18, true));
    label->setTextColor(Qt::black);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(13);
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    label->show();
    return label;
}

} // namespace

AccountSwitchCell::AccountSwitchCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), nameLabel(makeBoldLabel(contentView(), Qt::AlignLeft)),
      explainLabel(makeBoldLabel(contentView(), Qt::AlignRight)) {}

void AccountSwitchCell::setDataDictionary(std::shared_ptr<Account> account) {
    account_ = std::move(account);
    if (!account_) return;
    nameLabel->setText(QString::fromStdString(account_->name()));
    const double balance = AppDelegate::shared()->returnBalance(std::to_string(account_->primaryKey()));
    explainLabel->setText(QString::fromStdString(currencyText(balance)));
    explainLabel->setTextColor(balance < 0 ? rgba(1, 0, 0) : QColor(Qt::black));
}

void AccountSwitchCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    nameLabel->setGeometry(10, 5, 130, 35);
    explainLabel->setGeometry(150, 5, 120, 35);
}

void AccountSwitchCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    nameLabel->setHighlighted(isSelected());
}

AccountSwitchViewController::AccountSwitchViewController() { setTitle(localizedString("Switch Account")); }

void AccountSwitchViewController::loadView() {
    accounttableView = new TableView(QRect(0, 0, 320, 460), TableView::Style::Grouped, nullptr);
    accounttableView->setObjectName("accounttableView");
    accounttableView->setDataSource(this);
    accounttableView->setDelegate(this);
    setView(accounttableView);
}

void AccountSwitchViewController::viewWillAppear(bool) {
    AppDelegate::shared()->loadAccounts();
    accounttableView->reloadData();
    if (const auto selected = accounttableView->indexPathForSelectedRow())
        accounttableView->deselectRowAtIndexPath(*selected, false);
}

int AccountSwitchViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(AppDelegate::shared()->accounts().size());
}

TableViewCell* AccountSwitchViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = static_cast<AccountSwitchCell*>(table.dequeueReusableCellWithIdentifier(kAccountCell));
    if (!cell) cell = new AccountSwitchCell(kAccountCell);
    const auto& accounts = AppDelegate::shared()->accounts();
    if (path.row < static_cast<int>(accounts.size())) cell->setDataDictionary(accounts[path.row]);
    return cell;
}

std::optional<AccessoryType> AccountSwitchViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath path) {
    const auto& accounts = AppDelegate::shared()->accounts();
    if (path.row < static_cast<int>(accounts.size()) && accounts[path.row]->setdefault() == "1")
        return AccessoryType::Checkmark;
    return AccessoryType::None;
}

int AccountSwitchViewController::heightForFooterInSection(TableView&, int) { return 50; }

QWidget* AccountSwitchViewController::viewForFooterInSection(TableView&, int) {
    auto* footer = new Label;
    footer->setObjectName("totalFooter");
    footer->setFont(systemFont(24, true));
    footer->setAdjustsFontSizeToFitWidth(true);
    footer->setMinimumFontSize(13);
    footer->setTextAlignment(Qt::AlignCenter);
    footer->setTextColor(Qt::black);
    footer->setText(
        QString::fromStdString("Total: " + currencyText(AppDelegate::shared()->returnBalanceAllAccounts())));
    return footer;
}

std::optional<IndexPath> AccountSwitchViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    AppDelegate& app = *AppDelegate::shared();
    const auto accounts = app.accounts();
    if (path.row >= static_cast<int>(accounts.size())) return std::nullopt;
    app.setNewDefaultAccount(accounts[path.row]);
    app.getCurrentAccount();
    app.loadTransactions();
    navigationController()->popViewControllerAnimated(true);
    return std::nullopt;
}

} // namespace brindlet
