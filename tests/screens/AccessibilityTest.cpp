/*
 * Reads the app's screens through Qt's accessible interfaces, as a screen reader would, and checks
 * the roles, names, visibility, focus events, actions and extents found there. Free helpers
 * flatten the tree of interfaces into a list and read names and states from it; the fixture seeds
 * a ledger and narrows that list to the nodes that show. One test runs a table of screens twice,
 * in English and then in German, while the others follow the keyboard, actions, covering screens
 * and scaling. Focus events go through a process-wide handler into one shared list, which is
 * cleared when a test starts listening.
 */
#include "format/Formatters.h"
#include "screens/ScreenTour.h"
#include "screens/accounts/EditingGetTransferAmountViewController.h"
#include "screens/entry/EditingSpendCatViewController.h"
#include "screens/entry/SpendCatViewController.h"
#include "screens/home/HomeCells.h"
#include "toolkit/Label.h"
#include "toolkit/Question.h"
#include "toolkit/Switch.h"
#include "toolkit/Text.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTranslator>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <functional>
#include <vector>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

namespace {

// The phone as a screen reader reads it: through the accessible interfaces Qt hands to AT-SPI,
// here read directly, with no bus.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Either flag is enough to count a node as hidden, so a widget that is visible to Qt but reports
// itself offscreen does not show.
bool isShowing(QAccessibleInterface* node) {
    const QAccessible::State state = node->state();
    return !state.invisible && !state.offscreen;
}

QString nameOf(QAccessibleInterface* node) { return node->text(QAccessible::Name); }

// Text for failure messages. An interface may have no QObject behind it, and then "-" stands for
// the object's name. The two strings go into a single arg() call, so a "%3" inside a node's name
// is not taken for a placeholder.
std::string describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    return QStringLiteral("[role %1 \"%2\" %3]")
        .arg(static_cast<int>(node->role()))
        .arg(nameOf(node), object ? object->objectName() : QStringLiteral("-"))
        .toStdString();
}

// Every node of the tree under `root`, parents first.
std::vector<QAccessibleInterface*> treeOf(QAccessibleInterface* root) {
    // The list grows while the loop walks it, which yields the tree level by level. The loop goes
    // by index because push_back may move the elements and would invalidate an iterator. Null
    // children are left out here; checkWhatShows looks for them separately.
    std::vector<QAccessibleInterface*> nodes{root};
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int c = 0; c < nodes[i]->childCount(); ++c)
            if (QAccessibleInterface* child = nodes[i]->child(c)) nodes.push_back(child);
    return nodes;
}

bool isWithin(QAccessibleInterface* node, QAccessibleInterface* ancestor) {
    // The walk starts at the node itself, so a node counts as within itself. checkWhatShows asks
    // in both directions to let through what lies inside a question as well as what holds it.
    for (QAccessibleInterface* up = node; up; up = up->parent())
        if (QAccessible::uniqueId(up) == QAccessible::uniqueId(ancestor)) return true;
    return false;
}

// What a user reads or works with: each has a name while it shows.
bool needsName(QAccessible::Role role) {
    // Roles not listed, static text among them, may go without a name: a decorative label is
    // expected to have an empty one.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::ListItem:
    case QAccessible::ProgressBar:
    case QAccessible::EditableText:
    case QAccessible::AlertMessage:
    case QAccessible::Dialog:
    case QAccessible::Animation:
    case QAccessible::Heading:
    case QAccessible::Window: return true;
    default: return false;
    }
}

// Names in both languages: a screen case expects each among the names that show.
struct Name {
    QString english, german;
};

struct ScreenCase {
    const char* name;
    // A pointer to a member of the base class, called on the running fixture with ->*, so the
    // table can be built from plain data before a screen is open.
    void (ScreenTour::*open)();
    std::vector<Name> names;
};

// The focus events a screen reader would hear: the role and the name of what took the keyboard.
struct Heard {
    QAccessible::Role role;
    QString name;
};
// QAccessible takes a plain function as its handler, with no room for a context pointer, so the
// events go to a list that the handler can reach by itself. The list outlives a test;
// listenToFocus empties it.
std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}
void listen(QAccessibleEvent* event) {
    // Events of other types are dropped. Role and name are copied at the moment of the event, so a
    // later check does not depend on the node still being there or still having the same name.
    if (event->type() != QAccessible::Focus) return;
    if (QAccessibleInterface* node = event->accessibleInterface()) heard().push_back({node->role(), nameOf(node)});
}

// Accessibility on, as a screen reader's bridge turns it on: the offscreen platform leaves it off.
void setReaderListening(bool listening) {
    // Both settings belong to the whole process. Passing false takes the handler off again as well
    // as turning accessibility off. The platform integration is reached through Qt's private
    // headers, which ties this function to the Qt version it is built with.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(listening);
    QAccessible::installUpdateHandler(listening ? listen : nullptr);
}

class AccessibilityTest : public ScreenTour {
protected:
    // The tests lean on this data. The Groceries entry is the newer one, so it is history row 0
    // with payee Corner Market, and Salary is row 1. Savings stands beside the Main account, which
    // gives a transfer column its two rows. The category names return in the expected names of the
    // screen table.
    AccessibilityTest() {
        ledger.addRow("Groceries", "", "33.10", "0", day(40), "1", "1");
        ledger.addRow("Salary", "", "2000.00", "1", day(38), "1", "0");
        ledger.exec("UPDATE tblTransactions SET payee = 'Corner Market', memo = 'weekly' WHERE category = 'Groceries';"
                    "UPDATE tblTransactions SET payee = 'Acme Corp' WHERE category = 'Salary';");
        ledger.addCategory("Auto", "0", "100.00", "1", "1", "1");
        ledger.addSubCategory("Auto", "Fuel", "0");
        ledger.addCategory("Groceries", "0", "400.00", "1", "1", "0");
        ledger.addCategory("Bonus", "1", "0", "1", "0", "1");
        ledger.addSubCategory("Bonus", "Year End", "1");
        ledger.addCategory("Salary", "1", "0", "1", "0", "0");
        ledger.addAccount("Savings");
    }
    // Without this the handler would go on collecting events in the tests that run afterwards,
    // also when a test ends early on a failed ASSERT.
    ~AccessibilityTest() override { setReaderListening(false); }

    QAccessibleInterface* windowNode() { return accessible(&window->window()); }
    std::vector<QAccessibleInterface*> showing() {
        // The whole tree is flattened before the filter runs, so a node that shows beneath a
        // hidden parent is still listed. The list is built anew on each call and reflects the
        // screen of that moment.
        std::vector<QAccessibleInterface*> nodes = treeOf(windowNode());
        std::erase_if(nodes, [](QAccessibleInterface* node) { return !isShowing(node); });
        return nodes;
    }
    QStringList showingNames() {
        QStringList names;
        for (QAccessibleInterface* node : showing()) names << nameOf(node);
        return names;
    }
    // Gives the first match in tree order, or null when nothing that shows fits. The role is part
    // of the match because the same text may show on more than one kind of node.
    QAccessibleInterface* showingNamed(const QString& name, QAccessible::Role role) {
        for (QAccessibleInterface* node : showing())
            if (node->role() == role && nameOf(node) == name) return node;
        return nullptr;
    }
    // Looks up the row's present cell on each call. Tests ask again after the list or the screen
    // has changed instead of holding on to an earlier interface.
    QAccessibleInterface* historyRow(int row) {
        return accessible(home().historyTableView->cellForRowAtIndexPath({0, row}));
    }

    // Starts listening to focus events as a screen reader does.
    void listenToFocus() {
        // Emptied before listening starts, so lastHeard cannot answer with an event from an
        // earlier test.
        heard().clear();
        setReaderListening(true);
    }
    // With nothing heard it answers with no role and an empty name, so that a comparison fails
    // plainly; back() on an empty vector would be undefined.
    Heard lastHeard() { return heard().empty() ? Heard{QAccessible::NoRole, {}} : heard().back(); }

    // What a reader must find true of the screen in view.
    void checkWhatShows(const ScreenCase& screen, bool german, const QTranslator& english,
                        const QTranslator& germanTexts) {
        QAccessibleInterface* root = windowNode();
        // One tree: the window holds the phone, every child knows its parent.
        const std::vector<QAccessibleInterface*> nodes = treeOf(root);
        for (QAccessibleInterface* node : nodes)
            for (int c = 0; c < node->childCount(); ++c) {
                QAccessibleInterface* child = node->child(c);
                // The children are asked for by index again because treeOf skipped the null ones.
                // A failed ASSERT here leaves this method, not the test that called it, so the
                // remaining screens are still checked.
                ASSERT_NE(child, nullptr) << describe(node) << " child " << c;
                EXPECT_EQ(QAccessible::uniqueId(child->parent()), QAccessible::uniqueId(node)) << describe(child);
                // child() and indexOfChild() have to be inverses, and parent() has to lead back,
                // or a reader that moves sideways or upwards would lose its place.
                EXPECT_EQ(node->indexOfChild(child), c) << describe(child);
            }
        EXPECT_TRUE(isWithin(accessible(window->window().phone()), root));
        // The children of the application are its top-level windows. The phone belongs inside the
        // window's tree, and listed here as well it would be read as a second window.
        QAccessibleInterface* application = accessible(qApp);
        for (int c = 0; c < application->childCount(); ++c)
            EXPECT_NE(application->child(c)->object(), window->window().phone()) << "the phone hangs beside the window";

        // Stays null when neither an alert nor a sheet is up, and the checks of what lies beneath
        // are then skipped. An alert splits its text, title as name and message as description;
        // for a sheet just the title is compared.
        QAccessibleInterface* question = nullptr;
        if (toolkit::AlertView* alert = openAlert()) {
            question = accessible(alert);
            EXPECT_EQ(question->role(), QAccessible::AlertMessage);
            EXPECT_EQ(nameOf(question), alert->title());
            EXPECT_EQ(question->text(QAccessible::Description), alert->message());
        } else if (toolkit::ActionSheet* sheet = openSheet()) {
            question = accessible(sheet);
            EXPECT_EQ(question->role(), QAccessible::Dialog);
            EXPECT_EQ(nameOf(question), sheet->title());
        }
        if (question) {
            EXPECT_TRUE(isShowing(question));
        }
        QAccessibleInterface* statusStrip = accessible(window->window().phone()->findChild<QWidget*>("statusStrip"));

        for (QAccessibleInterface* node : nodes) {
            // The tree checks above cover hidden nodes too, while names matter just for what
            // shows: a covered or scrolled-off node may be nameless without failing.
            if (!isShowing(node)) continue;
            const QString name = nameOf(node);
            if (needsName(node->role())) {
                EXPECT_FALSE(name.isEmpty()) << describe(node) << " has no name";
            }
            if (auto* label = qobject_cast<toolkit::Label*>(node->object())) {
                // A decorative label must have no name, so that a reader passes over it. Other
                // labels must read exactly as their text.
                EXPECT_EQ(name, label->isDecorative() ? QString() : label->text()) << describe(node);
            }
            if (auto* row = dynamic_cast<HistoryCustomCell*>(node->object()); row && row->dataDictionary()) {
                const Transaction& t = *row->dataDictionary();
                // The ledger keeps the amount without a sign and the direction in the income
                // column, so the sign is put back here: 33.10 with income "0" has to read as
                // -$33.10, and 2000.00 with income "1" as $2,000.00.
                const double amount = format::readAmountText(t.amount());
                EXPECT_TRUE(name.contains(toolkit::toQString(t.payee()))) << describe(node) << " lacks its payee";
                EXPECT_TRUE(
                    name.contains(toolkit::toQString(format::currencyText(t.income() == "0" ? -amount : amount))))
                    << describe(node) << " lacks its amount";
            }
            // While a question is up, only it shows, and what holds it, and the status strip.
            if (question && !isWithin(node, question) && !isWithin(question, node)) {
                EXPECT_TRUE(isWithin(node, statusStrip)) << describe(node) << " shows under the question";
            }
            if (german) {
                const QByteArray key = name.toUtf8();
                // The English catalogue serves to recognise source texts. A name it does not know
                // gives an empty string and passes, as a payee typed by the user should. A known
                // source text fails if its German differs from the name that shows; one that is
                // the same in both languages, such as "OK", passes.
                const bool englishText = !english.translate("Brindlet", key).isEmpty();
                EXPECT_FALSE(englishText && germanTexts.translate("Brindlet", key) != name)
                    << describe(node) << " reads in English";
            }
        }
        // Taken once and used for both the search and the failure message, which lists what did
        // show. The match is on the whole name, and the order on screen does not matter.
        const QStringList names = showingNames();
        for (const Name& expected : screen.names) {
            const QString& wanted = german ? expected.german : expected.english;
            EXPECT_TRUE(names.contains(wanted))
                << "no \"" << wanted.toStdString() << "\"; showing: " << names.join(" | ").toStdString();
        }
    }
};

} // namespace

// Every main screen and question, in English and in German: what shows has a role and a name, a
// history row names its payee and amount, an alert or a sheet is one and hides what lies beneath.
TEST_F(AccessibilityTest, EveryMainScreenAndQuestionNamesWhatShows) {
    const std::vector<ScreenCase> cases{
        {"home",
         &ScreenTour::openHome,
         {{"Menu", "Menü"},
          {"Transaction Options", "Buchungsoptionen"},
          {"Main Account", "Konto: Main"},
          {"Earn", "Einnahme"},
          {"Spend", "Ausgabe"},
          {"Brindlet", "Brindlet"}}},
        {"options", &ScreenTour::openOptions, {{"Reconcile Mode", "Abgleichmodus"}, {"Transfer", "Umbuchung"}}},
        {"reconcile", &ScreenTour::openReconcile, {{"Clear All", "Alle abgleichen"}}},
        {"clear all", &ScreenTour::openClearAll, {{"Cancel", "Abbrechen"}, {"OK", "OK"}}},
        {"history swipe", &ScreenTour::openHistorySwipe, {{"Delete", "Löschen"}}},
        {"menu", &ScreenTour::openMenu, {{"Done", "Fertig"}, {"Manage Accounts", "Konten verwalten"}}},
        {"budget start", &ScreenTour::openBudgetStart, {{"Day", "Tag"}, {"Hour", "Stunde"}, {"Minute", "Minute"}}},
        {"PIN", &ScreenTour::openPin, {{"PIN", "PIN"}, {"Back to Home", "Zurück zu Start"}}},
        {"PIN missing", &ScreenTour::openPinWithoutPin, {{"OK", "OK"}}},
        {"detail", &ScreenTour::openDetail, {{"Edit", "Bearbeiten"}, {"Corner Market", "Corner Market"}}},
        {"detail editing", &ScreenTour::openDetailEditing, {{"Done", "Fertig"}}},
        {"invalid amount", &ScreenTour::openInvalidAmount, {{"OK", "OK"}}},
        {"switcher", &ScreenTour::openSwitcher, {{"Back to Home", "Zurück zu Start"}}},
        {"accounts", &ScreenTour::openAccountsSwipe, {{"Add", "Hinzufügen"}, {"Delete", "Löschen"}}},
        {"transfer",
         &ScreenTour::openTransfer,
         {{"Amount", "Betrag"}, {"From Account", "Von Konto"}, {"To Account", "Nach Konto"}, {"Save", "Speichern"}}},
        {"spend",
         &ScreenTour::openSpend,
         {{"Add", "Hinzufügen"}, {"Details of Groceries", "Details zu Groceries"}, {"Groceries", "Groceries"}}},
        {"spend subcategories", &ScreenTour::openFirstSpendCategory, {{"Back to Spend", "Zurück zu Ausgaben"}}},
        {"earn", &ScreenTour::openEarn, {{"Details of Salary", "Details zu Salary"}}},
        {"earn subcategories", &ScreenTour::openFirstEarnCategory, {{"Add", "Hinzufügen"}}},
        {"amount entry",
         &ScreenTour::openSpendAmount,
         {{"Amount", "Betrag"}, {"Check #", "Scheck-Nr."}, {"Payee/From", "Empfänger/Von"}, {"Memo", "Notiz"}}},
        {"export", &ScreenTour::openExport, {{"Export Data", "Exportieren"}}},
        {"export formats", &ScreenTour::openExportFormats, {{"Email (CSV)", "E-Mail (CSV)"}}},
        {"undo bar",
         &ScreenTour::openDeletedEntry,
         {{"Delete entry Gifts −$5.00", "Buchung Gifts −5,00\u00a0€ löschen"}, {"Undo", "Rückgängig"}}},
        {"undone", &ScreenTour::openUndone, {{"Redo", "Wiederholen"}}},
        {"recently deleted", &ScreenTour::openRecentlyDeleted, {{"Recently Deleted", "Zuletzt gelöscht"}}},
    };
    // The English translator is loaded but not installed; it is there to be looked up in. The
    // German one is both installed and looked up in. If a catalogue does not load, the test stops
    // here, as the language check would otherwise pass on empty lookups.
    QTranslator english, german;
    ASSERT_TRUE(english.load(QStringLiteral("brindlet_en"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    ASSERT_TRUE(german.load(QStringLiteral("brindlet_de"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    // English has to come first: the German translator is installed at the start of the second
    // pass and stays until after the loop.
    for (const bool inGerman : {false, true}) {
        if (inGerman) QCoreApplication::installTranslator(&german);
        // The translator turns the words, this setting the amounts and dates, so both have to
        // change together. Both are set before launch() so that the screens are built in the right
        // language.
        format::setDeviceLocale(inGerman ? "de_DE" : "en_US");
        for (const ScreenCase& screen : cases) {
            SCOPED_TRACE(std::string(screen.name) + (inGerman ? " (German)" : ""));
            // A launch for each case lets its open method start from the first screen, not from
            // wherever the previous case ended.
            launch();
            (this->*screen.open)();
            checkWhatShows(screen, inGerman, english, german);
            // The visible alerts and sheets are kept in static lists, apart from the window.
            // Closing them here, with an index that is no button's, keeps a question from reaching
            // into the next case.
            for (auto* alert : toolkit::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(-1);
            for (auto* sheet : toolkit::ActionSheet::visibleSheets()) sheet->dismissWithClickedButtonIndex(-1);
        }
    }
    // The translator acts on the whole application, and the tests that follow compare English
    // names.
    QCoreApplication::removeTranslator(&german);
}

// A screen reader hears each control Tab reaches and each row the arrows reach, by name.
TEST_F(AccessibilityTest, TabAndTheArrowsRaiseNamedFocusEvents) {
    launch();
    // Comes after the launch, so the focus changes of building the first screen are not heard.
    listenToFocus();
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(lastHeard().name, "Main Account");
    pressKey(Qt::Key_Tab); // the find row: its field and its filters
    EXPECT_EQ(lastHeard().name, "Find");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(lastHeard().name, "Filters");
    // Tab enters the history as one stop, and the event comes from a row, not from the table, so
    // the reader speaks the entry straight away.
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(lastHeard().role, QAccessible::ListItem);
    EXPECT_TRUE(lastHeard().name.startsWith("Corner Market, Groceries, -$33.10")) << lastHeard().name.toStdString();
    pressKey(Qt::Key_Down);
    EXPECT_EQ(lastHeard().role, QAccessible::ListItem);
    EXPECT_TRUE(lastHeard().name.startsWith("Acme Corp, Salary, $2,000.00")) << lastHeard().name.toStdString();
    // The state has to move along with the event: a reader that asks the rows must find the focus
    // on the one just heard and gone from the other.
    EXPECT_TRUE(historyRow(1)->state().focused);
    EXPECT_FALSE(historyRow(0)->state().focused);
    pressKey(Qt::Key_Up);
    EXPECT_TRUE(lastHeard().name.startsWith("Corner Market")) << lastHeard().name.toStdString();
    // From a row, Tab leaves the whole list and does not step to the next entry; the arrows do
    // that.
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(lastHeard().name, "Earn");

    // An alert's buttons, by the arrows.
    openClearAll();
    pressKey(Qt::Key_Right);
    const Heard first = lastHeard();
    pressKey(Qt::Key_Right);
    const Heard second = lastHeard();
    // Compared as a set, so the test does not settle which button the first arrow reaches. If the
    // second press stayed on the same button the set would have one name and the check would fail.
    EXPECT_EQ(QSet<QString>({first.name, second.name}), QSet<QString>({"Cancel", "OK"}));
    EXPECT_EQ(second.role, QAccessible::Button);
    pressKey(Qt::Key_Escape);

    // A picker's rows, as the arrows turn its column.
    home().toggleReconcile();
    openTransfer();
    auto* transfer = top<EditingGetTransferAmountViewController>();
    ASSERT_NE(transfer, nullptr);
    toolkit::PickerWheel* to = transfer->datamodePickerView->wheel(1);
    // Focus is given directly, with the reason Tab would give, instead of counting the stops
    // before the wheel. The wheel is then heard as its selected row.
    to->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(lastHeard().role, QAccessible::ListItem);
    EXPECT_EQ(lastHeard().name, to->title(to->selectedRow()));
    const int before = to->selectedRow();
    // Moves toward a row that exists whichever one is selected at first: down from row 0,
    // otherwise up. With a fixed direction the wheel could already stand at its end and nothing
    // would be heard.
    pressKey(before == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(lastHeard().name, to->title(to->selectedRow()));
    EXPECT_NE(to->selectedRow(), before);
}

// The actions a reader offers do what a finger does: a row's Press opens it and its Delete
// deletes it, a button's Press taps it, a switch's Toggle turns it, a picker row's Press chooses it.
TEST_F(AccessibilityTest, ActionsTapAndDeleteAsAFingerDoes) {
    launch();
    QAccessibleInterface* row = historyRow(0);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->actionInterface(), nullptr);
    // The lists are compared in order, Press before Delete. Qt has no standard name for a delete
    // action, so that one is a plain string, and the same string is used to trigger it below.
    EXPECT_EQ(row->actionInterface()->actionNames(),
              QStringList({QAccessibleActionInterface::pressAction(), QStringLiteral("Delete")}));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    auto* detail = top<DetailViewController>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->transaction()->payee(), "Corner Market");
    pressKey(Qt::Key_Escape);

    // The row is fetched again because the detail screen was opened and closed in between.
    historyRow(0)->actionInterface()->doAction(QStringLiteral("Delete"));
    settle();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE payee = 'Corner Market'"), "0");
    // The first count shows that the entry is gone, this one that nothing else went with it: of
    // the two seeded entries one is left.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "1");

    // Reconciling, a row offers no Delete.
    home().toggleReconcile();
    settle();
    // After the deletion row 0 is the Salary entry, the one that remains.
    EXPECT_EQ(historyRow(0)->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    home().toggleReconcile();

    accessible(home().spendButton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    ASSERT_NE(top<SpendCatViewController>(), nullptr);
    // Found by name and role, as a reader would find it. The category also shows under its bare
    // name, "Groceries", so the button needs a name that tells what it does.
    QAccessibleInterface* details = showingNamed("Details of Groceries", QAccessible::Button);
    ASSERT_NE(details, nullptr);
    details->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    auto* editor = top<EditingSpendCatViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textField->text(), "Groceries");

    QAccessibleInterface* subcategories = accessible(editor->switchSubs);
    EXPECT_EQ(subcategories->role(), QAccessible::CheckBox);
    EXPECT_TRUE(subcategories->state().checkable);
    EXPECT_FALSE(subcategories->state().checked);
    // The interface fetched before the toggle is asked again afterwards. Its checked state has to
    // follow the switch, not the moment it was fetched.
    subcategories->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(editor->switchSubs->isOn());
    EXPECT_TRUE(subcategories->state().checked);
    tapLeft(); // Cancel

    pressKey(Qt::Key_Escape);
    openTransfer();
    toolkit::PickerWheel* from = top<EditingGetTransferAmountViewController>()->datamodePickerView->wheel(0);
    QAccessibleInterface* column = accessible(from);
    ASSERT_EQ(column->childCount(), 2);
    // With exactly two rows, which the ASSERT above makes sure of, 1 - 0 = 1 and 1 - 1 = 0 give
    // the row that is not selected.
    const int other = 1 - from->selectedRow();
    EXPECT_FALSE(column->child(other)->state().selected);
    column->child(other)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(from->selectedRow(), other);
    EXPECT_TRUE(column->child(other)->state().selected);
    // Choosing through the action has to reach the form as well as the wheel, so the label of the
    // transfer screen is compared too.
    EXPECT_EQ(top<EditingGetTransferAmountViewController>()->labelFrom->text(), nameOf(column->child(other)));
}

// What the menu or the PIN screen lies over does not show to a reader, and shows again once
// uncovered; the PIN field reads its placeholder and never the digits typed.
TEST_F(AccessibilityTest, WhatTheMenuOrThePinScreenCoversDoesNotShow) {
    launch();
    // Establishes that the row shows to begin with; otherwise finding it hidden under the menu
    // would prove nothing.
    ASSERT_TRUE(isShowing(historyRow(0)));
    openMenu();
    EXPECT_FALSE(isShowing(historyRow(0)));
    EXPECT_TRUE(isShowing(accessible(home().menuTableView)));
    tap(navigation().navigationBar()->rightView()); // Done
    EXPECT_TRUE(isShowing(historyRow(0)));

    // The PIN is saved first and the app launched again, so that the login screen lies over the
    // home screen from the start.
    app().savePIN("2468");
    launch();
    LoginViewController* pin = window->loginViewController();
    ASSERT_NE(pin, nullptr);
    QAccessibleInterface* field = accessible(pin->textPassword1);
    EXPECT_TRUE(isShowing(field));
    EXPECT_EQ(nameOf(field), "Enter PIN");
    EXPECT_TRUE(field->state().passwordEdit);
    for (QWidget* beneath :
         std::initializer_list<QWidget*>{home().earnButton, home().historyTableView, navigation().navigationBar()})
        EXPECT_FALSE(isShowing(accessible(beneath))) << beneath->objectName().toStdString();
    // Typed in two halves so that the field can be read while it holds two digits. The reader may
    // learn how many there are, but the text it gets must differ from "24". The second half
    // completes the PIN.
    type("24");
    EXPECT_EQ(field->textInterface()->characterCount(), 2);
    EXPECT_NE(field->textInterface()->text(0, 2), "24");
    type("68");
    // Waits for the home screen to show instead of checking at once, as uncovering it may take a
    // moment.
    EXPECT_TRUE(waitUntil([&] { return isShowing(accessible(home().earnButton)); }));
}

// Extents are where the window draws the phone: twice as far and twice as large at twice the
// size, every one of them inside the window.
TEST_F(AccessibilityTest, ExtentsFollowTheWindowsScale) {
    launch();
    // Interfaces report rectangles in screen coordinates. Subtracting the window's origin, read
    // after the resize, keeps its place on the desktop out of the comparison.
    auto extents = [this](QSize size) {
        window->window().resize(size);
        settle();
        const QPoint origin = window->window().mapToGlobal(QPoint(0, 0));
        std::vector<QRect> rects;
        for (QAccessibleInterface* node : showing()) rects.push_back(node->rect().translated(-origin));
        return rects;
    };
    const std::vector<QRect> single = extents({320, 480});
    // The window stays at this size to the end of the test, and the last check relies on that: the
    // Earn button at (5, 419) is expected at (10, 838).
    const std::vector<QRect> twice = extents({640, 960});
    // The two lists are compared by index, which works because both follow the order of the tree;
    // a node that showed at one size alone would shift the rest. The check on the count keeps an
    // almost empty list from passing.
    ASSERT_EQ(single.size(), twice.size());
    ASSERT_GT(single.size(), 10u);
    for (std::size_t i = 0; i < single.size(); ++i) {
        SCOPED_TRACE(i);
        // Whole pixels allow for rounding: half a pixel lost at the single size doubles to one. A
        // width or height lies between two rounded edges, so it may be off by two.
        EXPECT_LE(std::abs(twice[i].x() - 2 * single[i].x()), 1);
        EXPECT_LE(std::abs(twice[i].y() - 2 * single[i].y()), 1);
        EXPECT_LE(std::abs(twice[i].width() - 2 * single[i].width()), 2);
        EXPECT_LE(std::abs(twice[i].height() - 2 * single[i].height()), 2);
        EXPECT_TRUE(QRect(0, 0, 640, 960).contains(twice[i])) << twice[i].x() << "," << twice[i].y();
    }
    // The Earn button: 150 × 50 points at (5, 419) of the phone.
    EXPECT_EQ(accessible(home().earnButton)->rect().translated(-window->window().mapToGlobal(QPoint(0, 0))),
              QRect(10, 838, 300, 100));
}
