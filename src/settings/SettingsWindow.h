#pragma once

#include "core/Settings.h"
#include "core/AppEnvironment.h"

#include <QTimer>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brindlet {

class ToggleSwitch;

// The settings program's window: the ledger's switches and category scope, the Google account
// and the hosts of the Google delivery, the sync server and its ledger. Save writes the settings
// file; a typed password goes to the secret store only, and when the store does not keep it
// nothing is saved.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(AppEnvironment environment, QWidget* parent = nullptr);

    // How long a secret store may take before the window says that none answers.
    void setAnswerTimeout(int milliseconds);

private:
    enum class Tone { Neutral, Good, Bad };

    void buildLayout();
    void addSection(QGridLayout* grid, const QString& title, const QString& description = {});
    void addRow(QGridLayout* grid, const QString& title, const QString& description, QWidget* control);
    // A password field, and below it the note of what the keyring holds.
    void addPasswordRow(QGridLayout* grid, const char* name, const char* noteName, QLineEdit*& field, QLabel*& note);
    void showValues(const Settings& values);
    Settings shownValues() const;
    void askForStoredPasswords();
    void save();
    void storeNextPassword(int request);
    void passwordAnswered(int request, bool stored, QLineEdit* field);
    void syncNow();
    void synced(const QString& text, bool good);
    void keyringSilent();
    void writeValues(const Settings& values, bool passwordStored);
    QString damagedFileText() const;
    void setBusy(bool busy);
    void showStatus(const QString& text, Tone tone);
    void showPasswordNote(const QString& text);

    AppEnvironment environment_;
    ToggleSwitch* showDetails_;
    ToggleSwitch* autoClear_;
    QComboBox* catScope_;
    QLineEdit* userID_;
    QLineEdit* password_;
    QLabel* passwordNote_;
    QLineEdit* accountsHost_;
    QLineEdit* docsHost_;
    QLineEdit* mailDomain_;
    QLineEdit* syncServer_;
    QLineEdit* syncUser_;
    QLineEdit* syncPassword_;
    QLabel* syncPasswordNote_;
    QLineEdit* syncLedger_;
    QPushButton* syncNow_;
    QLabel* status_;
    QPushButton* close_;
    QPushButton* save_;

    // The values as read: the scope text is kept while the choice stays on per-account categories.
    Settings read_;
    QTimer readTimeout_;
    QTimer writeTimeout_;
    // Counts the saves; the store's answer to one that was given up on no longer saves anything.
    int request_ = 0;
    Settings pending_;
    // The typed passwords still to go to the store, each under its key, and whether the Google
    // one went (an older copy in the settings file then leaves it).
    std::vector<std::pair<const char*, QLineEdit*>> pendingPasswords_;
    bool googlePasswordStored_ = false;
    bool passwordKnown_ = false;
};

} // namespace brindlet
