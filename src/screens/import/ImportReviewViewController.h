#pragma once

#include "import/LedgerImport.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Label.h"
#include "toolkit/ProgressView.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace brindlet {

// One row of the file in the review: payee and amount, date, category and verdict, and the reason
// when it is no new entry; a check mark when it will be imported.
class ImportRowCell final : public toolkit::TableViewCell {
public:
    static constexpr int kHeight = 50;
    static constexpr int kHeightWithReason = 94;
    explicit ImportRowCell(const QString& reuseIdentifier);

    void setRow(const importing::ReviewRow& row, const std::pair<std::string, std::string>& category);
    void layoutSubviews() override;

    toolkit::Label* payeeLabel;
    toolkit::Label* amountLabel;
    toolkit::Label* detailLabel;
    toolkit::Label* reasonLabel;
};

// The review of an import, reached by "Import Data" on the menu side once a file is chosen. It
// reads the file with a progress bar and Cancel, asks what the file leaves open (the order of its
// dates; the columns of a CSV, one field at a time), then lists what it would do: the change per
// account, the categories to be made (a tap maps one onto an existing category), and every row as
// new, duplicate or possible duplicate with the reason (a tap ticks or unticks it; the totals
// follow). Import writes the ticked rows as one action, offered back in the Undo bar; nothing is
// written before.
class ImportReviewViewController final : public toolkit::ViewController,
                                         public toolkit::TableViewDataSource,
                                         public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    // Where the file comes from: the desktop's open dialog asks, unless a test put its own asker
    // in place. `answer` gets the chosen path, or the empty text when the user cancelled.
    using OpenPathAsker = std::function<void(const QString& caption, std::function<void(const QString&)> answer)>;
    static void setOpenPathAsker(OpenPathAsker asker); // none: the desktop's dialog
    static void askForFile(const QString& caption, std::function<void(const QString&)> answer);

    explicit ImportReviewViewController(std::string path);
    ~ImportReviewViewController() override;

    void loadView() override;
    void viewDidAppear(bool animated) override;

    // Reads the file (again) and shows its review, or asks what it leaves open.
    void start();
    // The Import button and Cancel while reading or writing.
    void importTicked();
    void cancel();

    // What the screen shows, for tests and screen readers: the sections in order.
    enum class Section { Summary, Columns, Categories, Rows };
    std::vector<Section> sections() const;
    bool isBusy() const { return busy_; }
    importing::LedgerImport& import() { return *import_; }

    int numberOfSectionsInTableView(toolkit::TableView& table) override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    QString titleForHeaderInSection(toolkit::TableView& table, int section) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* tableView = nullptr;
    toolkit::ProgressView* progressBar = nullptr;
    toolkit::Label* statusLabel = nullptr;
    toolkit::BarButtonItem* importButton = nullptr;
    toolkit::BarButtonItem* cancelButton = nullptr;

private:
    bool progressed(uint64_t done, uint64_t total);
    void setBusy(bool busy, const QString& status);
    void showImportButton();
    void showProblem(const QString& title, const QString& message);
    void askDateOrder();
    void chooseColumn(int field);
    void useColumns();
    void mapCategory(size_t missing);
    void ticksChanged();
    std::vector<size_t> shownCategories() const;

    std::unique_ptr<importing::LedgerImport> import_;
    bool reviewed_ = false;
    bool mapping_ = false;
    bool busy_ = false;
    bool cancelled_ = false;
    importing::ColumnMapping columns_;
    QElapsedTimer sinceEvents_;
};

} // namespace brindlet
