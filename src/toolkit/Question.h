#pragma once

#include "View.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QKeyEvent;

namespace brindlet::toolkit {

class Button;
class Label;

// What alerts and action sheets share: their buttons, the keyboard, and telling the handler which
// button was tapped once the question has closed. The handler is not told when `context` is gone.
//
// While a question shows it owns the keyboard and the pointer: no key, click or wheel reaches
// anything beneath it. Escape answers the cancel button (or the only button); Return, Enter and
// Space answer the button the keyboard is on, which starts on the default button; the arrow keys
// and Tab move between the buttons. The default button is drawn brighter, with a white edge.
class Question : public QWidget {
public:
    using Handler = std::function<void(int buttonIndex)>;
    // A question deleted while open, with the window it covers, is no longer open.
    ~Question() override;

    Button* button(int index) const;
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    QStringList buttonTitles() const { return titles_; }

    // The button Escape answers: the cancel button, else the only button; -1 when there is none.
    int cancelButtonIndex() const;
    // The button Return answers: the caller's choice, else Cancel for a destructive question,
    // else the first button after Cancel of an alert ("OK"), else the cancel button of a sheet.
    int defaultButtonIndex() const;
    // Marks a question whose "OK" deletes or clears data: Return answers Cancel instead.
    void setDestructive(bool destructive) { destructive_ = destructive; }
    bool isDestructive() const { return destructive_; }
    // The button the keyboard is on while the question shows.
    int keyboardButtonIndex() const { return keyboardIndex_; }

    // The question that has the keyboard: the newest one still open.
    static Question* active();

protected:
    Question(QObject* context, Handler handler);
    void setButtons(const QStringList& titles, int cancelIndex, bool onLightPanel, QWidget* panel);
    // Called once the question shows: it takes the keyboard from whatever had it.
    void opened();
    void answer(int index);

private:
    friend class QuestionKeyboard;
    void handleKey(QKeyEvent& event);
    void moveKeyboard(int step);
    void styleButtons();

    std::vector<Button*> buttons_;
    QStringList titles_;
    int cancelIndex_ = -1;
    int keyboardIndex_ = -1;
    bool destructive_ = false;
    bool onLightPanel_ = false;
    QPointer<QWidget> focusBefore_;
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

    // The alerts open now, oldest first.
    static std::vector<AlertView*> visibleAlerts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();

    QString title_, message_;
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

    static std::vector<ActionSheet*> visibleSheets();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QWidget* panel_;
};

} // namespace brindlet::toolkit
