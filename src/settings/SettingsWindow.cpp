/*
 * Shows the settings form, fills it from the settings file and writes it back when the user saves.
 * The constructor builds the widgets, loads the values into them and then asks the credential
 * store whether a password is kept. A save checks the hosts and the mail domain first; a typed
 * password then goes to the store, and the file is written only after the store confirms it.
 * Between those two steps pending_ holds the values to write, and request_ tells the current save
 * from one already given up. read_ mirrors what was last read or written.
 */
#include "SettingsWindow.h"

#include "BackupsSection.h"
#include "ToggleSwitch.h"
#include "core/Settings.h"
#include "export/DocsService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brindlet {
namespace {

// In milliseconds, so ten seconds; both timers use it until setAnswerTimeout gives them another
// interval.
constexpr int kDefaultAnswerTimeout = 10000;

// Row texts stay on one line: a grid row cannot grow for a wrapped label, the window widens instead.
QLabel* makeLabel(const QString& text, QWidget* parent, double scale = 1.0, bool bold = false, bool dim = false,
                  bool wrap = false) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    // The scale multiplies the label's default point size, so 1.1 on a 10 point font gives 11
    // points.
    if (scale != 1.0) font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(wrap);
    // The dim colour is the palette's own placeholder colour, so it follows the desktop's light or
    // dark theme.
    if (dim) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
        label->setPalette(palette);
    }
    return label;
}

QLineEdit* makeField(const QString& name, const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    field->setMinimumWidth(230);
    return field;
}

// Surrounding blanks are cut off, so a field holding only spaces counts as empty. The password is
// not read through here.
std::string fieldText(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

// A default host or domain shows as an empty field with the default as its placeholder.
QString shownHost(const std::string& value, const std::string& absent) {
    // The comparison is exact: a host that differs from the default by a single character, such as
    // a trailing slash, is shown in full.
    return value == absent ? QString() : QString::fromStdString(value);
}

// The way back from shownHost: an empty field gives the default again, so showing and saving an
// untouched default does not change it.
std::string hostOrDefault(const QLineEdit* field, const std::string& absent) {
    const std::string text = fieldText(field);
    return text.empty() ? absent : text;
}

} // namespace

SettingsWindow::SettingsWindow(AppEnvironment environment, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)) {
    setWindowTitle(tr("Brindlet Settings"));
    // The widgets must exist before showValues fills them, and showValues must have set read_
    // before the check for a damaged file below.
    buildLayout();
    showValues(Settings::read(environment_.settingsFile));
    if (read_.fileDamaged) showStatus(damagedFileText(), Tone::Bad);

    readTimeout_.setSingleShot(true);
    readTimeout_.setInterval(kDefaultAnswerTimeout);
    connect(&readTimeout_, &QTimer::timeout, this,
            [this] { showPasswordNote(tr("No keyring answers, so a password cannot be saved now.")); });
    writeTimeout_.setSingleShot(true);
    writeTimeout_.setInterval(kDefaultAnswerTimeout);
    // When the store takes too long over a write, keyringSilent gives up that save and hands the
    // form back to the user.
    connect(&writeTimeout_, &QTimer::timeout, this, &SettingsWindow::keyringSilent);
    askForStoredPassword();
}

void SettingsWindow::setAnswerTimeout(int milliseconds) {
    // The constructor may already have started this timer. QTimer starts an active timer afresh
    // when its interval changes, so the wait then counts from this call.
    readTimeout_.setInterval(milliseconds);
    writeTimeout_.setInterval(milliseconds);
}

void SettingsWindow::buildLayout() {
    // Runs once, from the constructor; the other methods use the widget pointers set here without
    // checking them. The widgets belong to the window, which deletes them.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 18);
    page->setSpacing(14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(14);
    auto* icon = new QLabel(this);
    // The pixmap is taken once, so an application icon set after the window is built does not show
    // here.
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    heading->addWidget(icon, 0, Qt::AlignTop);
    auto* headingText = new QVBoxLayout;
    headingText->setSpacing(2);
    headingText->addWidget(makeLabel(tr("Brindlet Settings"), this, 1.45, true));
    headingText->addWidget(makeLabel(tr("How Brindlet shows and files your entries, and where it sends exports."), this,
                                     1.0, false, true, true));
    heading->addLayout(headingText, 1);
    page->addLayout(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(4);
    // The text column takes all spare width, which keeps the controls at the right edge when the
    // window grows.
    grid->setColumnStretch(0, 1);

    addSection(grid, tr("Ledger"));
    showDetails_ = new ToggleSwitch(this);
    showDetails_->setObjectName(kshowDetail);
    addRow(grid, tr("Show Details"), tr("History rows show the payee, check number and memo."), showDetails_);
    autoClear_ = new ToggleSwitch(this);
    autoClear_->setObjectName(kautoClear);
    addRow(grid, tr("Auto Clear"), tr("New spend and earn entries are marked as cleared."), autoClear_);
    catScope_ = new QComboBox(this);
    catScope_->setObjectName(kcatScope);
    // The order of the two items matters: showValues and shownValues treat index 0 as separate and
    // index 1 as shared.
    catScope_->addItem(tr("Separate for each account"));
    catScope_->addItem(tr("Shared by all accounts"));
    addRow(grid, tr("Category Scope"), tr("Categories, budgets and the budget start date."), catScope_);

    addSection(grid, tr("Google Documents"));
    userID_ = makeField("googleUserID", tr("name@gmail.com"), this);
    addRow(grid, tr("User ID"), tr("The account that receives exported spreadsheets."), userID_);
    password_ = makeField("googlePassword", tr("Type a new password"), this);
    password_->setEchoMode(QLineEdit::Password);
    password_->setClearButtonEnabled(false);
    // This text stands until askForStoredPassword gets an answer or times out, or until a save
    // stores a password.
    passwordNote_ = makeLabel(tr("Asking the keyring…"), this, 0.9, false, true, true);
    passwordNote_->setObjectName("passwordNote");
    addRow(grid, tr("Password"), QString(), password_);
    // rowCount() is the next free row, so the note lands directly below the password field, in the
    // column of the controls.
    grid->addWidget(passwordNote_, grid->rowCount(), 1);

    addSection(grid, tr("Servers"), tr("Leave these empty to use Google's own servers."));
    accountsHost_ = makeField(kGoogleAccountsBaseURLKey, Settings::kPublicAccountsBaseURL, this);
    addRow(grid, tr("Sign-in host"), QString(), accountsHost_);
    docsHost_ = makeField(kGoogleDocsBaseURLKey, Settings::kPublicDocsBaseURL, this);
    addRow(grid, tr("Documents host"), QString(), docsHost_);
    mailDomain_ = makeField(kGoogleMailDomainKey, Settings::kPublicMailDomain, this);
    addRow(grid, tr("Mail domain"), tr("Added to a user ID without an @."), mailDomain_);

    addSection(grid, tr("Backups"));
    auto* backups = new BackupsSection(environment_.documentsFolder, this);
    grid->addWidget(backups, grid->rowCount(), 0, 1, 2);
    // The backups section has no message line of its own; what it tells appears in the window's
    // status line.
    connect(backups, &BackupsSection::told, this,
            [this](const QString& text, bool good) { showStatus(text, good ? Tone::Good : Tone::Bad); });
    page->addLayout(grid);

    page->addStretch(1);
    status_ = makeLabel(QString(), this, 1.0, false, false, true);
    status_->setObjectName("status");
    // Hidden, the label takes no room in the layout; the first showStatus makes it visible.
    status_->hide();
    page->addWidget(status_);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    auto* nextStart = makeLabel(tr("Changes apply the next time Brindlet starts."), this, 1.0, false, true);
    nextStart->setObjectName("nextStartNote");
    footer->addWidget(nextStart, 1);
    close_ = new QPushButton(tr("Close"), this);
    close_->setObjectName("close");
    save_ = new QPushButton(tr("Save"), this);
    save_->setObjectName("save");
    save_->setDefault(true);
    footer->addWidget(close_);
    footer->addWidget(save_);
    page->addLayout(footer);

    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(save_, &QPushButton::clicked, this, &SettingsWindow::save);
    // The window is a plain QWidget, and Qt's default button answers Enter only inside a QDialog,
    // so each field passes Enter on to save itself.
    for (QLineEdit* field : {userID_, password_, accountsHost_, docsHost_, mailDomain_})
        connect(field, &QLineEdit::returnPressed, this, &SettingsWindow::save);
}

void SettingsWindow::addSection(QGridLayout* grid, const QString& title, const QString& description) {
    // Read once, before anything is added: the heading makes the grid grow, and the description
    // has to go to the row right after it.
    const int row = grid->rowCount();
    auto* label = makeLabel(title, this, 1.1, true);
    label->setContentsMargins(0, row == 0 ? 0 : 14, 0, 2);
    grid->addWidget(label, row, 0, 1, 2);
    if (!description.isEmpty()) grid->addWidget(makeLabel(description, this, 0.9, false, true), row + 1, 0, 1, 2);
}

void SettingsWindow::addRow(QGridLayout* grid, const QString& title, const QString& description, QWidget* control) {
    const int row = grid->rowCount();
    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    text->setContentsMargins(0, 5, 0, 5);
    auto* label = makeLabel(title, this);
    // The buddy lets a mnemonic in the title move the focus to the control.
    label->setBuddy(control);
    text->addWidget(label);
    if (!description.isEmpty()) text->addWidget(makeLabel(description, this, 0.9, false, true));
    grid->addLayout(text, row, 0);
    grid->addWidget(control, row, 1, Qt::AlignRight | Qt::AlignVCenter);
    // The title is a separate label, so the control carries the same text as its name for screen
    // readers.
    control->setAccessibleName(title);
}

void SettingsWindow::showValues(const Settings& values) {
    showDetails_->setChecked(values.showDetail);
    autoClear_->setChecked(values.autoClear);
    // The whole record is kept, not only what the widgets show: shownValues takes the scope text
    // and the damage flag from it.
    read_ = values;
    // Whatever is not the shared scope appears as separate, even when its stored text is an
    // unusual one.
    catScope_->setCurrentIndex(values.categoryScope() == CategoryScope::Shared ? 1 : 0);
    userID_->setText(QString::fromStdString(values.googleUserID.value_or("")));
    accountsHost_->setText(shownHost(values.googleAccountsBaseURL, Settings::kPublicAccountsBaseURL));
    docsHost_->setText(shownHost(values.googleDocsBaseURL, Settings::kPublicDocsBaseURL));
    mailDomain_->setText(shownHost(values.googleMailDomain, Settings::kPublicMailDomain));
}

Settings SettingsWindow::shownValues() const {
    // Starts from the defaults. When the user turns a shared scope into a separate one, neither
    // branch below sets catScope, so the default scope stands.
    Settings values;
    values.showDetail = showDetails_->isChecked();
    values.autoClear = autoClear_->isChecked();
    // Any scope but the shared one keeps categories per account; the stored text stays as it was.
    if (catScope_->currentIndex() == 1)
        values.catScope = std::string(Settings::kSharedScope);
    else if (read_.categoryScope() != CategoryScope::Shared)
        values.catScope = read_.catScope;
    // Carried along because writeValues makes these values the new read_ after a successful write.
    values.fileDamaged = read_.fileDamaged;
    values.googleUserID = fieldText(userID_);
    values.googleAccountsBaseURL = hostOrDefault(accountsHost_, Settings::kPublicAccountsBaseURL);
    values.googleDocsBaseURL = hostOrDefault(docsHost_, Settings::kPublicDocsBaseURL);
    values.googleMailDomain = hostOrDefault(mailDomain_, Settings::kPublicMailDomain);
    return values;
}

void SettingsWindow::askForStoredPassword() {
    if (!environment_.credentials)
        return showPasswordNote(tr("No keyring answers, so a password cannot be saved now."));
    // Started before the request, so that a store that answers at once finds a running timer to
    // stop.
    readTimeout_.start();
    // The answer may come after the window is gone; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<SettingsWindow> self(this);
    auto shown = [self](std::optional<std::string> password, bool answered) {
        // A save may have stored a password while this answer was under way. The note already says
        // so, and the older answer must not replace it.
        if (!self || self->passwordKnown_) return;
        self->readTimeout_.stop();
        // Not answered and no password are different results: only after a real answer may the
        // window say that none is saved. The password itself is not shown. An answer that comes
        // after the timeout still replaces the note.
        if (!answered)
            self->showPasswordNote(tr("No keyring answers, so a password cannot be saved now."));
        else if (password)
            self->showPasswordNote(tr("A password is saved in the keyring."));
        else if (Settings::olderPassword(self->environment_.settingsFile))
            self->showPasswordNote(tr("A password is kept in the settings file; Brindlet moves it to the keyring "
                                      "at its next start."));
        else
            self->showPasswordNote(tr("No password is saved."));
    };
    environment_.credentials->readPassword(kGooglePasswordKey, std::move(shown));
}

void SettingsWindow::save() {
    // setBusy keeps the button disabled while the store is working, so a second call ends here and
    // cannot replace pending_ or request_ under the first.
    if (!save_->isEnabled()) return;
    // Nothing is saved, the password included, while the settings file cannot be written.
    if (read_.fileDamaged) return showStatus(damagedFileText(), Tone::Bad);
    const Settings values = shownValues();
    // The check comes before the password is sent, so a bad host leaves both the store and the
    // file untouched. The first bad field gets the focus.
    switch (DocsSettings::of(values).problem()) {
    case DocsSettings::Problem::None: break;
    case DocsSettings::Problem::AccountsHost:
        accountsHost_->setFocus();
        return showStatus(tr("The sign-in host must be an https:// address (http:// only for this computer)."),
                          Tone::Bad);
    case DocsSettings::Problem::DocsHost:
        docsHost_->setFocus();
        return showStatus(tr("The documents host must be an https:// address (http:// only for this computer)."),
                          Tone::Bad);
    case DocsSettings::Problem::MailDomain:
        mailDomain_->setFocus();
        return showStatus(tr("The mail domain must be a domain name such as gmail.com."), Tone::Bad);
    }
    // Not trimmed, unlike the other fields, since blanks can be part of a password.
    const std::string password = password_->text().toStdString();
    // An empty field means no change to the password: the store is not asked, and the settings go
    // straight to the file.
    if (password.empty()) return writeValues(values, false);
    if (!environment_.credentials) return keyringSilent();

    // The password goes first, so that a keyring that refuses it leaves everything as it was.
    pending_ = values;
    // The answer brings this number back. If save 1 times out, keyringSilent raises request_ to 2,
    // and a late answer to 1 no longer matches.
    const int request = ++request_;
    setBusy(true);
    showStatus(tr("Saving the password in the keyring…"), Tone::Neutral);
    // Must run before writePassword, since an immediate answer stops the timer; started
    // afterwards, it would fire for a save already finished.
    writeTimeout_.start();
    QPointer<SettingsWindow> self(this);
    environment_.credentials->writePassword(kGooglePasswordKey, password, [self, request](bool stored) {
        if (self) self->passwordAnswered(request, stored);
    });
}

void SettingsWindow::passwordAnswered(int request, bool stored) {
    // This part holds for a late answer too: the password is in the store, whatever became of the
    // save that sent it.
    if (stored) {
        passwordKnown_ = true;
        readTimeout_.stop();
        showPasswordNote(tr("A password is saved in the keyring."));
    }
    // From here on only the current save counts. A late answer must not release the form or write
    // pending_ for another one.
    if (request != request_) return;
    writeTimeout_.stop();
    setBusy(false);
    if (!stored)
        return showStatus(tr("The keyring did not keep the password, so nothing was saved. Clear the password to "
                             "save the other settings."),
                          Tone::Bad);
    // Emptied so that the next save does not send the same password again.
    password_->clear();
    writeValues(pending_, true);
}

// Reached from the write timer and from a save without any store. The typed password stays in its
// field, so the user can try again or clear it.
void SettingsWindow::keyringSilent() {
    ++request_; // its answer, should it come, no longer saves the other settings
    setBusy(false);
    showStatus(tr("No keyring answered, so nothing was saved and the password stays out of the settings file. "
                  "Start a keyring such as GNOME Keyring or KWallet, or clear the password to save the other "
                  "settings."),
               Tone::Bad);
}

void SettingsWindow::writeValues(const Settings& values, bool passwordStored) {
    const QString file = QDir::toNativeSeparators(QString::fromStdString(environment_.settingsFile));
    switch (values.write(environment_.settingsFile, passwordStored)) {
    case Settings::Written::Yes:
        // Updated only after a successful write, so a failed one leaves read_ at what the file was
        // last known to hold.
        read_ = values;
        showStatus(passwordStored ? tr("Settings saved, the password in the keyring.") : tr("Settings saved."),
                   Tone::Good);
        break;
    case Settings::Written::NotWritable:
        showStatus(tr("The settings file %1 cannot be written, so the settings were not saved.").arg(file), Tone::Bad);
        break;
    case Settings::Written::NotASettingsFile: showStatus(damagedFileText(), Tone::Bad); break;
    }
}

QString SettingsWindow::damagedFileText() const {
    const QString file = QDir::toNativeSeparators(QString::fromStdString(environment_.settingsFile));
    // The two cases need different advice: something that is not an ordinary file can only be
    // removed, while a damaged file may also be repaired. Both are taken from read_.
    if (read_.notAFile)
        return tr("The settings file %1 is not an ordinary file. Remove it, then save again.").arg(file);
    return tr("The settings file %1 is damaged. Repair or remove it, then save again.").arg(file);
}

void SettingsWindow::setBusy(bool busy) {
    // Locking the fields keeps them equal to pending_ until the store answers. The close button is
    // left out, so the user can leave during the wait.
    for (QWidget* control : std::initializer_list<QWidget*>{showDetails_, autoClear_, catScope_, userID_, password_,
                                                            accountsHost_, docsHost_, mailDomain_, save_})
        control->setEnabled(!busy);
}

void SettingsWindow::showStatus(const QString& text, Tone tone) {
    // Starts from the window's palette, not the label's, so a neutral message after a red one
    // returns to the normal text colour.
    QPalette palette = this->palette();
    if (tone == Tone::Good) palette.setColor(QPalette::WindowText, QColor(0x1d, 0x7a, 0x3e));
    if (tone == Tone::Bad) palette.setColor(QPalette::WindowText, QColor(0xb3, 0x26, 0x1e));
    status_->setPalette(palette);
    status_->setText(text);
    status_->show();
}

void SettingsWindow::showPasswordNote(const QString& text) { passwordNote_->setText(text); }

} // namespace brindlet
