// A category editor's Save moves the category's subcategories and entries to its new name and
// writes the category as one unit: a failure of any write, or of the commit, leaves all as they were.
#include "support/SqlFaults.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

namespace {

class CategorySaveTest : public LedgerTest {
protected:
    CategorySaveTest() {
        app().setWindowHost(&window);
        key = ledger.addCategory("Food", "0", "100.00");
        ledger.addSubCategory("Food", "Lunch", "0");
        ledger.addSubCategory("Food", "Dinner", "0");
        app().loadSpendCategories();
        food = app().spendcategories().at(0);
    }
    ~CategorySaveTest() override { app().setWindowHost(nullptr); }

    // The category row, the parents of its subcategories and the names its entries are filed
    // under, as the file holds them.
    std::string stored() {
        return ledger.scalar("SELECT category || ' ' || budget || ' ' || SubsON FROM tblCategories WHERE ID=" +
                             std::to_string(key)) +
               " | " +
               ledger.scalar("SELECT group_concat(category || '/' || subcategory, ' ') FROM "
                             "(SELECT * FROM tblSubCategories ORDER BY subcategory)") +
               " | " + ledger.scalar("SELECT COALESCE(group_concat(category, ' '), '') FROM tblTransactions");
    }

    RecordingWindow window;
    int64_t key = 0;
    std::shared_ptr<SpendCategory> food;
};

TEST_F(CategorySaveTest, ARenameCarriesTheSubcategoriesAlong) {
    food->setCategory("Meals");
    food->setBudgetAmount("120.00");
    ASSERT_TRUE(app().saveCategoryWithSubCategories(*food, "Food"));
    EXPECT_EQ(stored(), "Meals 120.00 1 | Meals/Dinner Meals/Lunch | ");
    EXPECT_FALSE(food->isDirty());
    EXPECT_TRUE(window.alerts.empty());
}

// Entries are filed by name, so a rename takes those of the category's side along: every
// account's where categories are shared, only the current account's where each has its own.
TEST_F(CategorySaveTest, ARenameCarriesTheEntriesOfItsSideAndScope) {
    const int64_t savings = ledger.addAccount("Savings");
    struct Case {
        const char* scope;
        const char* entries; // category/subcategory side account, in key order, after the rename
        const char* spent;   // Meals' figure as its row shows it
    };
    const Case cases[] = {
        {"1", "Meals/Lunch 0 1 | Meals/ 0 1 | Food/ 1 1 | Food/Lunch 0 2 | Fuel/ 0 1", "12.5"},
        {"2", "Meals/Lunch 0 1 | Meals/ 0 1 | Food/ 1 1 | Meals/Lunch 0 2 | Fuel/ 0 1", "19.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("scope ") + c.scope);
        ledger.exec("DELETE FROM tblTransactions; UPDATE tblCategories SET category='Food'");
        ledger.addRow("Food", "Lunch", "10.00", "0", day(2));
        ledger.addRow("Food", "", "2,50", "0", day(3));
        ledger.addRow("Food", "", "99.00", "1", day(3)); // an earning of the same name stays
        ledger.addRow("Food", "Lunch", "7.00", "0", day(4), std::to_string(savings));
        ledger.addRow("Fuel", "", "1.00", "0", day(4)); // another name stays
        app().setCatScopeMode(c.scope);
        app().loadSpendCategories();
        food = app().spendcategories().at(0);
        food->setCategory("Meals");
        ASSERT_TRUE(app().saveCategoryWithSubCategories(*food, "Food"));
        EXPECT_EQ(ledger.scalar("SELECT group_concat(category || '/' || subcategory || ' ' || income || ' ' || "
                                "AccountID, ' | ') FROM (SELECT * FROM tblTransactions ORDER BY ID)"),
                  c.entries);
        app().loadSpendCategories();
        EXPECT_EQ(app().spendcategories().at(0)->category(), "Meals");
        EXPECT_EQ(app().spendcategories().at(0)->spentAmount(), c.spent);
        EXPECT_TRUE(window.alerts.empty());
    }
}

// A subcategory takes the entries filed under its category and its old name, in the same way.
TEST_F(CategorySaveTest, ASubcategoryRenameCarriesItsEntries) {
    ledger.addRow("Food", "Lunch", "10.00", "0", day(2));
    ledger.addRow("Food", "Lunch", "5.00", "1", day(2));  // the other side
    ledger.addRow("Fuel", "Lunch", "1.00", "0", day(2));  // another category
    ledger.addRow("Food", "Dinner", "4.00", "0", day(2)); // another subcategory
    app().loadSpendSubCategories(*food);
    std::shared_ptr<SpendSubCategory> lunch;
    for (const auto& each : app().spendsubcategories())
        if (each->subcategory() == "Lunch") lunch = each;
    ASSERT_NE(lunch, nullptr);
    ASSERT_TRUE(app().renameSubCategory(*lunch, "Brunch"));
    EXPECT_EQ(ledger.scalar("SELECT group_concat(category || '/' || subcategory || ' ' || income, ' | ') FROM "
                            "(SELECT * FROM tblTransactions ORDER BY ID)"),
              "Food/Brunch 0 | Food/Lunch 1 | Fuel/Lunch 0 | Food/Dinner 0");
    app().loadSpendSubCategories(*food);
    std::string brunchSpent = "no Brunch";
    for (const auto& each : app().spendsubcategories())
        if (each->subcategory() == "Brunch") brunchSpent = each->spentAmount();
    EXPECT_EQ(brunchSpent, "10.0");
    EXPECT_FALSE(lunch->isDirty());
}

TEST_F(CategorySaveTest, WhenAnyStepFailsNothingLandsAndTheRecordShowsTheFile) {
    ledger.addRow("Food", "Lunch", "10.00", "0", day(2));
    const std::string before = stored();
    struct Case {
        const char* failingSql; // a text the failing statement contains
        const char* alertTitle;
    };
    for (const Case& c :
         {Case{"UPDATE tblCategories", "Could Not Save Category"},
          Case{"UPDATE tblSubcategories", "Could Not Move Subcategories"},
          Case{"UPDATE tblTransactions", "Could Not Move Entries"}, Case{"COMMIT", "Could Not Save Category"}}) {
        SCOPED_TRACE(c.failingSql);
        window.alerts.clear();
        food->hydrate();
        food->setCategory("Meals");
        food->setSubsON("0");
        {
            ScopedSqlFault fault(c.failingSql, SQLITE_FULL);
            EXPECT_FALSE(app().saveCategoryWithSubCategories(*food, "Food"));
        }
        // Told once, by the write that failed.
        ASSERT_EQ(window.alerts.size(), 1u);
        EXPECT_EQ(window.alerts[0].title, c.alertTitle);
        EXPECT_EQ(window.alerts[0].message, "database or disk is full");
        EXPECT_EQ(stored(), before);
        // Nothing of the change stays in memory for the write-back at the end to save.
        EXPECT_FALSE(food->isDirty());
        EXPECT_EQ(food->category(), "Food");
        EXPECT_EQ(food->subsON(), "1");
        ledger.restart();
        EXPECT_EQ(stored(), before);
        app().setWindowHost(&window);
        app().loadSpendCategories();
        food = app().spendcategories().at(0);
    }
}

} // namespace
