/*
 * Lets the user choose from columns of turning rows, and builds a date and time picker on top of
 * them. Input on a wheel ends in turnTo, which moves the wheel, works out the row under the band
 * and reports a new one through PickerView to its delegate. Rows set by the program take the same
 * path without the report. DatePicker is the delegate of its own PickerView: it turns a date into
 * rows in showDate and reads all the rows back into a date in didSelectRow.
 */
#include "Pickers.h"

#include "Accessibility.h"
#include "Geometry.h"
#include "Label.h"
#include "Resources.h"
#include "Text.h"
#include "format/Formatters.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <memory>

namespace brindlet::toolkit {
namespace {

// Day rows on either side of the date given to setDate, which therefore sits on row 732 of 1465.
constexpr int kDaysEachWay = 366 * 2;
constexpr int kDragThreshold = 4;
constexpr int kWheelStep = 120; // one notch of a mouse wheel

// Whether the locale's short time has hours 1 to 12 ("h" or "K" in its pattern) with AM/PM.
bool localeUsesTwelveHours(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu::Locale(locale.c_str())));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    // No usable pattern counts as a 24-hour clock.
    if (!simple) return false;
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        // Letters between quotes are literal text, not fields, and must not decide. A doubled
        // quote flips the flag twice and so changes nothing. "h:mm a" answers true at its first
        // letter, "HH:mm" false.
        if (c == u'\'') quoted = !quoted;
        if (!quoted && (c == u'h' || c == u'K')) return true;
        if (!quoted && (c == u'H' || c == u'k')) return false;
    }
    (void)status;
    return false;
}

// The order matters: AM comes first and PM second, matching the row numbers of the Meridiem
// column. English texts stand in when ICU fails or has fewer than two.
QStringList meridiemTexts(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icu::Locale(locale.c_str()), status);
    int32_t count = 0;
    const icu::UnicodeString* texts = symbols.getAmPmStrings(count);
    if (U_FAILURE(status) || count < 2) return {QStringLiteral("AM"), QStringLiteral("PM")};
    std::string am, pm;
    texts[0].toUTF8String(am);
    texts[1].toUTF8String(pm);
    return {toQString(am), toQString(pm)};
}

// floor rather than a plain cast, which would round times before 1970 up: -0.5 becomes second -1,
// not 0.
QDateTime localDateTime(double date) { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(date))); }

} // namespace

// ---- one wheel

PickerWheel::PickerWheel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
}

void PickerWheel::setRows(const QStringList& titles) {
    titles_ = titles;
    // Keeps the chosen row where it still exists, else takes the last one. The inner max keeps the
    // clamp's bounds in order for an empty list.
    selected_ = std::clamp(selected_, 0, std::max(0, count() - 1));
    position_ = selected_;
    update();
}

void PickerWheel::selectRow(int row) {
    // A row out of range is ignored here, whereas turnTo would wrap or clamp it.
    if (row < 0 || row >= count()) return;
    turnTo(row, false);
}

void PickerWheel::setShowsBand(bool shows) {
    band_ = shows;
    update();
}

void PickerWheel::setWraps(bool wraps) {
    wraps_ = wraps;
    update();
}

// Needs at least one row, which turnTo and paintEvent check first. C++ gives a negative remainder
// for a negative position, hence the added rows: with 60 rows, -1 becomes (-1 + 60) % 60 = 59.
int PickerWheel::rowAt(long position) const {
    const long rows = count();
    return static_cast<int>(wraps_ ? ((position % rows) + rows) % rows : std::clamp(position, 0L, rows - 1));
}

// Every change of row after setRows goes through here. On a wrapping wheel of 60 rows, position -1
// becomes 59, while 59.6 stays as it is, rounds to 60 and is row 0. The wheel is redrawn even when
// the row stays the same, as a drag moves it by fractions. selected_ is set before chosen_ runs,
// because the delegate reads the rows back from the wheels.
void PickerWheel::turnTo(double position, bool byUser) {
    if (count() == 0) return;
    // A wrapping wheel keeps its position within one turn, so the band's row is the same either way.
    position_ = wraps_ ? position - count() * std::floor(position / count())
                       : std::clamp(position, 0.0, static_cast<double>(count() - 1));
    const int row = rowAt(std::lround(position_));
    update();
    if (row == selected_) return;
    selected_ = row;
    if (hasFocus()) announceFocus(this, row);
    if (byUser && chosen_) chosen_(row);
}

QRectF PickerWheel::rectForPlace(double place) const {
    // The place equal to position_ lands with its middle at half the height, under the band.
    return {0, height() / 2.0 + (place - position_ - 0.5) * kRowHeight, static_cast<double>(width()), kRowHeight};
}

// With 60 rows and position 59, row 0 counts as place 60, one row below the band, rather than 59
// rows above it.
QRectF PickerWheel::rectForRow(int row) const {
    // A wrapping wheel draws a row once a turn; the turn nearest the band is where the row is.
    const double place = wraps_ && count() > 0 ? row + count() * std::round((position_ - row) / count()) : row;
    return rectForPlace(place);
}

void PickerWheel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressAt_ = event->position().toPoint();
    // A drag is measured from here and not from the last move, so rounding does not add up over
    // many small moves.
    pressPosition_ = position_;
    dragging_ = false;
    setCursor(Qt::ClosedHandCursor);
}

void PickerWheel::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const int dy = event->position().toPoint().y() - pressAt_.y();
    // Smaller movements still count as a tap. Once a drag has begun it stays one, even if the
    // pointer comes back to where it started.
    if (!dragging_ && std::abs(dy) < kDragThreshold) return;
    dragging_ = true;
    // Dragging up brings the later rows under the band.
    turnTo(pressPosition_ - static_cast<double>(dy) / kRowHeight, true);
}

void PickerWheel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    setCursor(Qt::OpenHandCursor);
    if (dragging_) {
        dragging_ = false;
        return turnTo(selected_, true); // settles on the row under the band
    }
    // A tap chooses the row tapped.
    const double offset = (event->position().y() - height() / 2.0) / kRowHeight;
    // On a wheel 196 points high, a tap at y = 150 is 52 points below the middle; 52 / 44 rounds
    // to 1, the next row.
    turnTo(selected_ + std::lround(offset), true);
}

void PickerWheel::wheelEvent(QWheelEvent* event) {
    wheelAngle_ += event->angleDelta().y();
    // The division drops the fraction and the remainder waits for the next event. Three turns of
    // -50 add up to -150: one row later, with -30 kept.
    const int rows = wheelAngle_ / kWheelStep;
    wheelAngle_ -= rows * kWheelStep;
    if (rows != 0) turnTo(selected_ - rows, true); // turning the wheel down shows later rows
    event->accept();
}

void PickerWheel::keyPressEvent(QKeyEvent* event) {
    // Steps past an end need no check, as turnTo wraps or clamps them: Up on row 0 goes to the
    // last row of a wrapping wheel and stays put on others.
    switch (event->key()) {
    case Qt::Key_Up: return turnTo(selected_ - 1, true);
    case Qt::Key_Down: return turnTo(selected_ + 1, true);
    case Qt::Key_PageUp: return turnTo(selected_ - kPageRows, true);
    case Qt::Key_PageDown: return turnTo(selected_ + kPageRows, true);
    case Qt::Key_Home: return turnTo(0, true);
    case Qt::Key_End: return turnTo(count() - 1, true);
    default: event->ignore();
    }
}

void PickerWheel::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    // After the column itself is announced as focused, the row it is on.
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on before the timer fires, so it is checked again.
        if (hasFocus()) announceFocus(this, selected_);
    });
}

void PickerWheel::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PickerWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(0, 0, 0, height());
    face.setColorAt(0, grey(0.72));
    face.setColorAt(0.2, Qt::white);
    face.setColorAt(0.8, Qt::white);
    face.setColorAt(1, grey(0.72));
    painter.setPen(QPen(grey(0.33), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(box, 3, 3);

    const double centre = height() / 2.0;
    if (band_) {
        const QRectF band(1, centre - kRowHeight / 2.0, width() - 2, kRowHeight);
        QLinearGradient glass(band.topLeft(), band.bottomLeft());
        glass.setColorAt(0, rgba(0.62, 0.67, 0.85, 0.55));
        glass.setColorAt(1, rgba(0.42, 0.48, 0.72, 0.55));
        painter.fillRect(band, glass);
        painter.fillRect(QRectF(band.left(), band.top(), band.width(), 1), rgba(0.3, 0.34, 0.5, 0.8));
        painter.fillRect(QRectF(band.left(), band.bottom() - 1, band.width(), 1), rgba(0.3, 0.34, 0.5, 0.8));
    }

    // Keeps rows that are partly turned away from painting over the border.
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    painter.setPen(Qt::black);
    const QFont base = systemFont(20, true);
    const double room = width() - 8;
    // The extra place at each end covers rows only partly in view. At position 10 and height 196
    // the loop runs from place 6 to 14, and the clip cuts off the rest.
    int first = static_cast<int>(std::floor(position_ - centre / kRowHeight)) - 1;
    int last = static_cast<int>(std::ceil(position_ + centre / kRowHeight)) + 1;
    if (!wraps_) {
        first = std::max(0, first);
        last = std::min(count() - 1, last);
    }
    // Places, not rows: on a wrapping wheel they may be negative or past the last row, and rowAt
    // maps them back. An empty wheel must not reach it.
    for (int place = first; place <= last && count() > 0; ++place) {
        const double top = rectForPlace(place).top();
        QFont font = base;
        const QString text = titles_[rowAt(place)];
        font.setPixelSize(static_cast<int>(largestFittingFontSize(
            base, 12, [&](const QFont& trial) { return QFontMetricsF(trial).horizontalAdvance(text) <= room; })));
        painter.setFont(font);
        painter.drawText(QRectF(4, top, room, kRowHeight), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    painter.setClipping(false);
    if (hasFocus()) paintFocusRing(painter, rect(), 4);
}

// ---- the picker

PickerView::PickerView(QWidget* parent) : View(parent) {
    resize(kScreenWidth, kDefaultHeight);
    setBackgroundColor(rgba(0.15, 0.16, 0.2));
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    reloadAllComponents();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
    // Remembered as well as applied, for columns made by a later reload.
    indicator_ = shows;
    for (PickerWheel* column : columns_) column->setShowsBand(shows);
}

// Throws the wheels away and asks the delegate for everything again, keeping each column's chosen
// row by its index. Titles have to be set before the old row, since selectRow refuses a row the
// wheel does not have; the new column then stays on row 0.
void PickerView::reloadAllComponents() {
    std::vector<int> chosen;
    for (PickerWheel* column : columns_) chosen.push_back(column->selectedRow());
    for (PickerWheel* column : columns_) delete column;
    columns_.clear();
    if (!delegate_) return;
    const int components = delegate_->numberOfComponentsInPickerView(*this);
    for (int c = 0; c < components; ++c) {
        auto* column = new PickerWheel(this);
        column->setObjectName(QStringLiteral("pickerComponent%1").arg(c));
        QStringList titles;
        const int rows = delegate_->numberOfRowsInComponent(*this, c);
        for (int r = 0; r < rows; ++r) titles << delegate_->titleForRow(*this, r, c);
        column->setRows(titles);
        column->setAccessibleName(delegate_->accessibilityLabelForComponent(*this, c));
        column->setShowsBand(indicator_);
        column->setWraps(delegate_->wrapsComponent(*this, c));
        if (c < static_cast<int>(chosen.size())) column->selectRow(chosen[c]);
        column->onUserSelect([this, c](int row) {
            if (delegate_) delegate_->didSelectRow(*this, row, c);
        });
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
    return columns_[component]->selectedRow();
}

QString PickerView::titleForRow(int row, int component) const {
    if (component < 0 || component >= numberOfComponents()) return {};
    return columns_[component]->title(row);
}

PickerWheel* PickerView::wheel(int component) const {
    return component >= 0 && component < numberOfComponents() ? columns_[component] : nullptr;
}

void PickerView::selectRow(int row, int component, bool) {
    if (PickerWheel* column = wheel(component)) column->selectRow(row);
}

// selectRow does not report, so the delegate is told here, exactly once. Unlike a tap on the wheel
// itself, this tells it even when the row was already chosen.
void PickerView::tapRow(int row, int component) {
    PickerWheel* column = wheel(component);
    if (!column || row < 0 || row >= column->count()) return;
    column->selectRow(row);
    if (delegate_) delegate_->didSelectRow(*this, row, component);
}

// Columns with a width of their own get it, and the others split what remains. For a DatePicker
// 320 wide with four columns, the day takes 140; 320 less margins and gaps is 288, and (288 - 140)
// / 3 gives the others 49 each.
void PickerView::place() {
    const int margin = 10, gap = 4;
    const int count = numberOfComponents();
    if (count == 0 || !delegate_) return;
    std::vector<int> widths(count, 0);
    int fixed = 0, shared = 0;
    for (int c = 0; c < count; ++c) {
        widths[c] = std::max(0, delegate_->widthForComponent(*this, c));
        fixed += widths[c];
        shared += widths[c] == 0 ? 1 : 0;
    }
    const int available = width() - 2 * margin - gap * (count - 1);
    const int share = shared ? std::max(0, available - fixed) / shared : 0;
    int x = margin;
    for (int c = 0; c < count; ++c) {
        const int w = widths[c] > 0 ? widths[c] : share;
        columns_[c]->setGeometry(x, margin, w, height() - 2 * margin);
        x += w + gap;
    }
}

void PickerView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    place();
}

// ---- the date picker

DatePicker::DatePicker(QWidget* parent) : View(parent), wheels_(new PickerView(this)) {
    resize(kScreenWidth, PickerView::kDefaultHeight);
    wheels_->setObjectName("dateWheels");
    setDate(static_cast<double>(QDateTime::currentSecsSinceEpoch()));
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    wheels_->setGeometry(rect());
}

// The clock style, the AM/PM texts and the first day must be in place before setDelegate, which
// reloads the wheels by asking this object for them. showDate comes last because it needs the new
// columns. None of this calls changed_.
void DatePicker::setDate(double date, bool) {
    date_ = date;
    // The clock follows the user's locale as it is now; the day rows reach two years each way.
    const std::string locale = format::deviceLocale();
    twelveHour_ = localeUsesTwelveHours(locale);
    meridiems_ = meridiemTexts(locale);
    firstDay_ = static_cast<double>(localDateTime(date).date().addDays(-kDaysEachWay).startOfDay().toSecsSinceEpoch());
    wheels_->setDelegate(this);
    showDate();
}

// Turns date_ into rows. On a 12-hour clock 13:05 is hour row 1 with PM, and midnight is hour row
// 0, titled 12, with AM. Seconds have no wheel but stay in date_ until the user turns one.
void DatePicker::showDate() {
    const QDateTime local = localDateTime(date_);
    const QDate first = localDateTime(firstDay_).date();
    wheels_->selectRow(static_cast<int>(first.daysTo(local.date())), Day);
    const int hour = local.time().hour();
    wheels_->selectRow(twelveHour_ ? hour % 12 : hour, Hour);
    wheels_->selectRow(local.time().minute(), Minute);
    if (twelveHour_) wheels_->selectRow(hour >= 12 ? 1 : 0, Meridiem);
}

int DatePicker::numberOfRowsInComponent(PickerView&, int component) {
    switch (component) {
    case Day: return 2 * kDaysEachWay + 1;
    case Hour: return twelveHour_ ? 12 : 24;
    case Minute: return 60;
    default: return 2;
    }
}

QString DatePicker::titleForRow(PickerView&, int row, int component) {
    switch (component) {
    case Day: {
        const QDate day = localDateTime(firstDay_).date().addDays(row);
        if (day == QDate::currentDate()) return localizedString("Today");
        const QLocale locale(toQString(format::deviceLocale()));
        // The order of weekday, day and month is the language's: the patterns are looked up too.
        return locale.toString(day, day.year() == QDate::currentDate().year() ? localizedString("ddd MMM d")
                                                                              : localizedString("ddd MMM d yyyy"));
    }
    // A 12-hour clock runs 12, 1, ... 11: the first hour of the morning and of the afternoon is 12.
    case Hour:
        if (twelveHour_) return QString::number(row == 0 ? 12 : row);
        return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
    case Minute: return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
    default: return meridiems_.value(row);
    }
}

QString DatePicker::accessibilityLabelForComponent(PickerView&, int component) {
    switch (component) {
    case Day: return localizedString("Day");
    case Hour: return localizedString("Hour");
    case Minute: return localizedString("Minute");
    default: return localizedString("AM/PM");
    }
}

int DatePicker::widthForComponent(PickerView& picker, int component) {
    // The day takes close to half of the width; the others share the rest.
    return component == Day ? picker.width() * 44 / 100 : 0;
}

// Rebuilds the date from all the wheels, whichever one moved. Hour row 0 with PM gives 12 and row
// 11 with PM gives 23. Seconds become zero, and changed_ runs last so that it can read the new
// date.
void DatePicker::didSelectRow(PickerView& picker, int, int) {
    const QDate day = localDateTime(firstDay_).date().addDays(picker.selectedRowInComponent(Day));
    int hour = picker.selectedRowInComponent(Hour);
    if (twelveHour_) hour += picker.selectedRowInComponent(Meridiem) == 1 ? 12 : 0;
    const QDateTime chosen(day, QTime(hour, picker.selectedRowInComponent(Minute)));
    date_ = static_cast<double>(chosen.toSecsSinceEpoch());
    if (changed_) changed_();
}

} // namespace brindlet::toolkit
