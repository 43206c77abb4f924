/*
 * Checks the arithmetic that places a table's rows: where the headers, rows and footers of stacked
 * sections begin and end, and the way back from a height to a row. Four of the tests share the
 * layout from sample(), so changing a number there shifts their expected values; the last one lays
 * out its own long list. Spans are half-open: a row owns its top and not its bottom.
 */
#include "toolkit/TableRowGeometry.h"

#include <gtest/gtest.h>

using namespace brindlet::toolkit;

namespace {

// Three sections below a top margin of 10: a header of 20 over rows 44, 66, 44 and a footer of
// 30; an empty section with a header of 10; two rows of 46 and no header.
TableRowGeometry sample() {
    TableRowGeometry geometry;
    // Each section is given as header height, row heights and footer height. The final 5 is space
    // below the last section and shows up only in contentHeight().
    geometry.layOut({{20, {44, 66, 44}, 30}, {10, {}, 0}, {0, {46, 46}, 0}}, 10, 5);
    return geometry;
}

} // namespace

TEST(TableRowGeometry, LaysSectionsOutOneBelowTheOther) {
    const TableRowGeometry geometry = sample();
    EXPECT_EQ(geometry.numberOfSections(), 3);
    EXPECT_EQ(geometry.numberOfRows(0), 3);
    EXPECT_EQ(geometry.numberOfRows(1), 0);
    EXPECT_EQ(geometry.header(0).top, 10);
    EXPECT_EQ(geometry.row({0, 0})->top, 30);
    EXPECT_EQ(geometry.row({0, 2})->top, 30 + 44 + 66);
    EXPECT_EQ(geometry.footer(0).top, 30 + 154);
    EXPECT_EQ(geometry.footer(0).height, 30);
    EXPECT_EQ(geometry.header(1).top, 214);
    EXPECT_EQ(geometry.row({2, 0})->top, 224);
    EXPECT_EQ(geometry.row({2, 1})->bottom(), 224 + 92);
    // Two rows of 46 from 224 end at 316, and the bottom margin makes the height 321.
    EXPECT_EQ(geometry.contentHeight(), 224 + 92 + 5);
    EXPECT_FALSE(geometry.row({1, 0}).has_value());
    EXPECT_FALSE(geometry.row({3, 0}).has_value());
    EXPECT_FALSE(geometry.row({0, -1}).has_value());
}

TEST(TableRowGeometry, FindsTheRowUnderAPointAndNoneInHeadersFootersOrMargins) {
    const TableRowGeometry geometry = sample();
    struct Case {
        int y;
        std::optional<IndexPath> row;
    };
    // The heights come in pairs at the edges: 73 is the last point of row {0, 0} and 74 the first
    // of {0, 1}, while 184 already belongs to the footer.
    const Case cases[] = {
        {0, std::nullopt},     {29, std::nullopt},     {30, IndexPath{0, 0}},  {73, IndexPath{0, 0}},
        {74, IndexPath{0, 1}}, {139, IndexPath{0, 1}}, {183, IndexPath{0, 2}}, {184, std::nullopt},
        {220, std::nullopt},   {224, IndexPath{2, 0}}, {315, IndexPath{2, 1}}, {316, std::nullopt},
        {10000, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(geometry.rowAt(c.y), c.row) << c.y;
}

TEST(TableRowGeometry, ListsTheRowsBetweenTwoHeightsInOrder) {
    const TableRowGeometry geometry = sample();
    // The lower limit is excluded: the first row starts at 30, so 0 to 30 misses it and 0 to 31
    // takes it in.
    EXPECT_EQ(geometry.rowsBetween(0, 30), std::vector<IndexPath>{});
    EXPECT_EQ(geometry.rowsBetween(0, 31), (std::vector<IndexPath>{{0, 0}}));
    EXPECT_EQ(geometry.rowsBetween(73, 75), (std::vector<IndexPath>{{0, 0}, {0, 1}}));
    EXPECT_EQ(geometry.rowsBetween(150, 250), (std::vector<IndexPath>{{0, 2}, {2, 0}}));
    EXPECT_EQ(geometry.rowsBetween(0, 1000).size(), 5u);
    EXPECT_EQ(geometry.rowsBetween(500, 600), std::vector<IndexPath>{});
    EXPECT_EQ(geometry.rowsBetween(100, 100), std::vector<IndexPath>{});
}

TEST(TableRowGeometry, StepsFromRowToRowAcrossEmptySections) {
    const TableRowGeometry geometry = sample();
    EXPECT_EQ(geometry.neighbour({0, 2}, 1), (IndexPath{2, 0}));
    EXPECT_EQ(geometry.neighbour({2, 0}, -1), (IndexPath{0, 2}));
    EXPECT_EQ(geometry.neighbour({2, 1}, 1), std::nullopt);
    EXPECT_EQ(geometry.neighbour({0, 0}, -1), std::nullopt);
    EXPECT_EQ(geometry.firstRow(), (IndexPath{0, 0}));
    EXPECT_EQ(geometry.lastRow(), (IndexPath{2, 1}));
    EXPECT_EQ(TableRowGeometry().firstRow(), std::nullopt);
}

TEST(TableRowGeometry, FindsEveryRowOfALongListByItsPosition) {
    // Rows of varying heights: each found again from any point inside it.
    TableRowGeometry geometry;
    std::vector<int> heights;
    // Heights cycle through 20, 25 and so on up to 50, so a position cannot be found by dividing
    // by one row height.
    for (int i = 0; i < 10000; ++i) heights.push_back(20 + i % 7 * 5);
    geometry.layOut({{0, heights, 0}});
    for (int row = 0; row < 10000; row += 997) {
        const auto span = geometry.row({0, row});
        ASSERT_TRUE(span.has_value());
        EXPECT_EQ(geometry.rowAt(span->top), (IndexPath{0, row}));
        EXPECT_EQ(geometry.rowAt(span->bottom() - 1), (IndexPath{0, row}));
    }
}
