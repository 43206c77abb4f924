#pragma once

#include "View.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

namespace brindlet::toolkit {

class Button;
class Label;

// A question or notice over the window. It never waits: a tap on a button closes it and tells
// the handler the button's index (cancel 0, the others from 1 in order).
class AlertView : public QWidget {
public:
    using Handler = std::function<void(int buttonIndex)>;

    // The handler is not told when `context` is gone by then.
    AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle,
              const QStringList& otherButtonTitles, QObject* context = nullptr, Handler handler = {});

    void show();
    void dismissWithClickedButtonIndex(int index);

    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList buttonTitles() const { return titles_; }
    Button* button(int index) const;

    // The alerts open now, oldest first.
    static std::vector<AlertView*> visibleAlerts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();

    QString title_, message_;
    QStringList titles_;
    QPointer<QObject> context_;
    bool hasContext_;
    Handler handler_;
    QWidget* box_;
    std::vector<Button*> buttons_;
};

// A choice of actions sliding up from the bottom of the window: the other buttons from index 0,
// the cancel button last.
class ActionSheet : public QWidget {
public:
    using Handler = std::function<void(int buttonIndex)>;

    ActionSheet(const QString& title, const QString& cancelButtonTitle, const QStringList& otherButtonTitles,
                QObject* context = nullptr, Handler handler = {});

    void showInView(QWidget* view);
    void dismissWithClickedButtonIndex(int index);

    QString title() const { return title_; }
    QStringList buttonTitles() const { return titles_; }
    int cancelButtonIndex() const { return static_cast<int>(titles_.size()) - 1; }
    Button* button(int index) const;

    static std::vector<ActionSheet*> visibleSheets();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QStringList titles_;
    QPointer<QObject> context_;
    bool hasContext_;
    Handler handler_;
    QWidget* panel_;
    std::vector<Button*> buttons_;
};

} // namespace brindlet::toolkit
