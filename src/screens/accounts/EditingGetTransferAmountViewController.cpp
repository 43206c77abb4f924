/*
 * Enters a transfer between two accounts: an amount, a memo, a date and a picker with one wheel
 * for each side. Constructing the screen builds its views, sets the application's temporary date
 * to now and chooses both accounts. Each choice of account, whether made at the start, on a wheel
 * or after the data changed, goes through takeAccount, which updates the label and the stored key
 * together. Saving passes on those keys, not the wheel positions, and the date is not among the
 * arguments because the application holds it.
 */
#include "EditingGetTransferAmountViewController.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "screens/home/CreateDateRow.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

// These number the picker's components and so also its wheels; takeAccount uses them to tell the
// two sides apart.
constexpr int kFrom = 0;
constexpr int kTo = 1;

const TextStyle kSideCaption = TextStyle::bold(11).aligned(Qt::AlignCenter);
// A long account name shrinks from 18 down to 9 to fit its label.
const TextStyle kSideName = TextStyle::bold(18).shrinkingTo(9).aligned(Qt::AlignCenter).colored(grey(1.0 / 3));

AppDelegate& app() { return *AppDelegate::shared(); }

} // namespace

EditingGetTransferAmountViewController::EditingGetTransferAmountViewController()
    : ViewController(QStringLiteral("GetTransferAmount")) {
    setTitle(localizedString("Transfer"));
    view(); // every transfer starts when its screen is made: now, from the current account
    textField->setPlaceholderText(localizedString("Amount"));
}

EditingGetTransferAmountViewController::~EditingGetTransferAmountViewController() = default;

// Finds a field of the layout by name, or makes one, and passes its current frame through the
// given function, so adjustments are relative to the layout. The font set here can be replaced
// afterwards, as the amount field does.
TextField* EditingGetTransferAmountViewController::layoutField(const char* name,
                                                               const std::function<QRect(QRect)>& frame) {
    auto* field = view()->findChild<TextField*>(QString::fromLatin1(name));
    if (!field) field = new TextField(QRect(20, 5, 280, 27), view());
    field->setGeometry(frame(field->geometry()));
    field->setFont(systemFont(16, true));
    return field;
}

void EditingGetTransferAmountViewController::viewDidLoad() {
    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Save, [this] { save(); }, this));
    navigationItem()->setLeftBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Cancel, [this] { cancel(); }, this));
    QWidget* root = view();
    // Moves the amount below the account names and halves its width. A field made by the fallback,
    // at (20, 5) and 280 by 27, ends at (15, 55) and 157 by 37, since 285 * 0.5 + 15 = 157.5 is
    // cut to a whole number.
    textField = layoutField("textField", [](QRect f) {
        return QRect(f.x() - 5, f.y() + 50, static_cast<int>((f.width() + 5) * 0.5 + 15), f.height() + 10);
    });
    textField->setFont(systemFont(18, true));
    textField->setKeyboardType(TextField::Keyboard::NumbersAndPunctuation);
    textPayeeField =
        layoutField("textPayeeField", [](QRect f) { return QRect(f.x() - 5, f.y(), f.width() + 5, f.height() + 10); });
    textPayeeField->setClearButtonAlways(true);
    // The payee and check fields stay hidden here, and save() reads neither of them.
    textPayeeField->hide();
    textMemoField =
        layoutField("textMemoField", [](QRect f) { return QRect(f.x() - 5, f.y(), f.width() + 5, f.height() + 10); });
    textMemoField->setClearButtonAlways(true);
    textMemoField->setPlaceholderText(localizedString("Memo"));
    textCheckField =
        layoutField("textCheckField", [](QRect f) { return QRect(f.x() - 5, f.y(), f.width(), f.height() + 10); });
    textCheckField->hide();

    if (auto* background = dynamic_cast<View*>(root)) background->setBackgroundColor(rgba(0.77, 0.80, 0.85));
    makeLabel(root, kSideCaption, QRect(60, 5, 40, 15), localizedString("FROM:"));
    labelFrom = makeLabel(root, kSideName, QRect(15, 15, 125, 35), localizedString("Select Account"));
    labelFrom->setObjectName("labelFrom");
    makeLabel(root, kSideCaption, QRect(215, 5, 40, 15), localizedString("TO:"));
    labelTo = makeLabel(root, kSideName, QRect(175, 15, 125, 35), localizedString("Select Account"));
    labelTo->setObjectName("labelTo");

    // dateTableView is a plain pointer obtained from this row, so the row is kept as a member for
    // as long as the screen lives.
    dateRow_ = std::make_unique<CreateDateRow>(*this, root, QRect(5, 95, 305, 100));
    dateTableView = dateRow_->tableView();
    dateTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dateTableView->show();

    // Return: the amount and the memo let go of the keyboard; check, payee and memo follow each other.
    textField->onReturn([this] { textField->resignFirstResponder(); });
    textCheckField->onReturn([this] { textPayeeField->becomeFirstResponder(); });
    textPayeeField->onReturn([this] { textMemoField->becomeFirstResponder(); });
    textMemoField->onReturn([this] { textMemoField->resignFirstResponder(); });

    // Replaces whatever date the application still held, so a date picked for an earlier entry
    // does not carry over to this transfer.
    app().setTempCreateDate(currentDateValue());

    datamodePickerView = new PickerView(root);
    datamodePickerView->setObjectName("accountPicker");
    datamodePickerView->setGeometry(0, 200, root->width(), PickerView::kDefaultHeight);
    setAutoresizing(datamodePickerView, FlexibleWidth);
    datamodePickerView->setShowsSelectionIndicator(true);
    datamodePickerView->setDelegate(this);
    datamodePickerView->show();

    // Needs the labels and the picker's delegate in place: reloading the wheels asks this class
    // for rows and titles, and takeAccount writes into the labels.
    chooseInitialAccounts();

    // Tab goes down the screen: the amount, the memo, the date, FROM, TO.
    QWidget::setTabOrder(textField, textMemoField);
    QWidget::setTabOrder(textMemoField, dateTableView);
    QWidget::setTabOrder(dateTableView, datamodePickerView->wheel(kFrom));
    QWidget::setTabOrder(datamodePickerView->wheel(kFrom), datamodePickerView->wheel(kTo));
}

// FROM is the current account; TO the first other account, or the current one when it is the only one.
void EditingGetTransferAmountViewController::chooseInitialAccounts() {
    // The accounts are loaded before the wheels, so that row numbers and list positions agree.
    app().loadAccounts();
    datamodePickerView->reloadAllComponents();
    const auto& accounts = app().accounts();
    // With no account at all, both labels keep "Select Account" and no key is taken.
    if (accounts.empty()) return;
    const std::string current = app().currentAccountID();
    // Row 0 stands when the current account is not in the list.
    int from = 0;
    for (int i = 0; i < static_cast<int>(accounts.size()); ++i)
        if (std::to_string(accounts[i]->primaryKey()) == current) {
            from = i;
            break;
        }
    // With keys 4, 7, 9 and 7 as the current account, FROM is row 1 and TO is row 0; with 4 as the
    // current one, FROM is row 0 and TO row 1.
    int to = from;
    if (accounts.size() > 1)
        for (int j = 0; j < static_cast<int>(accounts.size()); ++j)
            if (accounts[j]->primaryKey() != accounts[from]->primaryKey()) {
                to = j;
                break;
            }
    datamodePickerView->selectRow(from, kFrom, true);
    // Called outright, so that label and key are set whether or not selectRow reports back through
    // didSelectRow.
    takeAccount(from, kFrom);
    datamodePickerView->selectRow(to, kTo, true);
    takeAccount(to, kTo);
}

void EditingGetTransferAmountViewController::viewWillAppear(bool) {
    textField->setEnabled(true);
    dateTableView->reloadData(); // a date picked in the field editor shows
    textMemoField->resignFirstResponder();
    textField->resignFirstResponder();
}

// Matches both sides again by key, because rows shift when accounts come or go: a FROM account at
// row 1 is found at row 0 once the one before it is deleted. The amount and memo typed are left
// alone.
bool EditingGetTransferAmountViewController::dataChanged() {
    datamodePickerView->reloadAllComponents();
    const auto& accounts = app().accounts();
    for (const int side : {kFrom, kTo}) {
        const int64_t chosen = side == kFrom ? fromAccountID_ : toAccountID_;
        const auto at = std::find_if(accounts.begin(), accounts.end(),
                                     [&](const auto& account) { return account->primaryKey() == chosen; });
        // An account that is gone gives way to the first in the list. If the list is empty,
        // takeAccount refuses row 0 and the old key stays.
        const int row = at == accounts.end() ? 0 : static_cast<int>(at - accounts.begin());
        datamodePickerView->selectRow(row, side, false);
        takeAccount(row, side);
    }
    return true;
}

// Takes the keyboard from the amount and the memo; the chosen accounts are not touched.
void EditingGetTransferAmountViewController::changeAccounts() {
    textMemoField->resignFirstResponder();
    textField->resignFirstResponder();
}

void EditingGetTransferAmountViewController::save() {
    // An empty result means the text is no usable amount, and the alert comes before anything is
    // stored.
    const std::string amount = normalizeAmount(toStdString(textField->text()));
    if (amount.empty()) return alertSimpleAction();
    if (!app().addTransfer(amount, toStdString(textMemoField->text()), fromAccountID_, toAccountID_))
        return; // reported; the screen stays with everything typed
    app().loadTransactions();
    changeAccounts();
    // A saved transfer goes back to the root screen, while Cancel goes back only one.
    if (NavigationController* stack = navigationController()) stack->popToRootViewControllerAnimated(true);
}

void EditingGetTransferAmountViewController::cancel() {
    changeAccounts();
    if (NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void EditingGetTransferAmountViewController::alertSimpleAction() {
    (new AlertView(localizedString("Transfer Amount"), localizedString("Invalid Entry"), localizedString("OK"), {}))
        ->show();
}

// ---- the account picker

int EditingGetTransferAmountViewController::numberOfRowsInComponent(PickerView&, int) {
    // Both wheels list the same accounts in the same order, so a row number means the same account
    // on either side.
    return static_cast<int>(app().accounts().size());
}

QString EditingGetTransferAmountViewController::titleForRow(PickerView&, int row, int) {
    const auto& accounts = app().accounts();
    // A row outside the list gets an empty title, so a wheel that is behind the list reads nothing
    // past its end.
    return row >= 0 && row < static_cast<int>(accounts.size()) ? toQString(accounts[row]->name()) : QString();
}

int EditingGetTransferAmountViewController::widthForComponent(PickerView&, int) { return 150; }

QString EditingGetTransferAmountViewController::accessibilityLabelForComponent(PickerView&, int component) {
    return component == kFrom ? localizedString("From Account") : localizedString("To Account");
}

// Turning a wheel also ends typing in the amount or memo, before the new account is taken.
void EditingGetTransferAmountViewController::didSelectRow(PickerView&, int row, int component) {
    changeAccounts();
    takeAccount(row, component);
}

void EditingGetTransferAmountViewController::takeAccount(int row, int component) {
    const auto& accounts = app().accounts();
    // A row outside the list changes neither the label nor the key, so the two keep naming the
    // same account.
    if (row < 0 || row >= static_cast<int>(accounts.size())) return;
    const auto& account = accounts[row];
    Label* label = component == kFrom ? labelFrom : labelTo;
    label->setText(toQString(account->name()));
    (component == kFrom ? fromAccountID_ : toAccountID_) = account->primaryKey();
}

} // namespace brindlet
