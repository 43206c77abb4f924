#pragma once

#include "View.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

namespace brindlet::toolkit {

class Button;
class Label;

// What alerts and action sheets share: their buttons, and telling the handler which one was
// tapped once the question has closed. The handler is not told when `context` is gone by then.
class Question : public QWidget {
public:
    using Handler = std::function<void(int buttonIndex)>;
    Button* button(int index) const;

protected:
    Question(QObject* context, Handler handler);
    void answer(int index);
    std::vector<Button*> buttons_;

private:
    QPointer<QObject> context_;
    bool hasContext_;
    Handler handler_;
};

// A question or notice over the window. It never waits: a tap on a button closes it and tells
// the handler the button's index (cancel 0, the others from 1 in order).
class AlertView : public Question {
public:
    AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle,
              const QStringList& otherButtonTitles, QObject* context = nullptr, Handler handler = {});

    void show();
    void dismissWithClickedButtonIndex(int index);

    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList buttonTitles() const { return titles_; }

    // The alerts open now, oldest first.
    static std::vector<AlertView*> visibleAlerts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();

    QString title_, message_;
    QStringList titles_;
    QWidget* box_;
};

// A choice of actions sliding up from the bottom of the window: the other buttons from index 0,
// the cancel button last.
class ActionSheet : public Question {
public:
    ActionSheet(const QString& title, const QString& cancelButtonTitle, const QStringList& otherButtonTitles,
                QObject* context = nullptr, Handler handler = {});

    void showInView(QWidget* view);
    void dismissWithClickedButtonIndex(int index);

    QString title() const { return title_; }
    QStringList buttonTitles() const { return titles_; }
    int cancelButtonIndex() const { return static_cast<int>(titles_.size()) - 1; }

    static std::vector<ActionSheet*> visibleSheets();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QStringList titles_;
    QWidget* panel_;
};

} // namespace brindlet::toolkit
