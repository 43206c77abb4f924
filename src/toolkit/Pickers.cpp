#include "Pickers.h"

#include <QDateTime>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace brindlet::toolkit {
namespace {

constexpr int kRowHeight = 44;
constexpr int kDaysEachWay = 366 * 2;

} // namespace

PickerView::PickerView(QWidget* parent) : View(parent) {
    resize(320, kDefaultHeight);
    setBackgroundColor(rgba(0.15, 0.16, 0.2));
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    reloadAllComponents();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
    indicator_ = shows;
    update();
}

void PickerView::reloadAllComponents() {
    std::vector<int> chosen;
    for (QListWidget* column : columns_) chosen.push_back(column->currentRow());
    for (QListWidget* column : columns_) delete column;
    columns_.clear();
    if (!delegate_) return;
    const int components = delegate_->numberOfComponentsInPickerView(*this);
    for (int c = 0; c < components; ++c) {
        auto* column = new QListWidget(this);
        column->setObjectName(QStringLiteral("pickerComponent%1").arg(c));
        column->setFrameShape(QFrame::NoFrame);
        column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        column->setFont(systemFont(20, true));
        column->setStyleSheet(QStringLiteral("QListWidget { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                             " stop:0 #b9b9b9, stop:0.2 #ffffff, stop:0.8 #ffffff, stop:1 #b9b9b9);"
                                             " color: black; border: 1px solid #555; }"
                                             "QListWidget::item { height: 44px; }"
                                             "QListWidget::item:selected { background: rgba(120,140,200,90);"
                                             " color: black; }"));
        const int rows = delegate_->numberOfRowsInComponent(*this, c);
        for (int r = 0; r < rows; ++r) {
            auto* item = new QListWidgetItem(delegate_->titleForRow(*this, r, c), column);
            item->setSizeHint(QSize(0, kRowHeight));
            item->setTextAlignment(Qt::AlignCenter);
        }
        if (c < static_cast<int>(chosen.size()) && chosen[c] >= 0 && chosen[c] < rows) column->setCurrentRow(chosen[c]);
        connect(column, &QListWidget::itemClicked, this,
                [this, column, c](QListWidgetItem* item) { tapRow(column->row(item), c); });
        column->show();
        columns_.push_back(column);
    }
    place();
}

int PickerView::numberOfRowsInComponent(int component) const {
    return component >= 0 && component < numberOfComponents() ? columns_[component]->count() : 0;
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return -1;
    return std::max(0, columns_[component]->currentRow());
}

QString PickerView::titleForRow(int row, int component) const {
    if (component < 0 || component >= numberOfComponents()) return {};
    QListWidgetItem* item = columns_[component]->item(row);
    return item ? item->text() : QString();
}

void PickerView::selectRow(int row, int component, bool) {
    if (component < 0 || component >= numberOfComponents()) return;
    QListWidget* column = columns_[component];
    if (row < 0 || row >= column->count()) return;
    const QSignalBlocker quiet(column);
    column->setCurrentRow(row);
    column->scrollToItem(column->item(row), QAbstractItemView::PositionAtCenter);
}

void PickerView::tapRow(int row, int component) {
    selectRow(row, component);
    if (delegate_) delegate_->didSelectRow(*this, row, component);
}

void PickerView::place() {
    const int margin = 10, gap = 4;
    const int count = numberOfComponents();
    if (count == 0) return;
    // The first column of a date is wider than the hour and minute columns.
    std::vector<int> weights(count, 1);
    if (count == 3) weights = {3, 1, 1};
    int total = 0;
    for (int w : weights) total += w;
    const int available = width() - 2 * margin - gap * (count - 1);
    int x = margin;
    for (int c = 0; c < count; ++c) {
        const int w = available * weights[c] / total;
        columns_[c]->setGeometry(x, margin, w, height() - 2 * margin);
        if (columns_[c]->currentRow() >= 0)
            columns_[c]->scrollToItem(columns_[c]->currentItem(), QAbstractItemView::PositionAtCenter);
        x += w + gap;
    }
}

void PickerView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    place();
}

void PickerView::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    if (!indicator_) return;
    QPainter painter(this);
    painter.fillRect(QRect(0, height() / 2 - kRowHeight / 2 - 1, width(), 2), rgba(0.45, 0.5, 0.7, 0.8));
}

DatePicker::DatePicker(QWidget* parent) : View(parent), wheels_(new PickerView(this)) {
    resize(320, PickerView::kDefaultHeight);
    wheels_->setObjectName("dateWheels");
    setDate(QDateTime::currentSecsSinceEpoch());
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    wheels_->setGeometry(rect());
}

void DatePicker::setDate(double date, bool) {
    date_ = date;
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(date)));
    firstDay_ = static_cast<double>(local.date().addDays(-kDaysEachWay).startOfDay().toSecsSinceEpoch());
    wheels_->setDelegate(this);
    showDate();
}

void DatePicker::showDate() {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(date_)));
    const QDate first = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(firstDay_)).date();
    wheels_->selectRow(static_cast<int>(first.daysTo(local.date())), 0);
    wheels_->selectRow(local.time().hour(), 1);
    wheels_->selectRow(local.time().minute(), 2);
}

int DatePicker::numberOfRowsInComponent(PickerView&, int component) {
    return component == 0 ? 2 * kDaysEachWay + 1 : component == 1 ? 24 : 60;
}

QString DatePicker::titleForRow(PickerView&, int row, int component) {
    if (component == 0) {
        const QDate first = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(firstDay_)).date();
        const QDate day = first.addDays(row);
        return day == QDate::currentDate() ? QStringLiteral("Today") : QLocale().toString(day, "ddd MMM d yyyy");
    }
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

void DatePicker::didSelectRow(PickerView& picker, int, int) {
    const QDate first = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(firstDay_)).date();
    const QDate day = first.addDays(picker.selectedRowInComponent(0));
    const QDateTime chosen(day, QTime(picker.selectedRowInComponent(1), picker.selectedRowInComponent(2)));
    date_ = static_cast<double>(chosen.toSecsSinceEpoch());
    if (changed_) changed_();
}

} // namespace brindlet::toolkit
