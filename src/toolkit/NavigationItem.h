#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace brindlet::toolkit {

class BarButtonItem;

// What a screen shows in the navigation bar: its title, its left and right items, and the title
// of the back item that the screens pushed above it show.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    QString title() const { return title_; }
    void setTitle(const QString& title);
    BarButtonItem* leftBarButtonItem() const { return left_; }
    BarButtonItem* rightBarButtonItem() const { return right_; }
    void setLeftBarButtonItem(BarButtonItem* item);
    void setRightBarButtonItem(BarButtonItem* item);
    QString backTitle() const { return backTitle_; }
    void setBackTitle(const QString& title);
    void setHidesBackButton(bool hides);
    bool hidesBackButton() const { return hidesBack_; }

signals:
    void changed();

private:
    QString title_;
    QString backTitle_;
    QPointer<BarButtonItem> left_;
    QPointer<BarButtonItem> right_;
    bool hidesBack_ = false;
};

} // namespace brindlet::toolkit
