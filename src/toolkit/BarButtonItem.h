#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace brindlet::toolkit {

// An item of a navigation bar or a toolbar: a system item, a titled item, a custom view, or
// a flexible space that pushes the items after it to the far end.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class SystemItem { Add, Save, Cancel, Done, Edit, Action, FlexibleSpace };
    enum class Style { Plain, Bordered, Done };

    BarButtonItem(SystemItem item, std::function<void()> action = {}, QObject* parent = nullptr);
    BarButtonItem(const QString& title, Style style, std::function<void()> action = {}, QObject* parent = nullptr);
    // Shows `customView`; the item does not act by itself (the view does).
    explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);
    ~BarButtonItem() override;

    bool isSystem() const { return system_; }
    SystemItem systemItem() const { return item_; }
    Style style() const { return style_; }
    void setStyle(Style style);
    bool isFlexibleSpace() const { return system_ && item_ == SystemItem::FlexibleSpace; }
    QWidget* customView() const { return customView_; }

    QString title() const { return title_; }
    void setTitle(const QString& title);
    // What a screen reader calls the item where its title or icon says too little ("+" is "Add");
    // empty: the title.
    QString accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void setAction(std::function<void()> action) { action_ = std::move(action); }

    // What a tap on the item does.
    void trigger();

signals:
    void changed();

private:
    bool system_ = false;
    SystemItem item_ = SystemItem::Done;
    Style style_ = Style::Plain;
    QString title_;
    QString accessibilityLabel_;
    bool enabled_ = true;
    std::function<void()> action_;
    QPointer<QWidget> customView_;
};

} // namespace brindlet::toolkit
