#pragma once

#include "core/AppDelegate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindlet::test {

// A secret store held in memory, so tests never touch the user's keychain. It answers at once,
// or, while `holdAnswers` is set, only when a test calls answerHeld().
class MemoryCredentialStore final : public CredentialStore {
public:
    void readPassword(const std::string& key, ReadDone done) override;
    void writePassword(const std::string& key, const std::string& password, WriteDone done) override;
    void answerHeld();

    std::map<std::string, std::string> secrets;
    bool refuseWrites = false;
    bool holdAnswers = false;
    // No keyring runs: reads answer that none answered.
    bool noKeyring = false;

private:
    std::vector<std::function<void()>> held_;
};

// Records what the application object asks of the window, in order.
class RecordingWindow final : public WindowHost {
public:
    void showHomeScreen() override { calls.push_back("home"); }
    void showLogin() override { calls.push_back("login"); }
    void showAlert(const std::string& title, const std::string& message) override {
        calls.push_back("alert " + title + " " + message);
        alerts.push_back({title, message});
    }
    void releaseSharedEditor() override { calls.push_back("release editor"); }
    // Apart from the calls, so tests of the other calls see them as before.
    void actionRecorded(const std::string& name, bool offerUndo) override {
        actions.push_back(offerUndo ? name + " (undo offered)" : name);
    }
    void ledgerReloaded() override { ++reloads; }

    struct Alert {
        std::string title, message;
    };
    std::vector<std::string> calls;
    std::vector<Alert> alerts;
    std::vector<std::string> actions;
    int reloads = 0;
};

// Every row of a query as texts (NULL as "NULL"); throws when the query does not prepare.
std::vector<std::vector<std::string>> rowsOf(sqlite3* db, const std::string& sql);
// The whole file as rows: the schema and every row of every table, named by table.
std::vector<std::vector<std::string>> contentsOf(sqlite3* db);
// The typed values of every row of a table in key order, one text a row, prefixed by the table.
std::vector<std::string> dumpTable(Database& db, const std::string& table);
// Every row of the ledger's tables and of tblPIN in key order, each value with its type: what an
// undo gives back exactly (the journal's own tables are left out).
std::vector<std::string> dumpLedger(Database& db);

// Runs an SQL script of tests/fixtures on a connection.
void runFixture(Database& db, const std::string& fixtureName);

// An application object on a temporary documents folder, settings file and secret store.
class TestLedger {
public:
    enum class Start { FromSeed, Empty };
    explicit TestLedger(Start start = Start::FromSeed);
    ~TestLedger();

    // Runs the start-up sequence (once the file is in place), or stops and starts again.
    AppDelegate& start();
    // Stops, then starts a new application object, with `window` if any.
    AppDelegate& restart(WindowHost* window = nullptr);
    void stop();
    AppDelegate& app() { return *app_; }
    Database* db() { return app_->database(); }

    // Writes a working file from an SQL script of tests/fixtures before the first start.
    void installFixture(const std::string& fixtureName);
    void writeSetting(const std::string& key, const std::string& value);
    std::string settingsFile() const { return environment_.settingsFile; }
    std::string documentsFolder() const { return environment_.documentsFolder; }
    MemoryCredentialStore& credentials() { return *credentials_; }

    // Direct SQL on the working file: every row of a query as texts (NULL as "NULL").
    std::vector<std::vector<std::string>> rows(const std::string& sql);
    // The whole file as rows: the schema and every row of every table, named by table.
    std::vector<std::vector<std::string>> snapshot();
    std::string scalar(const std::string& sql);
    // dumpLedger() of the working file.
    std::vector<std::string> dump();
    void exec(const std::string& sql);

    // A transaction row written directly; answers its key.
    int64_t addRow(const std::string& category, const std::string& subcategory, const std::string& amount,
                   const std::string& income, double date, const std::string& accountID = "1",
                   const std::string& reconcile = "1");
    // A category row written directly; answers its key.
    int64_t addCategory(const std::string& name, const std::string& income, const std::string& budget,
                        const std::string& accountID = "1", const std::string& budgetON = "1",
                        const std::string& subsON = "1");
    int64_t addSubCategory(const std::string& category, const std::string& subcategory, const std::string& income);
    int64_t addAccount(const std::string& name, const std::string& setDefault = "0");

private:
    QTemporaryDir folder_;
    AppEnvironment environment_;
    std::shared_ptr<MemoryCredentialStore> credentials_;
    std::unique_ptr<AppDelegate> app_;
};

} // namespace brindlet::test

namespace brindlet::test {

// A started ledger with the seed's starter categories taken away, so figures and lists show
// only what a test writes.
class LedgerTest : public ::testing::Test {
protected:
    LedgerTest() {
        ledger.start();
        ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
    }
    AppDelegate& app() { return ledger.app(); }
    Database* db() { return ledger.db(); }

    TestLedger ledger;
};

// Seconds since 1970 for a day of 2026 at noon UTC, for readable dates in tests.
inline double day(int dayOfYear) { return 1767268800.0 + (dayOfYear - 1) * 86400.0; }

} // namespace brindlet::test
