// A category editor's Save moves the category's subcategories to its new name and writes the
// category as one unit: a failure of either write, or of the commit, leaves both as they were.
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

    // The category row and the parents of its subcategories, as the file holds them.
    std::string stored() {
        return ledger.scalar("SELECT category || ' ' || budget || ' ' || SubsON FROM tblCategories WHERE ID=" +
                             std::to_string(key)) +
               " | " +
               ledger.scalar("SELECT group_concat(category || '/' || subcategory, ' ') FROM "
                             "(SELECT * FROM tblSubCategories ORDER BY subcategory)");
    }

    RecordingWindow window;
    int64_t key = 0;
    std::shared_ptr<SpendCategory> food;
};

TEST_F(CategorySaveTest, ARenameCarriesTheSubcategoriesAlong) {
    food->setCategory("Meals");
    food->setBudgetAmount("120.00");
    ASSERT_TRUE(app().saveCategoryWithSubCategories(*food, "Food"));
    EXPECT_EQ(stored(), "Meals 120.00 1 | Meals/Dinner Meals/Lunch");
    EXPECT_FALSE(food->isDirty());
    EXPECT_TRUE(window.alerts.empty());
}

TEST_F(CategorySaveTest, WhenAnyStepFailsNothingLandsAndTheRecordShowsTheFile) {
    const std::string before = stored();
    struct Case {
        const char* failingSql; // a text the failing statement contains
        const char* alertTitle;
    };
    for (const Case& c :
         {Case{"UPDATE tblCategories", "Could Not Save Category"},
          Case{"UPDATE tblSubcategories", "Could Not Move Subcategories"}, Case{"COMMIT", "Could Not Save Category"}}) {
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
