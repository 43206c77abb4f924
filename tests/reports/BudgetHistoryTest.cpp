/*
 * Tests the budget history: for each period of a category, what is carried in, what was spent and
 * what is left. The fixture lays down three periods and a budget, the tests add spending with
 * spend() and pick a rollover mode with choose(), and foodPeriods() turns the report into short
 * strings to compare. The left amount is carry plus budget minus spending, and the mode of a
 * period decides how much of the previous period's left amount it takes over. Later tests move
 * starts, edit old entries, share the budget between accounts and export the result as CSV.
 */
#include "reports/BudgetHistory.h"
#include "support/TestLedger.h"

using namespace brindlet;
using namespace brindlet::test;
using reports::RolloverMode;

namespace {

// Three periods of account 1 (starts on days 10, 40 and 70, the last the current one) and a
// budget of 100.00 for Food; spending in the middle of each period.
class BudgetHistoryTest : public LedgerTest {
protected:
    // The starts must go in ascending order, because setting a start before an existing one ends
    // the periods it passes. EXPECT_TRUE is used since the ASSERT macros return from the function,
    // which a constructor does not allow.
    BudgetHistoryTest() {
        food = ledger.addCategory("Food", "0", "100.00");
        for (int start : {10, 40, 70}) EXPECT_TRUE(app().resetBudget(day(start)));
    }
    // Spending of the period that starts on that day, in cents; answers the entry's key.
    int64_t spend(int periodStart, int64_t cents, const std::string& category = "Food", const std::string& account = "1") {
        // The cents need a leading zero below ten: 1005 must become "10.05", not "10.5".
        const std::string amount = std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") +
                                   std::to_string(cents % 100);
        // Fifteen days after the start lies well inside a period of thirty days, away from the
        // boundaries that have their own test.
        return ledger.addRow(category, "", amount, "0", day(periodStart + 15), account);
    }
    // A since of 0 is passed on as date 0 instead of day(0). It lies before every start, so the
    // mode holds for all periods.
    void choose(RolloverMode mode, int since) {
        ASSERT_TRUE(reports::setRolloverMode(db(), food, mode, since ? day(since) : 0));
    }
    // Food's periods as "carry/spent/left" in cents, oldest first.
    std::vector<std::string> foodPeriods(const std::optional<std::string>& account = "1") {
        std::vector<std::string> shown;
        for (const auto& category : reports::budgetHistory(db(), account).categories)
            if (category.categoryID == food)
                for (const auto& p : category.periods)
                    shown.push_back(std::to_string(p.carry) + "/" + std::to_string(p.spent) + "/" +
                                    std::to_string(p.left()));
        return shown;
    }
    int64_t food = 0;
};

// One row of the table below. A spending of 0 means that the period gets no entry at all.
struct RolloverCase {
    const char* name;
    RolloverMode mode;
    int64_t spent[3];
    std::vector<std::string> periods; // carry/spent/left of each period
};

// GoogleTest calls this to show a parameter in its messages; otherwise it would print the raw
// bytes of the struct.
void PrintTo(const RolloverCase& c, std::ostream* out) { *out << c.name; }

// With a budget of 10000 cents, LeftUnderTwice runs 0 + 10000 - 5000 = 5000, then 5000 + 10000 -
// 6000 = 9000, then 9000 + 10000 - 1000 = 18000. After an overspent period at -3000, CarryLeft
// starts the next one at 0, while CarryLeftAndOverspent starts it at -3000 and so leaves 4000
// after spending 3000.
const RolloverCase kCases[] = {
    {"FreshUnder", RolloverMode::StartFresh, {8000, 6000, 3000}, {"0/8000/2000", "0/6000/4000", "0/3000/7000"}},
    {"FreshOver", RolloverMode::StartFresh, {12000, 15000, 3000}, {"0/12000/-2000", "0/15000/-5000", "0/3000/7000"}},
    {"LeftUnderTwice", RolloverMode::CarryLeft, {5000, 6000, 1000}, {"0/5000/5000", "5000/6000/9000", "9000/1000/18000"}},
    {"LeftUnderThenOver", RolloverMode::CarryLeft, {8000, 15000, 3000}, {"0/8000/2000", "2000/15000/-3000", "0/3000/7000"}},
    {"LeftOverThenUnder", RolloverMode::CarryLeft, {12000, 4000, 0}, {"0/12000/-2000", "0/4000/6000", "6000/0/16000"}},
    {"BothUnderThenOver", RolloverMode::CarryLeftAndOverspent, {8000, 15000, 3000},
     {"0/8000/2000", "2000/15000/-3000", "-3000/3000/4000"}},
    {"BothOverTwice", RolloverMode::CarryLeftAndOverspent, {12000, 11000, 500},
     {"0/12000/-2000", "-2000/11000/-3000", "-3000/500/6500"}},
};

class RolloverModes : public BudgetHistoryTest, public ::testing::WithParamInterface<RolloverCase> {};

} // namespace

TEST_P(RolloverModes, TheCarryChainsThroughThePeriods) {
    const RolloverCase& c = GetParam();
    choose(c.mode, 0);
    // The index gives the starts of the fixture: 10, 40 and 70.
    for (int i = 0; i < 3; ++i)
        if (c.spent[i]) spend(10 + 30 * i, c.spent[i]);
    EXPECT_EQ(foodPeriods(), c.periods);
    // std::stoll stops at the first slash, so from "9000/1000/18000" it reads 9000, the carry into
    // the current period. The two functions must agree on it.
    EXPECT_EQ(reports::currentCarries(db(), "1")[food], std::stoll(c.periods.back()));
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Modes, RolloverModes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetHistoryTest, AnEntryEditedInAPastPeriodChangesEveryLaterCarry) {
    choose(RolloverMode::CarryLeftAndOverspent, 0);
    const int64_t first = spend(10, 8000);
    spend(40, 9000);
    EXPECT_EQ(foodPeriods(), (std::vector<std::string>{"0/8000/2000", "2000/9000/3000", "3000/0/13000"}));
    // The first period now ends at 10000 - 13000 = -3000, the second at -3000 + 10000 - 9000 =
    // -2000 and the third at 8000. No carry is entered by hand, so the report must work the chain
    // out from the entries again. The comma in the new amount must be read like a point.
    ledger.exec("UPDATE tblTransactions SET amount = '130,00' WHERE ID = " + std::to_string(first));
    EXPECT_EQ(foodPeriods(), (std::vector<std::string>{"0/13000/-3000", "-3000/9000/-2000", "-2000/0/8000"}));
    ledger.exec("DELETE FROM tblTransactions WHERE ID = " + std::to_string(first));
    EXPECT_EQ(foodPeriods(), (std::vector<std::string>{"0/0/10000", "10000/9000/11000", "11000/0/21000"}));
}

TEST_F(BudgetHistoryTest, AModeChosenLaterKeepsTheEarlierPeriodsAsTheyWere) {
    choose(RolloverMode::StartFresh, 0);
    spend(10, 8000);
    spend(40, 7000);
    // The mode of a period governs what comes into it. The third period therefore takes the 3000
    // left of the second, while the second still starts at 0 as before.
    choose(RolloverMode::CarryLeft, 70); // chosen in the current period
    EXPECT_EQ(foodPeriods(), (std::vector<std::string>{"0/8000/2000", "0/7000/3000", "3000/0/13000"}));
    // Now the second period takes in 2000 and leaves 2000 + 10000 - 7000 = 5000. The third keeps
    // the CarryLeft chosen for it earlier, since a choice holds only until the next later one.
    choose(RolloverMode::CarryLeftAndOverspent, 40); // from the second period on
    EXPECT_EQ(reports::rolloverModeOf(db(), food, day(40)), RolloverMode::CarryLeftAndOverspent);
    EXPECT_EQ(reports::rolloverModeOf(db(), food, day(70)), RolloverMode::CarryLeft);
    EXPECT_EQ(reports::rolloverModeOf(db(), food, day(10)), RolloverMode::StartFresh);
    EXPECT_EQ(foodPeriods(), (std::vector<std::string>{"0/8000/2000", "2000/7000/5000", "5000/0/15000"}));
    choose(RolloverMode::StartFresh, 70); // again in the current period: the newest choice of a period wins
    EXPECT_EQ(foodPeriods(), (std::vector<std::string>{"0/8000/2000", "2000/7000/5000", "0/0/10000"}));
}

TEST_F(BudgetHistoryTest, SpendingOnAStartDateBelongsToThePeriodItEnds) {
    choose(RolloverMode::CarryLeft, 0);
    // A period runs from just after its start up to and including the next start. One second
    // decides between the first two entries, and only 1000 and 2000 cents count in the results.
    ledger.addRow("Food", "", "10.00", "0", day(40));      // the end of the first period
    ledger.addRow("Food", "", "20.00", "0", day(40) + 1);  // the second
    ledger.addRow("Food", "", "40.00", "0", day(10));      // before the first start: no period's
    ledger.addRow("Food", "", "50.00", "1", day(45));      // an earning
    ledger.addRow("Food", "", "60.00", "0", day(45), "2"); // another account's
    EXPECT_EQ(foodPeriods(), (std::vector<std::string>{"0/1000/9000", "9000/2000/17000", "17000/0/27000"}));
}

TEST_F(BudgetHistoryTest, AStartMovedBackEndsThePeriodsItPasses) {
    // Day 50 lies before the current start on day 70, so that start is replaced. The starts are
    // then 10, 40 and 50, still three in number.
    ASSERT_TRUE(app().resetBudget(day(50)));
    EXPECT_EQ(ledger.rows("SELECT RESETDATE FROM tblBudgetPeriods WHERE AccountID = 1 ORDER BY RESETDATE").size(), 3u);
    const auto history = reports::budgetHistory(db(), "1");
    ASSERT_EQ(history.categories.size(), 1u);
    ASSERT_EQ(history.categories[0].periods.size(), 3u);
    EXPECT_EQ(history.categories[0].periods[1].from, day(40));
    EXPECT_EQ(history.categories[0].periods[1].to, day(50));
    // The current period is open and has no end date.
    EXPECT_FALSE(history.categories[0].periods[2].to);
}

TEST_F(BudgetHistoryTest, WithoutACarryModeNoEntryIsRead) {
    spend(10, 8000);
    // No mode has been chosen yet, so the 80.00 spent must not produce any carry.
    EXPECT_TRUE(reports::currentCarries(db(), "1").empty());
    choose(RolloverMode::CarryLeft, 0);
    EXPECT_EQ(reports::currentCarries(db(), "1")[food], 12000); // 20.00 left of the first, 100.00 of the second
}

TEST_F(BudgetHistoryTest, TheSharedScopeTakesEveryAccountsStartsAndSpending) {
    ledger.addAccount("Savings");
    app().setCurrentAccountID("2");
    // The reset applies to the current account, hence the switch to account 2 before it. Together
    // the accounts have starts on days 10, 40, 55 and 70, which makes four shared periods.
    ASSERT_TRUE(app().resetBudget(day(55)));
    choose(RolloverMode::CarryLeft, 0);
    spend(10, 1000);
    spend(40, 2000, "Food", "2"); // day 55: the end of the second shared period
    EXPECT_EQ(foodPeriods(std::nullopt),
              (std::vector<std::string>{"0/1000/9000", "9000/2000/17000", "17000/0/27000", "27000/0/37000"}));
}

TEST_F(BudgetHistoryTest, AFileFromBeforeThePeriodsKeepsItsStartDateAsTheFirstPeriod) {
    // Dropping the table imitates a file that has a budget start but no list of periods. The
    // restart has to create the table and put that start into it as its single row.
    ledger.exec("DROP TABLE tblBudgetPeriods");
    ledger.restart();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblBudgetPeriods"), "1");
    EXPECT_EQ(foodPeriods().size(), 1u);
    // The next reset must append a second period to the one taken over, not replace it.
    ASSERT_TRUE(ledger.app().resetBudget(day(90)));
    EXPECT_EQ(foodPeriods().size(), 2u);
}

TEST_F(BudgetHistoryTest, TheCsvListsThePastPeriodsWithTheirOwnHeader) {
    // The quotes in the name must be doubled in the CSV, and the budget typed with a comma must
    // come out with a point.
    ledger.addCategory("Rent \"flat\"", "0", "500,00");
    choose(RolloverMode::CarryLeft, 0);
    spend(10, 8050);
    // The columns after the name are budget, carry, spent and left. Food leaves 100.00 - 80.50 =
    // 19.50, which comes into the next period and makes 119.50 there. The header and two periods
    // for each of two categories give five lines.
    const std::string csv = reports::budgetHistoryCsv(reports::budgetHistory(db(), "1"));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n") + 2), reports::kBudgetHistoryCsvHeader);
    EXPECT_NE(csv.find(",\"Food\",\"100.00\",\"0.00\",\"80.50\",\"19.50\"\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",\"Food\",\"100.00\",\"19.50\",\"0.00\",\"119.50\"\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",\"Rent \"\"flat\"\"\",\"500.00\",\"0.00\",\"0.00\",\"500.00\"\r\n"), std::string::npos) << csv;
    // Two past periods of two categories; the current one is not history.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
}
