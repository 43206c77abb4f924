/*
 * Fills and lays out a spend row in one of two forms, chosen by the category's budget switch.
 * Setting the data stores the category and carry, sets texts, colours and visibility, and then
 * lays the row out, because positions depend on both the budget and the carry. Whether
 * carriedLabel is hidden is the shared sign of a carry: layout and the accessibility texts both
 * read it. Cells are reused, so whatever one category may change has to be set back for the next.
 */
#include "SpendCustomCell.h"

#include "format/Formatters.h"
#include "screens/home/StoredAmount.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

#include <algorithm>

namespace brindlet {

using namespace toolkit;
using namespace format;

SpendCustomCell::SpendCustomCell(const QString& reuseIdentifier)
    : EntryRowCell(reuseIdentifier, kHeight, style::kBold12.colored(kEntryDarkGrey), true) {
    QWidget* content = contentView();
    budgetLabel = makeLabel(content, style::kBold12.colored(kEntryDarkGrey).shrinkingTo(9));
    equalLabel = makeLabel(content, style::kPlain14.colored(kEntryLightGrey), {}, QStringLiteral("--------------"));
    equalLabel->setDecorative(true);
    leftoverLabel = makeLabel(content, style::kBold14.colored(kEntryGreen).shrinkingTo(9));
    carriedLabel = makeLabel(content, TextStyle::bold(11).colored(kEntryDarkGrey).shrinkingTo(9));
    carriedLabel->hide();
    // The row holds the bar itself: its content area takes every child for a label when highlighting.
    progressBar = new ProgressView(this);
    progressBar->setProgress(0);
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

void SpendCustomCell::setDataSpendDictionary(std::shared_ptr<SpendCategory> category, int64_t carryCents) {
    category_ = std::move(category);
    carry_ = carryCents;
    // Hidden before anything else, as a reused cell may still show the previous category's carry.
    carriedLabel->hide();
    if (!category_) return;
    const SpendCategory& c = *category_;
    nameLabel->setText(toQString(c.category()));
    markSubcategories(c.subsON());

    // The switch is stored as text, and only "1" counts as budgeted.
    budgeted_ = c.budgetON() == "1";
    for (QWidget* view : std::initializer_list<QWidget*>{progressBar, budgetLabel, equalLabel, leftoverLabel})
        view->setVisible(budgeted_);
    // Back to black first: an overspent category shown earlier in this cell may have left the name
    // red.
    nameLabel->setTextColor(Qt::black);
    if (budgeted_) {
        // A stored budget of 100.00 with a carry of 12.00 gives (10000 + 1200) / 100.0 = 112.00,
        // which is also the limit for the bar below.
        const double budget = static_cast<double>(storedAmountCents(c.budgetAmount()) + carry_) / 100.0;
        budgetLabel->setText(toQString(currencyText(budget)));
        spentLabel->setText(toQString(figureCurrencyText(c.spentAmount())));
        spentLabel->setTextColor(kEntryDarkGrey);
        leftoverLabel->setTextColor(kEntryGreen);
        if (carry_) {
            const QString sign = carry_ > 0 ? QStringLiteral("+") : QString();
            carriedLabel->setText(localizedString("carried %1").arg(sign + toQString(currencyText(carry_ / 100.0))));
            carriedLabel->show();
        }
        // The stored left-over leaves out the carry, so it is added here before the sign is
        // judged: -5.00 with a carry of 12.00 is -500 + 1200 = 700 cents and stays green, while a
        // carry of 3.00 gives -200 and turns figure and name red.
        if (carry_ && !c.leftoverAmount().empty()) {
            const int64_t left = figureCents(c.leftoverAmount()) + carry_;
            leftoverLabel->setText(toQString(currencyText(left / 100.0)));
            if (left < 0) {
                leftoverLabel->setTextColor(kEntryRed);
                nameLabel->setTextColor(kEntryRed);
            }
        } else if (c.leftoverAmount().empty()) {
            leftoverLabel->setText(budgetLabel->text()); // nothing spent: all of the budget is left
        } else {
            leftoverLabel->setText(toQString(figureCurrencyText(c.leftoverAmount())));
            if (figureCents(c.leftoverAmount()) < 0) {
                leftoverLabel->setTextColor(kEntryRed);
                // A category whose stored budget is ".00" keeps its black name; only the figure
                // turns red.
                if (c.budgetAmount() != ".00" && c.leftoverAmount() != "0") nameLabel->setTextColor(kEntryRed);
            }
        }
        // Both values are in currency units, not cents. Spending 84.00 of 112.00 fills 0.75 of the
        // bar; 150.00 would give about 1.34 and is clamped to 1.
        const float spent = static_cast<float>(readPlainDecimal(c.spentAmount()));
        const float limit = static_cast<float>(budget);
        // Nothing budgeted: any spending fills the bar, none leaves it empty.
        const float used = limit != 0 ? spent / limit : (spent > 0 ? 1.0f : 0.0f);
        progressBar->setProgress(std::clamp(used, 0.0f, 1.0f));
    } else {
        spentLabel->setText(toQString(figureCurrencyText(c.spentAmount())));
        spentLabel->setTextColor(kEntryGrey);
    }
    layoutSubviews(); // the name and the figure move with the budget
}

QStringList SpendCustomCell::accessibilityTexts() const {
    if (!budgeted_) return EntryRowCell::accessibilityTexts();
    QStringList texts{nameLabel->text()};
    // isHidden() reports the label's own flag; isVisible() would also be false while the row or a
    // parent is not on screen.
    if (!carriedLabel->isHidden()) texts << carriedLabel->text();
    // The captions are only marked for translation here; localizedString() translates them at each
    // call. A figure without text is left out together with its caption.
    for (const auto& [caption, figure] : {std::pair{QT_TRANSLATE_NOOP("Brindlet", "Budget:"), budgetLabel},
                                          std::pair{QT_TRANSLATE_NOOP("Brindlet", "Budget Spent:"), spentLabel},
                                          std::pair{QT_TRANSLATE_NOOP("Brindlet", "Left Over:"), leftoverLabel}})
        if (!figure->text().isEmpty()) texts << localizedString(caption) + QLatin1Char(' ') + figure->text();
    return texts;
}

// With a carry the name takes 1 to 22, the carry 21 to 34, and the bar starts at 35. An unbudgeted
// figure sits at 18, which centres its 17 points in the 53 of the row.
void SpendCustomCell::layoutSubviews() {
    EntryRowCell::layoutSubviews();
    const int x0 = 0;
    const int room = deleteRoom(); // the figures move left, the name and the bar narrow
    // A carry stands under the name, which moves up to make room.
    if (!carriedLabel->isHidden())
        nameLabel->setGeometry(x0 + 10, 1, 200 - room, 21);
    else
        nameLabel->setGeometry(x0 + 10, budgeted_ ? 0 : 5, 200 - room, 43);
    carriedLabel->setGeometry(x0 + 10, 21, 200 - room, 13);
    budgetLabel->setGeometry(x0 + 220 - room, 1, 80, 17);
    spentLabel->setGeometry(x0 + 220 - room, budgeted_ ? 14 : 18, 80, 17);
    equalLabel->setGeometry(x0 + 220 - room, 21, 80, 17);
    leftoverLabel->setGeometry(x0 + 220 - room, 32, 80, 17);
    // A default-style bar is 9 points high, whatever height its frame asks for.
    progressBar->setGeometry(contentView()->x() + x0 + 10, 35, 200 - room, 9);
}

} // namespace brindlet
