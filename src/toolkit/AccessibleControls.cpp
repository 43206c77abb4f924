/*
 * Gives a screen reader the toolkit's controls, each through a wrapper that answers queries about
 * one live view. accessibleControl tests the view's runtime type and makes the matching wrapper,
 * or answers null so that the factory can go on to lists and pickers. The wrappers declare no
 * fields of their own: names, states, text and values are read from the widget at each query, so
 * nothing has to be kept in step when the control changes. What a wrapper does not answer itself
 * goes to AccessibleView. Text, editing and values are separate Qt interfaces, which a reader
 * reaches through interface_cast.
 */
#include "AccessibleView.h"

#include "ActivityIndicator.h"
#include "BarItemButton.h"
#include "Button.h"
#include "Label.h"
#include "ProgressView.h"
#include "Question.h"
#include "Resources.h"
#include "Switch.h"
#include "TextField.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

namespace brindlet::toolkit {
namespace {

// What a reader needs of a text that has no cursor and no selection.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    // Both ends are written although there is no selection, so a caller that ignores
    // selectionCount() does not read unset integers.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive, while mid() takes a length: text(2, 5) of "Income" becomes mid(2, 3)
    // and gives "com".
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is reported as one run without attributes, so a reader stepping from run to
    // run is done after the first.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    // The single source for characterCount(), text() and attributes(), so the lengths and the
    // slices they report agree.
    virtual QString shown() const = 0;
};

// A label reads as its text (the whole of it, also where the label cuts it short); a label that
// only decorates has none.
class AccessibleLabel final : public AccessibleView, public ReadOnlyText {
public:
    explicit AccessibleLabel(Label* label) : AccessibleView(label, QAccessible::StaticText) {}

    // The name is the same string the text interface serves, so a reader that asks either way
    // hears the same words.
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return AccessibleView::text(kind);
        return shown();
    }
    using ReadOnlyText::text;
    QList<QWidget*> shownChildren() const override { return {}; }
    // Whatever the offset, the answer is the rectangle of the whole label; single characters are
    // not measured.
    QRect characterRect(int) const override { return rect(); }
    // The result travels as a void pointer, so it must first be cast to the exact base asked for:
    // with two base classes, the text part does not lie at the same address as the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return AccessibleView::interface_cast(type);
    }

private:
    QString shown() const override {
        const auto* label = static_cast<const Label*>(widget());
        // Tested before the given name, so a decorative label stays silent even when it has been
        // given one.
        if (label->isDecorative()) return {};
        return givenName().isEmpty() ? label->text() : givenName();
    }
};

// The question a button answers, if it is one of an alert's or a sheet's.
const Question* questionOf(const QWidget* button) {
    // Climbs from the parent and stops at the nearest question. A button outside any question runs
    // off the top and gives null, which state() checks for.
    for (const QWidget* part = button->parentWidget(); part; part = part->parentWidget())
        if (auto* question = dynamic_cast<const Question*>(part)) return question;
    return nullptr;
}

// Buttons, bar items and switches: named by their title unless given a name; the round detail
// button of a row names the row. A switch toggles and says whether it is on.
class AccessibleButton final : public AccessibleView {
public:
    // Takes Qt's common button class so that Button, BarItemButton and Switch share one wrapper.
    // The unchecked downcast in button() relies on the widget having come in through here.
    explicit AccessibleButton(QAbstractButton* button) : AccessibleView(button, QAccessible::Button) {}
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    // Qt has no toggle button role: a switch is a check box, checked while it is on.
    QAccessible::Role role() const override {
        return button()->isCheckable() ? QAccessible::CheckBox : AccessibleView::role();
    }
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return AccessibleView::text(kind);
        // The first name that is not empty wins: the given one, then the title, then the row's. A
        // detail button without either, in a row titled "Groceries", reads "Details of Groceries";
        // if the row has no title the name stays empty.
        if (!givenName().isEmpty()) return givenName();
        if (!button()->text().isEmpty()) return button()->text();
        auto* detail = dynamic_cast<const Button*>(button());
        const QString row = rowTitle(button());
        // The cast gives null for a control that is not a Button, so it has to be tested before
        // kind() is called.
        if (detail && detail->kind() == Button::Kind::DetailDisclosure && !row.isEmpty())
            return localizedString("Details of %1").arg(row);
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State state = AccessibleView::state();
        state.pressed = button()->isDown();
        if (button()->isCheckable()) {
            state.checkable = true;
            state.checked = button()->isChecked();
        }
        // Being the default is a matter of the surrounding question, not of the button: the
        // question's default index is turned into a button and compared with this one by address.
        if (const Question* question = questionOf(button()))
            state.defaultButton = question->button(question->defaultButtonIndex()) == button();
        return state;
    }
    QList<QWidget*> shownChildren() const override { return {}; }

    QStringList actionNames() const override {
        // One of the two names is offered, by whether the button is checkable, ahead of the
        // actions the base view has.
        return QStringList{button()->isCheckable() ? toggleAction() : pressAction()} + AccessibleView::actionNames();
    }
    void doAction(const QString& action) override {
        // A disabled button refuses every action, those of the base view included, as click()
        // alone would not cover those.
        if (!button()->isEnabled()) return;
        // Either name leads to click(), which emits the button's signals as a user's click would
        // and also flips a checkable one.
        if (action == pressAction() || action == toggleAction())
            button()->click();
        else
            AccessibleView::doAction(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A text field reads its placeholder as its name, unless given one, and its text as its text.
class AccessibleTextField final : public AccessibleView,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextField(TextField* field) : AccessibleView(field, QAccessible::EditableText) {}
    TextField* field() const { return static_cast<TextField*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return givenName().isEmpty() ? field()->placeholderText() : givenName();
        if (kind == QAccessible::Value) return field()->displayText();
        return AccessibleView::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = AccessibleView::state();
        // A disabled field counts as read-only too. replaceText() tests this same flag, so what is
        // reported and what is allowed cannot drift apart.
        state.editable = !field()->isReadOnly() && field()->isEnabled();
        state.readOnly = !state.editable;
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }
    QList<QWidget*> shownChildren() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return AccessibleView::interface_cast(type);
    }

    // ---- its text, as shown (dots for a secure entry)
    using AccessibleView::text;
    QString text(int start, int end) const override { return field()->displayText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(field()->displayText().size()); }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // QLineEdit has at most one selection, so index 0 is the only valid one; any other leaves
        // the empty range 0 to 0.
        if (index != 0 || !field()->hasSelectedText()) return;
        *start = field()->selectionStart();
        *end = *start + field()->selectionLength();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // With room for a single selection, adding one replaces the one that was there.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    // Qt's accessibility passes an exclusive end, QLineEdit wants a length: 3 to 7 becomes start
    // 3, length 4.
    void setSelection(int, int start, int end) override { field()->setSelection(start, end - start); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    // The left edge is the width of all text before the offset: for offset 2 of "1250" it is the
    // width of "12", and the rectangle is as wide as "5". The result is then converted from the
    // field's coordinates to the screen's.
    QRect characterRect(int offset) const override {
        const QFontMetricsF metrics(field()->font());
        const QString shown = field()->displayText();
        const QRect inside = field()->contentsRect();
        const double x = inside.left() + metrics.horizontalAdvance(shown.left(offset));
        // The offset just past the last character is a valid cursor place but has no character, so
        // it gets width 0, and at() is not called out of range.
        const double width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
        return screenRect(field(), QRectF(x, inside.top(), width, inside.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point comes in screen coordinates, while cursorPositionAt() expects the field's own.
        return field()->cursorPositionAt(field()->mapFromGlobal(QPointF(point)).toPoint());
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // ---- what a reader may change, where the user could type
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    // An insertion is a replacement of the empty range at the offset, so it passes the same check
    // as the other edits.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        // Needed because a line edit's read-only flag holds back the user's typing, not calls made
        // from code.
        if (!state().editable) return;
        // insert() overwrites the selection, so the range is selected first: replacing 1 to 3 of
        // "1250" with "9" selects "25" and leaves "190". Empty text just deletes the range. Unlike
        // setText(), insert() also respects the field's validator.
        field()->setSelection(start, end - start);
        field()->insert(text);
    }
};

// A progress bar: its row's name (the category it measures) unless given one, and its value.
class AccessibleProgress final : public AccessibleView, public QAccessibleValueInterface {
public:
    explicit AccessibleProgress(ProgressView* bar) : AccessibleView(bar, QAccessible::ProgressBar) {}
    ProgressView* bar() const { return static_cast<ProgressView*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        // Without a given name the row's title is used as it comes, so the name is empty when the
        // row has none.
        if (kind == QAccessible::Name) return givenName().isEmpty() ? rowTitle(bar()) : givenName();
        return AccessibleView::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return AccessibleView::interface_cast(type);
    }
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant&) override {} // shows, never set by hand
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }
};

// A wheel reads as an animation, named "In Progress" unless given a name, and is busy just while
// it turns.
class AccessibleActivity final : public AccessibleView {
public:
    explicit AccessibleActivity(ActivityIndicator* wheel) : AccessibleView(wheel, QAccessible::Animation) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return givenName().isEmpty() ? localizedString("In Progress") : givenName();
        return AccessibleView::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = AccessibleView::state();
        state.busy = static_cast<const ActivityIndicator*>(widget())->isAnimating();
        return state;
    }
};

// An alert is an alert named by its title, its message the description; a sheet a dialog named
// by its title. Both are modal: what lies beneath reports that it is not showing.
class AccessibleQuestion final : public AccessibleView {
public:
    explicit AccessibleQuestion(Question* question) : AccessibleView(question, QAccessible::Dialog) {}
    QAccessible::Role role() const override {
        // Decided from the widget's type at each query; the Dialog role passed to the constructor
        // is not consulted here.
        return dynamic_cast<const AlertView*>(widget()) ? QAccessible::AlertMessage : QAccessible::Dialog;
    }
    QString text(QAccessible::Text kind) const override {
        auto* alert = dynamic_cast<const AlertView*>(widget());
        auto* sheet = dynamic_cast<const ActionSheet*>(widget());
        // A question that is neither an alert nor a sheet gets an empty name. Only an alert has a
        // message, so a sheet's description is left to the base view.
        if (kind == QAccessible::Name) return alert ? alert->title() : sheet ? sheet->title() : QString();
        if (kind == QAccessible::Description && alert) return alert->message();
        return AccessibleView::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = AccessibleView::state();
        state.modal = true;
        return state;
    }
};

// The window holds the phone it draws.
class AccessibleWindow final : public AccessibleView {
public:
    explicit AccessibleWindow(Window* window) : AccessibleView(window, QAccessible::Window) {}
    // The phone hangs in the graphics scene through a proxy, not among the window's child widgets,
    // so the children are gathered from the scene. A window without a scene has none.
    QList<QWidget*> shownChildren() const override {
        QList<QWidget*> drawn;
        const auto* window = static_cast<const Window*>(widget());
        if (!window->scene()) return drawn;
        // Scene items of other kinds fail the cast, and a proxy that holds no widget is passed
        // over, so the list has no null entries.
        for (QGraphicsItem* item : window->scene()->items())
            if (auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item); proxy && proxy->widget())
                drawn << proxy->widget();
        return drawn;
    }
};

} // namespace

// The caller receives a newly made interface; handed on by the factory, it belongs to Qt's
// accessibility cache. A null view fails each cast and gives null.
QAccessibleInterface* accessibleControl(QWidget* view) {
    if (auto* label = qobject_cast<Label*>(view)) return new AccessibleLabel(label);
    if (auto* field = qobject_cast<TextField*>(view)) return new AccessibleTextField(field);
    if (auto* button = dynamic_cast<Button*>(view)) return new AccessibleButton(button);
    if (auto* item = qobject_cast<BarItemButton*>(view)) return new AccessibleButton(item);
    if (auto* toggle = dynamic_cast<Switch*>(view)) return new AccessibleButton(toggle);
    if (auto* bar = dynamic_cast<ProgressView*>(view)) return new AccessibleProgress(bar);
    if (auto* wheel = dynamic_cast<ActivityIndicator*>(view)) return new AccessibleActivity(wheel);
    // Tests the common base, so alerts and sheets both land here and the wrapper tells them apart
    // later.
    if (auto* question = dynamic_cast<Question*>(view)) return new AccessibleQuestion(question);
    if (auto* window = dynamic_cast<Window*>(view)) return new AccessibleWindow(window);
    return nullptr;
}

} // namespace brindlet::toolkit
