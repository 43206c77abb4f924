#include "AccessibleView.h"

#include "Label.h"
#include "Resources.h"
#include "TableView.h"

namespace brindlet::toolkit {
namespace {

const QString& deleteAction() {
    static const QString name = QStringLiteral("Delete");
    return name;
}

// A table is a list of its rows in view, with its section headers and footers among them where
// they stand.
class AccessibleTable final : public AccessibleView {
public:
    explicit AccessibleTable(TableView* table) : AccessibleView(table, QAccessible::List) {}
    TableView* table() const { return static_cast<TableView*>(widget()); }

    QList<QWidget*> shownChildren() const override {
        QList<QWidget*> shown = readingOrder(table());
        shown.removeIf([](const QWidget* part) { return part->isHidden(); }); // rows waiting for reuse
        return shown;
    }
    QAccessibleInterface* focusChild() const override {
        const auto row = table()->focusedRow();
        TableViewCell* cell = row && table()->hasFocus() ? table()->cellForRowAtIndexPath(*row) : nullptr;
        return cell ? QAccessible::queryAccessibleInterface(cell) : AccessibleView::focusChild();
    }
};

// A row is a list item named by its labels in reading order (a row says it otherwise where it
// knows better), described by its section's header; a tap presses it and, where the row offers
// it, Delete deletes it. Its labels are its name; its other views (a bar, a button) its children.
class AccessibleRow final : public AccessibleView {
public:
    explicit AccessibleRow(TableViewCell* cell) : AccessibleView(cell, QAccessible::ListItem) {}
    TableViewCell* cell() const { return static_cast<TableViewCell*>(widget()); }

    TableView* table() const {
        for (QWidget* part = cell()->parentWidget(); part; part = part->parentWidget())
            if (auto* table = dynamic_cast<TableView*>(part)) return table;
        return nullptr;
    }
    std::optional<IndexPath> path() const {
        TableView* list = table();
        return list ? list->indexPathForCell(cell()) : std::nullopt;
    }
    QString header() const {
        const auto row = path();
        return row ? table()->headerTitle(row->section) : QString();
    }

    QString text(QAccessible::Text kind) const override {
        const QString label = givenName().isEmpty() ? cell()->accessibilityLabel() : givenName();
        // A row with nothing in it (an empty field) still says what it is.
        if (kind == QAccessible::Name) return label.isEmpty() ? header() : label;
        if (kind == QAccessible::Description) return label.isEmpty() ? QString() : header();
        return AccessibleView::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = AccessibleView::state();
        const auto row = path();
        state.selectable = true;
        state.selected = cell()->isSelected();
        state.focusable = true;
        state.focused = row && table()->hasFocus() && table()->focusedRow() == row;
        if (cell()->shownAccessoryType() == AccessoryType::Checkmark) state.checkable = state.checked = true;
        return state;
    }
    QList<QWidget*> shownChildren() const override {
        QList<QWidget*> controls = AccessibleView::shownChildren();
        controls.removeIf([](const QWidget* part) { return qobject_cast<const Label*>(part) != nullptr; });
        return controls;
    }

    QStringList actionNames() const override {
        const auto row = path();
        if (!row) return {};
        QStringList names{pressAction()};
        if (table()->offersDeletion(*row)) names << deleteAction();
        return names;
    }
    QString localizedActionName(const QString& action) const override {
        return action == deleteAction() ? localizedString("Delete") : AccessibleView::localizedActionName(action);
    }
    void doAction(const QString& action) override {
        const auto row = path();
        if (!row || !actionNames().contains(action)) return;
        if (action == pressAction()) table()->tapRow(*row);
        if (action == deleteAction()) table()->commitDeletion(*row);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

} // namespace

QAccessibleInterface* accessibleList(QWidget* view) {
    if (auto* table = dynamic_cast<TableView*>(view)) return new AccessibleTable(table);
    if (auto* cell = dynamic_cast<TableViewCell*>(view)) return new AccessibleRow(cell);
    return nullptr;
}

} // namespace brindlet::toolkit
