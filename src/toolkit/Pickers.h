#pragma once

#include "View.h"

#include <functional>
#include <vector>

class QListWidget;

namespace brindlet::toolkit {

class PickerView;

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual int numberOfComponentsInPickerView(PickerView&) { return 1; }
    virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
    virtual QString titleForRow(PickerView& picker, int row, int component) = 0;
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

// Columns of rows to choose from, as wheels with a band across the chosen row.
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

    // What a tap on a row does: chooses it and tells the delegate.
    void tapRow(int row, int component);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<QListWidget*> columns_;
    bool indicator_ = true;
};

// A date and time chosen on wheels: day, hour, minute, in the user's time zone.
class DatePicker : public View, private PickerViewDelegate {
public:
    explicit DatePicker(QWidget* parent = nullptr);

    double date() const { return date_; } // a date value: seconds since 1970
    void setDate(double date, bool animated = false);
    // A change made on the wheels (not by setDate).
    void onValueChanged(std::function<void()> action) { changed_ = std::move(action); }
    PickerView* wheels() const { return wheels_; }

private:
    int numberOfComponentsInPickerView(PickerView&) override { return 3; }
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    QString titleForRow(PickerView& picker, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;
    void resizeEvent(QResizeEvent* event) override;
    void showDate();

    PickerView* wheels_;
    double date_ = 0;
    double firstDay_ = 0; // local midnight of the first day row
    std::function<void()> changed_;
};

} // namespace brindlet::toolkit
