/*
 * Presents a picker's wheel to screen readers as a list whose items are the wheel's rows, though a
 * row has no widget of its own. The list interface builds a row the first time its index is asked
 * for, registers it with QAccessible, and from then on finds it again by id. A row holds just a
 * guarded pointer and an index, so title, place and selection are read from the wheel at each
 * query. Pressing a row goes back to the wheel as a tap.
 */
#include "AccessibleView.h"

#include "Pickers.h"

#include <QPointer>

#include <map>

namespace brindlet::toolkit {
namespace {

// One row of a picker's column: chosen when it is under the band, pressed to choose it.
class AccessibleWheelRow final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleWheelRow(PickerWheel* wheel, int row) : wheel_(wheel), row_(row) {}

    // Both parts matter: the QPointer turns null when the wheel dies, and the count may shrink
    // below an index a reader still holds.
    bool isValid() const override { return wheel_ && row_ < wheel_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return isValid() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(wheel_.data()); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && isValid() ? wheel_->title(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? screenRect(wheel_, wheel_->rectForRow(row_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        // A hidden or covered column passes that on to its rows; a row scrolled outside the
        // wheel's rectangle is offscreen even while the column shows.
        const QAccessible::State column = parent()->state();
        state.invisible = column.invisible;
        state.offscreen = column.offscreen || !QRectF(wheel_->rect()).intersects(wheel_->rectForRow(row_));
        state.selectable = state.focusable = true;
        state.selected = wheel_->selectedRow() == row_;
        // Keyboard focus stays on the wheel, so the selected row reports it on the wheel's behalf,
        // in agreement with focusChild.
        state.focused = state.selected && wheel_->hasFocus();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && isValid()) wheel_->tapRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int row() const { return row_; }
    const PickerWheel* wheel() const { return wheel_; }

private:
    QPointer<PickerWheel> wheel_;
    int row_;
};

// A picker's column is a list of its rows; the one under the band is chosen (selected). The rows
// are made when a reader first asks for them, and go with the column.
class AccessibleWheel final : public AccessibleView {
public:
    explicit AccessibleWheel(PickerWheel* wheel) : AccessibleView(wheel, QAccessible::List) {}
    // The rows belong to this interface through their ids; deleting by id also clears them from
    // QAccessible's cache.
    ~AccessibleWheel() override {
        for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
    }
    PickerWheel* wheel() const { return static_cast<PickerWheel*>(widget()); }

    int childCount() const override { return wheel()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= wheel()->count()) return nullptr;
        // Handing back the registered interface keeps one id per row. An entry whose index falls
        // past the count stays in the map and serves again if the count grows back.
        if (const auto made = rows_.find(index); made != rows_.end())
            return QAccessible::accessibleInterface(made->second);
        auto* row = new AccessibleWheelRow(wheel(), index);
        rows_[index] = QAccessible::registerAccessibleInterface(row);
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* row = dynamic_cast<const AccessibleWheelRow*>(child);
        return row && row->wheel() == wheel() ? row->row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Readers ask in screen coordinates, while rectForRow works in the wheel's own.
        const QPoint at = wheel()->mapFromGlobal(QPointF(x, y)).toPoint();
        for (int row = 0; row < wheel()->count(); ++row)
            if (wheel()->rectForRow(row).contains(at)) return child(row);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // A selected row outside the range, such as -1, gives null through child's bounds check.
        return wheel()->hasFocus() ? child(wheel()->selectedRow()) : nullptr;
    }

private:
    // Row index to registered id; mutable because child fills it on demand and is const.
    mutable std::map<int, QAccessible::Id> rows_;
};

} // namespace

QAccessibleInterface* accessiblePicker(QWidget* view) {
    if (auto* wheel = dynamic_cast<PickerWheel*>(view)) return new AccessibleWheel(wheel);
    return nullptr;
}

} // namespace brindlet::toolkit
