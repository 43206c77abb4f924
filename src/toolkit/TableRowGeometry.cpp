/*
 * Turns section heights into positions and answers which row lies where. layOut fills three
 * parallel lists with one entry per row of the whole table, and each section remembers where its
 * rows start in them. Lookups work on that flat index, and pathOf and flatIndexOf convert between
 * it and a section and row.
 */
#include "TableRowGeometry.h"

#include <algorithm>

namespace brindlet::toolkit {

// With a top margin of 10, a header of 36, two rows of 44 and a footer of 30, the rows start at 46
// and 90, the footer at 134 and the next section at 164.
void TableRowGeometry::layOut(const std::vector<SectionHeights>& sections, int topMargin, int bottomMargin) {
    sections_.clear();
    rowTops_.clear();
    rowHeights_.clear();
    sectionOfRow_.clear();
    int y = topMargin;
    for (const SectionHeights& heights : sections) {
        Section section;
        section.header = {y, heights.header};
        y += heights.header;
        section.firstRow = static_cast<int>(rowTops_.size());
        section.rowCount = static_cast<int>(heights.rows.size());
        for (int h : heights.rows) {
            rowTops_.push_back(y);
            // A negative height counts as 0, so that rows never make the tops run backwards; the
            // binary searches need them ascending.
            rowHeights_.push_back(std::max(0, h));
            sectionOfRow_.push_back(static_cast<int>(sections_.size()));
            y += std::max(0, h);
        }
        section.footer = {y, heights.footer};
        y += heights.footer;
        sections_.push_back(section);
    }
    contentHeight_ = y + bottomMargin;
}

int TableRowGeometry::numberOfRows(int section) const {
    return section >= 0 && section < numberOfSections() ? sections_[section].rowCount : 0;
}

bool TableRowGeometry::contains(IndexPath path) const { return path.row >= 0 && path.row < numberOfRows(path.section); }

std::optional<TableRowGeometry::Span> TableRowGeometry::row(IndexPath path) const {
    if (!contains(path)) return std::nullopt;
    const int index = flatIndexOf(path);
    return Span{rowTops_[index], rowHeights_[index]};
}

TableRowGeometry::Span TableRowGeometry::header(int section) const {
    return section >= 0 && section < numberOfSections() ? sections_[section].header : Span{};
}

TableRowGeometry::Span TableRowGeometry::footer(int section) const {
    return section >= 0 && section < numberOfSections() ? sections_[section].footer : Span{};
}

// The index is not checked, so callers must pass one that lies within the row lists.
IndexPath TableRowGeometry::pathOf(int flatIndex) const {
    const int section = sectionOfRow_[flatIndex];
    return {section, flatIndex - sections_[section].firstRow};
}

std::optional<IndexPath> TableRowGeometry::rowAt(int y) const {
    // The last row whose top is at or above y; y is in it unless it lies in a gap below it.
    const auto after = std::upper_bound(rowTops_.begin(), rowTops_.end(), y);
    // For rows of 44 at 46 and 90, y = 89 finds the first row, while y = 134 is past the end of
    // the second and finds none.
    if (after == rowTops_.begin()) return std::nullopt;
    const int index = static_cast<int>(after - rowTops_.begin()) - 1;
    if (y >= rowTops_[index] + rowHeights_[index]) return std::nullopt;
    return pathOf(index);
}

std::vector<IndexPath> TableRowGeometry::rowsBetween(int top, int bottom) const {
    std::vector<IndexPath> rows;
    if (bottom <= top) return rows;
    // Start at the last row beginning at or above `top` (it may reach into the range).
    auto first = std::upper_bound(rowTops_.begin(), rowTops_.end(), top);
    // If `top` lies above all rows, the scan starts at the first one. Rows of height 0 are left
    // out below, since nothing of them shows.
    int index = first == rowTops_.begin() ? 0 : static_cast<int>(first - rowTops_.begin()) - 1;
    for (; index < static_cast<int>(rowTops_.size()) && rowTops_[index] < bottom; ++index)
        if (rowHeights_[index] > 0 && rowTops_[index] + rowHeights_[index] > top) rows.push_back(pathOf(index));
    return rows;
}

std::optional<IndexPath> TableRowGeometry::neighbour(IndexPath path, int direction) const {
    if (!contains(path)) return std::nullopt;
    // Stepping the flat index crosses section borders by itself. A direction of 0 counts as
    // forwards.
    const int index = flatIndexOf(path) + (direction < 0 ? -1 : 1);
    if (index < 0 || index >= static_cast<int>(rowTops_.size())) return std::nullopt;
    return pathOf(index);
}

std::optional<IndexPath> TableRowGeometry::firstRow() const {
    if (rowTops_.empty()) return std::nullopt;
    return pathOf(0);
}

std::optional<IndexPath> TableRowGeometry::lastRow() const {
    if (rowTops_.empty()) return std::nullopt;
    return pathOf(static_cast<int>(rowTops_.size()) - 1);
}

} // namespace brindlet::toolkit
