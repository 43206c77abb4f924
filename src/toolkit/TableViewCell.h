#pragma once

#include "Label.h"
#include "View.h"

#include <functional>

namespace brindlet::toolkit {

class Button;

enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };

// A row of a table: a content area for the row's own views, an accessory mark at its right end,
// and a selected state. Subclasses are made with their reuse identifier only, so that
// dequeueCell<T> (TableView.h) can make them, place their views in layoutSubviews after the
// base has laid out the row, and need no setSelected of their own: a selected row highlights
// every label of its content area. A screen reader reads the row as one sentence made of its
// labels' texts.
class TableViewCell : public QWidget {
public:
    explicit TableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return reuseIdentifier_; }
    QWidget* contentView() const { return content_; }
    // A plain text label filling the content area, made on first use.
    Label* textLabel();

    AccessoryType accessoryType() const { return accessory_; }
    void setAccessoryType(AccessoryType type);
    // The accessory shown, which the table's delegate may decide instead of the row.
    AccessoryType shownAccessoryType() const { return shownAccessory_; }

    // Highlights the row and every label of its content area (subclasses rarely need more).
    virtual void setSelected(bool selected, bool animated);
    bool isSelected() const { return selected_; }

    // Places the content area and the accessory; subclasses place their views after calling it.
    virtual void layoutSubviews();

    // The red Delete button of a swipe, when shown.
    Button* deleteConfirmationButton() const { return deleteButton_; }
    // How far the content must give way from the row's right edge while the Delete button shows
    // (0 otherwise): a row whose views stand at fixed places moves its right-hand views left and
    // narrows its left-hand ones by this much, so no text hides under the button.
    int deleteRoom() const { return deleteRoom_; }

    // What a screen reader reads for the row, in order: by default the texts of its labels that
    // show, top to bottom and then left to right. A row says more where it knows more (what its
    // colours mean, a text it leaves out).
    virtual QStringList accessibilityTexts() const;
    // The texts as one sentence: "Corner Market, Groceries, −$33.10, 12/18/25, 4:40 PM, cleared".
    QString accessibilityLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;
    enum class GroupPosition { Single, First, Middle, Last };
    void setShownAccessory(AccessoryType type);
    void setGrouped(bool grouped, GroupPosition position);
    void setEditingControlVisible(bool visible);
    void showDeleteConfirmation(std::function<void()> onDelete);
    void hideDeleteConfirmation();

    QString reuseIdentifier_;
    QWidget* content_;
    Label* textLabel_ = nullptr;
    Button* accessoryButton_ = nullptr;
    Button* deleteButton_ = nullptr;
    Button* editingControl_ = nullptr;
    AccessoryType accessory_ = AccessoryType::None;
    AccessoryType shownAccessory_ = AccessoryType::None;
    bool selected_ = false;
    bool grouped_ = false;
    bool editingControlVisible_ = false;
    int deleteRoom_ = 0;
    GroupPosition position_ = GroupPosition::Single;
    std::function<void()> onAccessoryTapped_;
};

} // namespace brindlet::toolkit
