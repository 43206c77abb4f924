#include "HomeCells.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

const QColor kDarkGrey = grey(0.333);
const QColor kLightGrey = grey(0.667);
const QColor kEarnGreen = rgba(0, 0.45, 0);

Label* makeLabel(QWidget* parent, const QFont& font, const QColor& color, Qt::Alignment alignment,
                 double shrinksTo = 0) {
    auto* label = new Label(parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    if (shrinksTo > 0) {
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(shrinksTo);
    }
    label->show();
    return label;
}

bool showsDetail() { return AppDelegate::shared() && AppDelegate::shared()->showDetail(); }

QString qt(const std::string& text) { return QString::fromStdString(text); }

} // namespace

HistoryCustomCell::HistoryCustomCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), detailed_(showsDetail()) {
    QWidget* content = contentView();
    backgroundLabel = makeLabel(content, systemFont(12), Qt::black, Qt::AlignLeft);
    backgroundLabelRight = makeLabel(content, systemFont(12), Qt::black, Qt::AlignLeft);
    backgroundLabelRight->setBackgroundColor(rgba(0, 0, 0, 0.05));
    backgroundLabelRight->setOpaque(true);
    if (detailed_) {
        nameLabel = makeLabel(content, systemFont(17), grey(0.5), Qt::AlignLeft, 13);
        amountLabel = makeLabel(content, systemFont(16, true), kEarnGreen, Qt::AlignRight, 13);
        dateLabel = makeLabel(content, systemFont(12), Qt::black, Qt::AlignRight);
        payeeLabel = makeLabel(content, systemFont(20, true), Qt::black, Qt::AlignLeft, 13);
        checkLabel = makeLabel(content, systemFont(14, true), kDarkGrey, Qt::AlignRight, 12);
        memoLabel = makeLabel(content, namedFont(QStringLiteral("Comic Neue"), 14), kDarkGrey, Qt::AlignLeft, 12);
    } else {
        nameLabel = makeLabel(content, systemFont(18, true), Qt::black, Qt::AlignLeft, 13);
        amountLabel = makeLabel(content, systemFont(16), kEarnGreen, Qt::AlignRight, 13);
        dateLabel = makeLabel(content, systemFont(12), kDarkGrey, Qt::AlignLeft);
    }
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

void HistoryCustomCell::setDataDictionary(std::shared_ptr<Transaction> transaction) {
    transaction_ = std::move(transaction);
    if (!transaction_) return;
    const Transaction& t = *transaction_;
    const bool detailed = detailed_;

    nameLabel->setText(t.subcategory().empty() ? qt(t.category()) : qt(t.category() + "  (" + t.subcategory() + ")"));
    const bool uncleared = t.reconcile() == "0";
    nameLabel->setTextColor(uncleared ? rgba(0, 0, 1) : (detailed ? kDarkGrey : QColor(Qt::black)));

    const double date = t.createdate().value_or(0.0);
    dateLabel->setText(qt(dateText(date, detailed ? DateStyle::Short : DateStyle::Long, DateStyle::Short)));
    amountLabel->setText(qt(currencyText(readAmountText(t.amount()))));

    const bool spending = t.income() == "0";
    amountLabel->setTextColor(spending ? rgba(0.7, 0, 0) : kEarnGreen);
    backgroundLabel->setBackgroundColor(spending ? QColor(Qt::transparent) : rgba(0, 0.45, 0, 0.2));
    backgroundLabelRight->setBackgroundColor(spending ? rgba(0, 0, 0, 0.05) : rgba(0, 0.45, 0, 0.1));

    if (payeeLabel) {
        payeeLabel->setText(qt(t.payee()));
        payeeLabel->setTextColor(uncleared ? rgba(0, 0, 0.7) : QColor(Qt::black));
        checkLabel->setText(t.checknum().empty() ? QString() : qt("#" + t.checknum()));
        memoLabel->setText(qt(t.memo()));
    }
}

void HistoryCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int x0 = 0;
    if (detailed_) {
        backgroundLabel->setGeometry(x0, 0, 320, 66);
        backgroundLabelRight->setGeometry(210, 5, 105, 56);
        backgroundLabelRight->show();
        nameLabel->setGeometry(x0 + 5, 0, 195, 66);
        amountLabel->setGeometry(x0 + 217, 0, 95, 66);
        dateLabel->setGeometry(x0 + 112, 5, 200, 15);
        payeeLabel->setGeometry(x0 + 5, -2, 195, 30);
        checkLabel->setGeometry(217, 45, 95, 16);
        memoLabel->setGeometry(5, 45, 200, 16);
    } else {
        backgroundLabel->setGeometry(x0, 0, 320, 46);
        backgroundLabelRight->hide();
        nameLabel->setGeometry(x0 + 5, 0, 195, 30);
        amountLabel->setGeometry(x0 + 215, 0, 95, 46);
        dateLabel->setGeometry(x0 + 5, 28, 200, 15);
    }
}

void HistoryCustomCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    nameLabel->setHighlighted(isSelected());
}

MenuCustomCell::MenuCustomCell(const QString& reuseIdentifier) : TableViewCell(reuseIdentifier) {
    nameLabel = makeLabel(contentView(), systemFont(18, true), Qt::black, Qt::AlignLeft);
    titleLabel = makeLabel(contentView(), systemFont(12, true), kLightGrey, Qt::AlignHCenter);
    explainLabel = makeLabel(contentView(), systemFont(14), Qt::black, Qt::AlignHCenter);
}

void MenuCustomCell::setDataDictionary(std::shared_ptr<MainMenuItems> item) {
    item_ = std::move(item);
    nameLabel->setText(item_ ? qt(item_->name()) : QString());
    titleLabel->setText(QStringLiteral("Budget Start Date"));
    const auto start = AppDelegate::shared() ? AppDelegate::shared()->getLastBudgetResetDate() : std::nullopt;
    explainLabel->setText(start ? qt(dateText(*start, DateStyle::Short, DateStyle::Short)) : QString());
}

void MenuCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int x0 = 0;
    nameLabel->setGeometry(x0 + 10, 5, 130, 35);
    titleLabel->setGeometry(x0 + 140, 3, 150, 15);
    explainLabel->setGeometry(x0 + 140, 17, 150, 25);
}

void MenuCustomCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    nameLabel->setHighlighted(isSelected());
}

InfoCustomCell::InfoCustomCell(const QString& reuseIdentifier) : TableViewCell(reuseIdentifier) {
    nameLabel = makeLabel(contentView(), systemFont(14), Qt::black, Qt::AlignHCenter, 10);
    nameLabel->setNumberOfLines(3);
}

void InfoCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const QWidget* content = contentView();
    nameLabel->setGeometry(10, 3, content->width() - 20, content->height() - 5);
}

} // namespace brindlet
