/*
 * Adds carried amounts and a totals panel to the spend category list. Each appearance reads the
 * carries into carries_, lets the base class show the list, then fills the panel. Rows and totals
 * both use that one map, so a carry counted in a row is also in the total budget. Sums are kept in
 * integer cents and become text only at the end.
 */
#include "SpendCatViewController.h"

#include "EntryLook.h"
#include "SpendCustomCell.h"
#include "core/AppDelegate.h"
#include "reports/BudgetHistory.h"
#include "reports/ReportReads.h"
#include "format/Formatters.h"
#include "toolkit/Geometry.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

// The base class runs first because the labels need its view as their parent. The amounts read
// 0.00 until loadBudgetTotals() replaces them.
void SpendCatViewController::loadView() {
    CategoryListScreen<SpendSide>::loadView();
    QWidget* root = view();
    // The panel stays where it is built; only the table above it follows the view's height.
    const int P = kApplicationHeight - 97;
    const int W = kScreenWidth;
    // Made before the captions and values, since Qt stacks later siblings on top; made last, the
    // dark panel would cover them.
    budgetdetailsLabel = makeLabel(root, style::kPlain12, QRect(0, P, W, SpendSide::kPanelHeight));
    budgetdetailsLabel->setBackgroundColor(kEntryDarkGrey);
    setAutoresizing(budgetdetailsLabel, FlexibleWidth);

    const TextStyle caption = style::kBold12.colored(Qt::white).shrinkingTo(9);
    const TextStyle rightCaption = caption.aligned(Qt::AlignRight);
    const TextStyle value = style::kBold12.colored(Qt::white).shrinkingTo(9);
    resetdatetitleLabel = makeLabel(root, caption, QRect(3, P + 1, 120, 15), localizedString("Budget Start Date:"));
    resetdateLabel = makeLabel(root, style::kPlain12.colored(Qt::white).shrinkingTo(9), QRect(3, P + 16, 130, 15));
    // The captions end where the values begin; a longer translation has room to their left.
    budgetedtitleLabel = makeLabel(root, rightCaption, QRect(135, P + 1, 100, 15), localizedString("Total Budget:"));
    spendtitleLabel = makeLabel(root, rightCaption, QRect(135, P + 19, 100, 15), localizedString("Budget Spent:"));
    leftovertitleLabel = makeLabel(root, rightCaption, QRect(135, P + 37, 100, 15), localizedString("Left Over:"));
    budgetedamountLabel = makeLabel(root, value, QRect(238, P + 1, 80, 15), QStringLiteral("0.00"));
    spendamountLabel = makeLabel(root, value, QRect(238, P + 19, 80, 15), QStringLiteral("0.00"));
    equalLabel = makeLabel(root, style::kPlain14.colored(Qt::white), QRect(238, P + 25, 87, 20),
                           QStringLiteral("---------------"));
    equalLabel->setDecorative(true);
    leftoveramountLabel = makeLabel(root, value, QRect(238, P + 37, 80, 15), QStringLiteral("0.00"));
    budgetedamountLabel->setObjectName("budgetedamountLabel");
    spendamountLabel->setObjectName("spendamountLabel");
    leftoveramountLabel->setObjectName("leftoveramountLabel");
    resetdateLabel->setObjectName("resetdateLabel");
    // This pair shares the line of the left-over total: the caption fills 3 to 73 and the value 73
    // to 135, just where the left-over caption begins. Widening either one makes them overlap.
    scheduledtitleLabel = makeLabel(root, caption, QRect(3, P + 37, 70, 15), localizedString("Scheduled:"));
    scheduledamountLabel = makeLabel(root, value, QRect(73, P + 37, 62, 15));
    scheduledamountLabel->setObjectName("scheduledamountLabel");
}

// The carries must be read before the base class call, so that rows built from then on find the
// current ones in carries_.
void SpendCatViewController::viewWillAppear(bool animated) {
    AppDelegate& app = *AppDelegate::shared();
    carries_ = reports::currentCarries(app.database(), reports::scopeAccount(app));
    CategoryListScreen<SpendSide>::viewWillAppear(animated);
    loadBudgetTotals();
}

// The base class picks and fills the cell; a category with a carry is then filled a second time
// with it. A category without an entry stays as the base class left it. The cast relies on the
// spend side's rows being SpendCustomCell.
EntryRowCell* SpendCatViewController::rowCell(TableView& table, int row) {
    EntryRowCell* cell = CategoryListScreen<SpendSide>::rowCell(table, row);
    auto* spend = static_cast<SpendCustomCell*>(cell);
    if (!carries_.empty() && spend->category()) {
        const auto carry = carries_.find(spend->category()->primaryKey());
        if (carry != carries_.end()) spend->setDataSpendDictionary(spend->category(), carry->second);
    }
    return cell;
}

// With a budget of 100.00, a carry of 12.00 and 30.00 spent, the cents are 10000 + 1200 - 3000 =
// 8200, shown as 82.00 left over.
void SpendCatViewController::loadBudgetTotals() {
    AppDelegate& app = *AppDelegate::shared();
    const BudgetTotals totals = app.getBudgetTotals();
    // In whole cents: the left-over total is the difference of the two sums, not read from the file.
    int64_t budgeted = figureCents(totals.budgetTotal);
    // Only budgeted categories carry, and each carries into the totals as into its row.
    for (const auto& [category, carry] : carries_) budgeted += carry;
    const int64_t spent = figureCents(totals.spentTotal);
    auto money = [](int64_t cents) { return toQString(currencyText(static_cast<double>(cents) / 100.0)); };
    budgetedamountLabel->setText(money(budgeted));
    spendamountLabel->setText(money(spent));
    leftoveramountLabel->setText(money(budgeted - spent));
    // Without a recorded reset the date label is emptied, so no earlier date stays in it.
    const std::optional<double> start = app.getLastBudgetResetDate();
    resetdateLabel->setText(start ? toQString(dateText(*start, DateStyle::Medium, DateStyle::Short)) : QString());
    int64_t scheduled = 0;
    for (const auto& [category, cents] : app.scheduledSpendLeft()) scheduled += cents;
    scheduledamountLabel->setText(money(scheduled));
}

} // namespace brindlet
