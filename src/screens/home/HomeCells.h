#pragma once

#include "records/Transaction.h"
#include "toolkit/TableView.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace brindlet {

// The name of a menu row.
class MainMenuItems {
public:
    explicit MainMenuItems(std::string name) : name_(std::move(name)) {} // initWithName:
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// The lock drawn on an entry reconciled with a statement.
class LockMark final : public QWidget {
public:
    explicit LockMark(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One transaction of the history, in the compact or the detailed layout, as the showDetail
// setting was when the row was made.
class HistoryCustomCell final : public toolkit::TableViewCell {
public:
    explicit HistoryCustomCell(const QString& reuseIdentifier);

    void setDataDictionary(std::shared_ptr<Transaction> transaction);
    const std::shared_ptr<Transaction>& dataDictionary() const { return transaction_; }
    // Whether the entry is reconciled with a statement: the row shows the lock mark.
    void setReconciled(bool reconciled);
    bool isReconciled() const { return reconciled_; }
    bool isDetailed() const { return detailed_; }

    void layoutSubviews() override;
    // The payee first, shown or not; the amount signed as its colour tells it; cleared or not.
    QStringList accessibilityTexts() const override;

    toolkit::Label* backgroundLabel;
    toolkit::Label* backgroundLabelRight;
    toolkit::Label* nameLabel;
    toolkit::Label* amountLabel;
    toolkit::Label* dateLabel;
    toolkit::Label* payeeLabel = nullptr; // detailed layout only
    toolkit::Label* checkLabel = nullptr;
    toolkit::Label* memoLabel = nullptr;
    LockMark* lockMark;

private:
    std::shared_ptr<Transaction> transaction_;
    bool reconciled_ = false;
    bool detailed_;
};

// The "Reset Budget" menu row with the current budget start date.
class MenuCustomCell final : public toolkit::TableViewCell {
public:
    explicit MenuCustomCell(const QString& reuseIdentifier);

    void setDataDictionary(std::shared_ptr<MainMenuItems> item);
    void layoutSubviews() override;

    toolkit::Label* nameLabel;
    toolkit::Label* titleLabel;
    toolkit::Label* explainLabel;

private:
    std::shared_ptr<MainMenuItems> item_;
};

// A scheduled occurrence in the history: a reminder due (in the Due section), or one still to
// come (dimmed, not counted in the balance); also the projected balance at the month's end.
class ScheduledCustomCell final : public toolkit::TableViewCell {
public:
    static constexpr int kHeight = 40;
    explicit ScheduledCustomCell(const QString& reuseIdentifier);

    // `cents` as it moves the balance; `dimmed` for what is still to come.
    void show(const QString& name, const QString& when, int64_t cents, bool dimmed);
    void layoutSubviews() override;

    toolkit::Label* nameLabel;
    toolkit::Label* whenLabel;
    toolkit::Label* amountLabel;
};

// A single centred message filling the row.
class InfoCustomCell final : public toolkit::TableViewCell {
public:
    explicit InfoCustomCell(const QString& reuseIdentifier);
    void layoutSubviews() override;

    toolkit::Label* nameLabel;
};

} // namespace brindlet
