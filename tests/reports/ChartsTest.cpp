/*
 * Checks the figures behind the charts: spending by category, spending and earning by month, and
 * account balances at month ends. The fixture fills a ledger with pseudo-random entries, and
 * everyRow() reads them all back so that each test can add up its expected figures in plain C++.
 * The reports then have to match those sums under the same limits on account and date. Transfers
 * count in balances but not as spending or earning.
 */
#include "reports/Charts.h"
#include "support/TestLedger.h"

#include <ctime>
#include <random>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// Entries over fourteen months in two accounts, both separators, transfers among them; the
// expected figures are summed here from every row, apart from the statements that chart them.
class ChartsTest : public LedgerTest {
protected:
    ChartsTest() {
        ledger.addAccount("Savings");
        // The fixed seed yields the same sequence of numbers in every run, so a failure can be
        // repeated.
        std::mt19937 random(12);
        const char* categories[] = {"Food", "Rent", "Fuel", "Salary"};
        for (int i = 0; i < 400; ++i) {
            const std::string category = categories[random() % 4];
            // Amounts run from 1.00 to 200.99. Every second one is written with a comma, so 1005
            // cents appears as "10.05" or "10,05".
            const int cents = 100 + static_cast<int>(random() % 20000);
            const std::string amount = std::to_string(cents / 100) + (i % 2 ? "," : ".") +
                                       (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
            // The dates reach back up to 430 days, further than the twelve months charted, so
            // there are old entries that a report must leave out or, for balances, still count.
            // About a third of the rows go to account 2.
            ledger.addRow(category, "", amount, category == "Salary" ? "1" : "0",
                          now - static_cast<double>(random() % (430 * 86400)), random() % 3 ? "1" : "2");
        }
        EXPECT_TRUE(app().addTransfer("75.00", "", 1, 2));
    }
    struct Row {
        std::string category, subcategory, income;
        int64_t cents;
        double date;
        std::string account;
    };
    // The cents() function in SQL turns the stored amount text into whole cents, so the sums here
    // are exact integers and can be compared without a tolerance.
    std::vector<Row> everyRow() {
        std::vector<Row> rows;
        for (const auto& r : ledger.rows("SELECT category, subcategory, income, cents(amount), date, AccountID FROM "
                                         "tblTransactions"))
            rows.push_back({r[0], r[1], r[2], std::stoll(r[3]), std::stod(r[4]), r[5]});
        return rows;
    }
    // Money moved between own accounts is neither spent nor earned. The tests on spending and
    // earning skip these rows; the one on balances does not.
    static bool isTransfer(const Row& r) { return r.category == "Account" && r.subcategory == "Transfer"; }
    const double now = 1782000000; // June 2026
};

} // namespace

TEST_F(ChartsTest, SpendingByCategoryIsEachCategorysSpendingSinceTheStartLargestFirst) {
    const double start = now - 100 * 86400;
    // The first pass is limited to account 1, the second has no account and so takes them all.
    for (const std::optional<std::string>& account : {std::optional<std::string>("1"), std::optional<std::string>()}) {
        std::map<std::string, int64_t> expected;
        for (const Row& r : everyRow())
            if (r.income == "0" && r.date > start && !isTransfer(r) && (!account || r.account == *account))
                expected[r.category] += r.cents;
        const auto shares = reports::spendingByCategory(db(), account, start);
        // Equal sizes rule out a missing or additional category, which the comparison of amounts
        // alone could overlook.
        ASSERT_EQ(shares.size(), expected.size());
        for (size_t i = 0; i < shares.size(); ++i) {
            // A category the rows do not contain would be looked up as 0 here and differ from its
            // share.
            EXPECT_EQ(shares[i].spentCents, expected[shares[i].category]) << shares[i].category;
            // Neighbours may be equal, so categories with the same spending can come in either
            // order.
            if (i) {
                EXPECT_GE(shares[i - 1].spentCents, shares[i].spentCents);
            }
        }
    }
}

TEST_F(ChartsTest, SpendAndEarnByMonthSumsEachLocalMonthOfTheLastTwelve) {
    // The twelve months include the current one: June 2026 is the last and July 2025 the first.
    const auto months = reports::spendAndEarnByMonth(db(), "1", now);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.back().month.key, "2026-06");
    EXPECT_EQ(months.front().month.key, "2025-07");
    for (const auto& month : months) {
        int64_t spent = 0, earned = 0;
        // A month includes its start and excludes its end. An entry exactly on a boundary thus
        // counts once, in the later month.
        for (const Row& r : everyRow())
            if (r.account == "1" && !isTransfer(r) && r.date >= month.month.start && r.date < month.month.end)
                (r.income == "1" ? earned : spent) += r.cents;
        EXPECT_EQ(month.spentCents, spent) << month.month.key;
        EXPECT_EQ(month.earnedCents, earned) << month.month.key;
        // This keeps the comparison meaningful: a month without entries would pass with 0 on both
        // sides.
        EXPECT_GT(spent + earned, 0) << month.month.key;
    }
}

TEST_F(ChartsTest, EachAccountsBalanceAtTheEndOfEachMonthCountsEveryEntryUpToThen) {
    const auto lines = reports::balancesByMonth(db(), now);
    const auto months = reports::lastTwelveMonths(now);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        for (size_t i = 0; i < months.size(); ++i) {
            // A balance has no lower date limit. Entries older than the first charted month still
            // belong to it, so the sum starts from the oldest row for every month.
            int64_t balance = 0;
            for (const Row& r : everyRow())
                if (std::to_string(line.accountID) == r.account && r.date < months[i].end)
                    balance += r.income == "1" ? r.cents : -r.cents;
            // The balances of a line have no month of their own; position i belongs to month i of
            // lastTwelveMonths().
            EXPECT_EQ(line.balanceCents[i], balance) << line.accountID << " " << months[i].key;
        }
}

TEST_F(ChartsTest, MonthsFollowTheLocalCalendar) {
    const auto months = reports::lastTwelveMonths(1767225600); // 2026-01-01 00:00 UTC
    EXPECT_EQ(months.back().key, "2026-01");
    // Each month has to end exactly where the next one starts, otherwise entries would be lost or
    // counted twice.
    for (size_t i = 1; i < months.size(); ++i) EXPECT_EQ(months[i - 1].end, months[i].start);
    // The start is turned back into local calendar time. It must be midnight on the first day
    // there, which a fixed number of seconds per month could not provide.
    std::time_t start = static_cast<std::time_t>(months.back().start);
    std::tm local{};
    localtime_r(&start, &local);
    EXPECT_EQ(local.tm_mday, 1);
    EXPECT_EQ(local.tm_hour, 0);
}
