/*
 * Builds, fills and places the rows of the home screen's history and menu, and a plain message
 * row. Each cell makes its labels once in its constructor, setDataDictionary puts an item's texts
 * and colours into them, and layoutSubviews places them at fixed positions. A history row settles
 * on the compact or the detailed layout when it is made, and its later steps follow that choice.
 * The budget start date is read from the app delegate at the time a menu row is filled.
 */
#include "HomeCells.h"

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

const QColor kDarkGrey = grey(0.333);
const QColor kLightGrey = grey(0.667);
const QColor kEarnGreen = rgba(0, 0.45, 0);

// Without an app delegate the answer is no, which gives the compact layout.
bool showsDetail() { return AppDelegate::shared() && AppDelegate::shared()->showDetail(); }

} // namespace

// The layout is fixed here, so a row made before the setting changed keeps its old form; a new
// cell is needed to show the other one. In the compact layout the payee, check and memo labels
// stay null.
HistoryCustomCell::HistoryCustomCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), detailed_(showsDetail()) {
    QWidget* content = contentView();
    // The two backgrounds are created first because Qt stacks later siblings above earlier ones;
    // made after the texts, they would cover them.
    backgroundLabel = makeLabel(content, style::kPlain12);
    backgroundLabelRight = makeLabel(content, style::kPlain12);
    backgroundLabelRight->setBackgroundColor(rgba(0, 0, 0, 0.05));
    if (detailed_) {
        nameLabel = makeLabel(content, TextStyle::plain(17).colored(grey(0.5)).shrinkingTo(13));
        amountLabel =
            makeLabel(content, TextStyle::bold(16).colored(kEarnGreen).aligned(Qt::AlignRight).shrinkingTo(13));
        dateLabel = makeLabel(content, style::kPlain12.aligned(Qt::AlignRight));
        payeeLabel = makeLabel(content, TextStyle::bold(20).shrinkingTo(13));
        checkLabel = makeLabel(content, style::kBold14.colored(kDarkGrey).aligned(Qt::AlignRight).shrinkingTo(12));
        memoLabel = makeLabel(content, TextStyle::plain(14).colored(kDarkGrey).shrinkingTo(12).inFamily("Comic Neue"));
    } else {
        nameLabel = makeLabel(content, style::kBold18ShrinkTo13);
        amountLabel =
            makeLabel(content, TextStyle::plain(16).colored(kEarnGreen).aligned(Qt::AlignRight).shrinkingTo(13));
        dateLabel = makeLabel(content, style::kPlain12.colored(kDarkGrey));
    }
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

// Fills the labels from the entry. As a row can be given one entry after another, each colour is
// set in both cases and not only in the special one; otherwise a green or blue from the previous
// entry would remain. A null entry is stored but leaves the labels untouched.
void HistoryCustomCell::setDataDictionary(std::shared_ptr<Transaction> transaction) {
    transaction_ = std::move(transaction);
    if (!transaction_) return;
    const Transaction& t = *transaction_;
    const bool detailed = detailed_;

    // Category Food with subcategory Snacks reads "Food  (Snacks)"; without a subcategory the
    // brackets are left out.
    nameLabel->setText(t.subcategory().empty() ? toQString(t.category())
                                               : toQString(t.category() + "  (" + t.subcategory() + ")"));
    // The flag is kept as text. Exactly "0" means not cleared; anything else, even an empty text,
    // counts as cleared.
    const bool uncleared = t.reconcile() == "0";
    nameLabel->setTextColor(uncleared ? rgba(0, 0, 1) : (detailed ? kDarkGrey : QColor(Qt::black)));

    const double date = t.createdate().value_or(0.0);
    // The compact row gives the date a line of its own and uses the long form; in the detailed row
    // it shares the top line with the payee and is short.
    dateLabel->setText(toQString(dateText(date, detailed ? DateStyle::Short : DateStyle::Long, DateStyle::Short)));
    amountLabel->setText(toQString(currencyText(readAmountText(t.amount()))));

    // Also a text flag: "0" is spending, anything else is income. The amount is shown without an
    // added minus, so the colour is what tells the two apart.
    const bool spending = t.income() == "0";
    amountLabel->setTextColor(spending ? rgba(0.7, 0, 0) : kEarnGreen);
    backgroundLabel->setBackgroundColor(spending ? QColor(Qt::transparent) : rgba(0, 0.45, 0, 0.2));
    backgroundLabelRight->setBackgroundColor(spending ? rgba(0, 0, 0, 0.05) : rgba(0, 0.45, 0, 0.1));

    // The three extra labels are made together, so testing one stands for all of them.
    if (payeeLabel) {
        payeeLabel->setText(toQString(t.payee()));
        payeeLabel->setTextColor(uncleared ? rgba(0, 0, 0.7) : QColor(Qt::black));
        checkLabel->setText(t.checknum().empty() ? QString() : toQString("#" + t.checknum()));
        memoLabel->setText(toQString(t.memo()));
    }
}

QStringList HistoryCustomCell::accessibilityTexts() const {
    if (!transaction_) return TableViewCell::accessibilityTexts();
    const Transaction& t = *transaction_;
    QStringList texts;
    if (!t.payee().empty()) texts << toQString(t.payee());
    const double amount = readAmountText(t.amount());
    // A reader of these texts cannot see the colour, so spending is negated here: a stored 12.50
    // with income "0" is given as minus 12.50.
    texts << nameLabel->text() << toQString(currencyText(t.income() == "0" ? -amount : amount)) << dateLabel->text();
    // Both pointers are null in the compact layout, which therefore gives neither memo nor check
    // number.
    for (const Label* detail : {memoLabel, checkLabel})
        if (detail && !detail->text().isEmpty()) texts << detail->text();
    texts << (t.reconcile() == "0" ? localizedString("not cleared") : localizedString("cleared"));
    return texts;
}

void HistoryCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int x0 = 0;
    const int room = deleteRoom(); // the date and amount move left, the texts beside them narrow
    if (detailed_) {
        backgroundLabel->setGeometry(x0, 0, kScreenWidth, 66);
        // Everything on the right moves by the same room: at 60 this panel goes from x 210 to 150,
        // the amount from 217 to 157, and the name narrows from 195 to 135.
        backgroundLabelRight->setGeometry(210 - room, 5, 105, 56);
        backgroundLabelRight->show();
        nameLabel->setGeometry(x0 + 5, 0, 195 - room, 66);
        amountLabel->setGeometry(x0 + 217 - room, 0, 95, 66);
        dateLabel->setGeometry(x0 + 112 - room, 5, 200, 15);
        payeeLabel->setGeometry(x0 + 5, -2, 195 - room, 30);
        checkLabel->setGeometry(217 - room, 45, 95, 16);
        memoLabel->setGeometry(5, 45, 200 - room, 16);
    } else {
        backgroundLabel->setGeometry(x0, 0, kScreenWidth, 46);
        // setDataDictionary colours this panel in both layouts, but only the detailed one shows
        // it.
        backgroundLabelRight->hide();
        // Beside the button the amount keeps to the name's line, so the date below keeps its width.
        nameLabel->setGeometry(x0 + 5, 0, 195 - room, 30);
        // At a room of 60 the amount spans x 155 to 250 and would cross the date, which spans 5 to
        // 205, if it kept the full height of 46.
        amountLabel->setGeometry(x0 + 215 - room, 0, 95, room > 0 ? 30 : 46);
        dateLabel->setGeometry(x0 + 5, 28, 200, 15);
    }
}

MenuCustomCell::MenuCustomCell(const QString& reuseIdentifier) : TableViewCell(reuseIdentifier) {
    nameLabel = makeLabel(contentView(), style::kBold18);
    titleLabel = makeLabel(contentView(), style::kBold12.colored(kLightGrey).aligned(Qt::AlignHCenter));
    explainLabel = makeLabel(contentView(), style::kPlain14.aligned(Qt::AlignHCenter));
}

void MenuCustomCell::setDataDictionary(std::shared_ptr<MainMenuItems> item) {
    item_ = std::move(item);
    // The item's name is the key of the text the user reads.
    nameLabel->setText(item_ ? localizedString(item_->name().c_str()) : QString());
    titleLabel->setText(localizedString("Budget Start Date"));
    // The date is read only when the row is filled, so a new budget start shows after the next
    // call. With no app delegate or no start date the label is blank.
    const auto start = AppDelegate::shared() ? AppDelegate::shared()->getLastBudgetResetDate() : std::nullopt;
    explainLabel->setText(start ? toQString(dateText(*start, DateStyle::Short, DateStyle::Short)) : QString());
}

void MenuCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int x0 = 0;
    nameLabel->setGeometry(x0 + 10, 5, 130, 35);
    titleLabel->setGeometry(x0 + 140, 3, 150, 15);
    explainLabel->setGeometry(x0 + 140, 17, 150, 25);
}

InfoCustomCell::InfoCustomCell(const QString& reuseIdentifier) : TableViewCell(reuseIdentifier) {
    nameLabel = makeLabel(contentView(), style::kPlain14.aligned(Qt::AlignHCenter).withLines(3).shrinkingTo(10));
}

// The margins are 10 at each side, 3 above and 2 below: a content height of 44 gives a label 39
// high.
void InfoCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const QWidget* content = contentView();
    nameLabel->setGeometry(10, 3, content->width() - 20, content->height() - 5);
}

} // namespace brindlet
