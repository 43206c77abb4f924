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
// and the hosts of the Google delivery. Save writes the settings file; a typed password goes to
// the secret store only, and when the store does not keep it nothing is saved.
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
    void showValues(const Settings& values);
    Settings shownValues() const;
    void askForStoredPassword();
    void save();
    void passwordAnswered(int request, bool stored);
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
    bool passwordKnown_ = false;
};

} // namespace brindlet
