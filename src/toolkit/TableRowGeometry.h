#pragma once

#include <compare>
#include <optional>
#include <vector>

namespace brindlet::toolkit {

struct IndexPath {
    int section = 0;
    int row = 0;
    auto operator<=>(const IndexPath&) const = default;
};

// Where the sections of a table, their headers, rows and footers lie, from their heights alone
// (no widgets): y grows downwards from the top of the table's content. Rows are found by a
// binary search over their tops, so a scroll step costs the rows in view, never every row.
class TableRowGeometry {
public:
    struct Span {
        int top = 0;
        int height = 0;
        int bottom() const { return top + height; } // one past the last pixel
    };
    struct SectionHeights {
        int header = 0;
        std::vector<int> rows;
        int footer = 0;
    };

    // Lays the sections out one below the other, after a margin at the top and before one at
    // the bottom.
    void layOut(const std::vector<SectionHeights>& sections, int topMargin = 0, int bottomMargin = 0);

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRows(int section) const;
    int contentHeight() const { return contentHeight_; }
    bool contains(IndexPath path) const;

    std::optional<Span> row(IndexPath path) const;
    Span header(int section) const;
    Span footer(int section) const;

    // The row under a point of the content, if any (a header, footer or margin is none).
    std::optional<IndexPath> rowAt(int y) const;
    // The rows that show, at least in part, between two heights of the content, top to bottom.
    std::vector<IndexPath> rowsBetween(int top, int bottom) const;
    // The row after (direction 1) or before (-1) a row, across sections; none at either end.
    std::optional<IndexPath> neighbour(IndexPath path, int direction) const;
    // The first and last rows of the whole table.
    std::optional<IndexPath> firstRow() const;
    std::optional<IndexPath> lastRow() const;

private:
    struct Section {
        Span header;
        Span footer;
        int firstRow = 0; // index into the flat row lists
        int rowCount = 0;
    };
    IndexPath pathOf(int flatIndex) const;
    int flatIndexOf(IndexPath path) const { return sections_[path.section].firstRow + path.row; }

    std::vector<Section> sections_;
    std::vector<int> rowTops_; // every row of every section, in order: ascending
    std::vector<int> rowHeights_;
    std::vector<int> sectionOfRow_;
    int contentHeight_ = 0;
};

} // namespace brindlet::toolkit
