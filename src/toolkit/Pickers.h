#pragma once

#include "View.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace brindlet::toolkit {

class PickerView;

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual int numberOfComponentsInPickerView(PickerView&) { return 1; }
    virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
    virtual QString titleForRow(PickerView& picker, int row, int component) = 0;
    // A row the user moved a column to (by any input), at once.
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
    // The width of a column in points; 0 shares what the other columns leave equally.
    virtual int widthForComponent(PickerView&, int /*component*/) { return 0; }
    // Whether a column wraps around, its first row following its last.
    virtual bool wrapsComponent(PickerView&, int /*component*/) { return false; }
    // What a screen reader calls a column ("Hour", "From Account").
    virtual QString accessibilityLabelForComponent(PickerView&, int /*component*/) { return {}; }
};

// One column of a picker: its rows on a wheel turning under a fixed band. The row under the
// band is the chosen row, whatever turns the wheel: a tap on a row, a drag, the mouse wheel, the
// arrow and Page keys, Home and End. The choice changes the moment the band shows another row;
// while the column has the keyboard, a screen reader hears the row chosen.
class PickerWheel : public QWidget {
public:
    static constexpr int kRowHeight = 44;
    // Rows Page Up and Page Down move.
    static constexpr int kPageRows = 4;

    explicit PickerWheel(QWidget* parent);

    void setRows(const QStringList& titles);
    int count() const { return static_cast<int>(titles_.size()); }
    QString title(int row) const { return titles_.value(row); }
    int selectedRow() const { return selected_; }
    // Turns the wheel to a row without telling anyone (the program's own choice).
    void selectRow(int row);
    void setShowsBand(bool shows);
    // A wheel that wraps around shows its first row again after its last, as a clock's wheels do.
    void setWraps(bool wraps);
    bool wraps() const { return wraps_; }
    // What runs when the user turns the wheel to another row.
    void onUserSelect(std::function<void(int row)> action) { chosen_ = std::move(action); }
    // Turns the wheel to a row as a tap on the row does.
    void tapRow(int row) { turnTo(row, true); }
    // Where a row is drawn now, in the wheel's points (outside them when it is turned away).
    QRectF rectForRow(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void turnTo(double position, bool byUser);
    // The row a whole position stands for: wrapped around, or the nearest end.
    int rowAt(long position) const;
    // Where the row at a place on the wheel (a row, or a row a turn away) is drawn now.
    QRectF rectForPlace(double place) const;

    QStringList titles_;
    double position_ = 0; // the row under the band, between rows while a drag is under way
    int selected_ = 0;
    bool band_ = true;
    bool wraps_ = false;
    QPoint pressAt_;
    double pressPosition_ = 0;
    bool dragging_ = false;
    int wheelAngle_ = 0; // the mouse wheel's turn not yet worth a row
    std::function<void(int)> chosen_;
};

// Columns of rows to choose from, as wheels with a band across the chosen row. Tab moves the
// keyboard from column to column.
class PickerView : public View {
public:
    static constexpr int kDefaultHeight = 216;

    explicit PickerView(QWidget* parent = nullptr);
    void setDelegate(PickerViewDelegate* delegate);
    void setShowsSelectionIndicator(bool shows);
    void reloadAllComponents();

    int numberOfComponents() const { return static_cast<int>(columns_.size()); }
    int numberOfRowsInComponent(int component) const;
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated = false);
    QString titleForRow(int row, int component) const;
    // The wheel of a column, as the user sees and turns it.
    PickerWheel* wheel(int component) const;

    // What a tap on a row does: chooses it and tells the delegate.
    void tapRow(int row, int component);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<PickerWheel*> columns_;
    bool indicator_ = true;
};

// A date and time chosen on wheels in the user's time zone: the day, the hour and the minute,
// and AM or PM where the user's locale counts hours 1 to 12. What the wheels show under the band
// is always the date: the value changes as soon as any wheel turns.
class DatePicker : public View, private PickerViewDelegate {
public:
    enum Component { Day = 0, Hour = 1, Minute = 2, Meridiem = 3 };

    explicit DatePicker(QWidget* parent = nullptr);

    double date() const { return date_; } // a date value: seconds since 1970
    void setDate(double date, bool animated = false);
    bool usesTwelveHourClock() const { return twelveHour_; }
    // A change made on the wheels (not by setDate).
    void onValueChanged(std::function<void()> action) { changed_ = std::move(action); }
    PickerView* wheels() const { return wheels_; }

private:
    int numberOfComponentsInPickerView(PickerView&) override { return twelveHour_ ? 4 : 3; }
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    QString titleForRow(PickerView& picker, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;
    int widthForComponent(PickerView& picker, int component) override;
    bool wrapsComponent(PickerView&, int component) override { return component != Meridiem; }
    QString accessibilityLabelForComponent(PickerView& picker, int component) override;
    void resizeEvent(QResizeEvent* event) override;
    void showDate();

    PickerView* wheels_;
    double date_ = 0;
    double firstDay_ = 0; // local midnight of the first day row
    bool twelveHour_ = false;
    QStringList meridiems_;
    std::function<void()> changed_;
};

} // namespace brindlet::toolkit
