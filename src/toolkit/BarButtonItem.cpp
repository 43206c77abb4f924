/*
 * Holds the state behind one bar item and announces edits to it. The setters compare first and
 * emit changed() only when a value differs, so whoever listens is not refreshed for nothing. Taps
 * come back through trigger(), which runs the stored action.
 */
#include "BarButtonItem.h"

#include "Resources.h"

namespace brindlet::toolkit {
namespace {

QString systemTitle(BarButtonItem::SystemItem item) {
    switch (item) {
    case BarButtonItem::SystemItem::Add: return QStringLiteral("+");
    case BarButtonItem::SystemItem::Save: return localizedString("Save");
    case BarButtonItem::SystemItem::Cancel: return localizedString("Cancel");
    case BarButtonItem::SystemItem::Done: return localizedString("Done");
    case BarButtonItem::SystemItem::Edit: return localizedString("Edit");
    case BarButtonItem::SystemItem::Action: return localizedString("Action");
    case BarButtonItem::SystemItem::FlexibleSpace: break;
    }
    return {};
}

} // namespace

BarButtonItem::BarButtonItem(SystemItem item, std::function<void()> action, QObject* parent)
    : QObject(parent), system_(true), item_(item),
      style_(item == SystemItem::Done || item == SystemItem::Save ? Style::Done : Style::Bordered),
      title_(systemTitle(item)), accessibilityLabel_(item == SystemItem::Add ? localizedString("Add") : QString()),
      action_(std::move(action)) {}

BarButtonItem::BarButtonItem(const QString& title, Style style, std::function<void()> action, QObject* parent)
    : QObject(parent), style_(style), title_(title), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent) : QObject(parent), customView_(customView) {}

// A custom view is deleted here only while it has no parent; once a bar has taken it in with
// setParent(), the parent deletes it. The QPointer reads null if the view went first.
BarButtonItem::~BarButtonItem() {
    if (customView_ && !customView_->parent()) delete customView_;
}

void BarButtonItem::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    emit changed();
}

void BarButtonItem::setAccessibilityLabel(const QString& label) {
    if (label == accessibilityLabel_) return;
    accessibilityLabel_ = label;
    emit changed();
}

void BarButtonItem::setStyle(Style style) {
    if (style == style_) return;
    style_ = style;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The view takes the taps itself, so disabling the item alone would leave it usable.
    if (customView_) customView_->setEnabled(enabled);
    emit changed();
}

// A disabled item ignores this even when called from code, and an item without an action does
// nothing.
void BarButtonItem::trigger() {
    if (enabled_ && action_) action_();
}

} // namespace brindlet::toolkit
