#pragma once

// An import from a file into the working file, as the review screen and `brindlet import` run it:
//
//     LedgerImport import(app, path, {.columns = remembered});
//     if (auto problem = import.survey()) return fail(problem->message.shown());
//     ...ask for the mapping (import.surveyed().mappingProblem) or the date order (no dateOrder),
//        then import.choose(options) and survey() again
//     if (auto problem = import.review()) return fail(problem->message.shown());
//     ...the user ticks and maps on import.reviewed()
//     const ImportWritten written = import.write();
//
// The write is one action of the journal ("Import 412 entries from bank.qif"), in one SQL
// transaction, after a snapshot of the file: undo takes the whole import back.

#include "ImportReader.h"
#include "ImportReview.h"
#include "backup/Snapshot.h"
#include "db/Database.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brindlet {
class AppDelegate;
}

namespace brindlet::importing {

// The review's questions answered from the working file.
class SqlLedgerLookup final : public LedgerLookup {
public:
    SqlLedgerLookup(Database& database, bool sharedCategories);

    std::vector<LedgerEntry> entriesBetween(const std::string& account, double from, double to) override;
    bool hasCategory(const std::string& account, const std::string& income, const std::string& category,
                     const std::string& subcategory) override;
    // The key of the account of that name; none when the ledger has no such account.
    std::optional<int64_t> accountKey(const std::string& name);

private:
    Database& database_;
    bool shared_;
    std::map<std::string, std::optional<int64_t>> accounts_;
};

// How far a long reading or write has come: `done` of `total` (bytes while reading, rows while
// writing). Answers false to cancel: then nothing is written.
using ImportProgress = std::function<bool(uint64_t done, uint64_t total)>;

// What became of write().
struct ImportWritten {
    enum class Outcome { Written, NothingTicked, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    size_t entries = 0; // the rows written (a transfer counts once)
    std::string name;   // the action's name
    WriteResult result = WriteResult::done();
    // The snapshot taken before, or why none could be kept (the import went on all the same).
    backup::Taken snapshot;
};

// The name of the import's action, in the user's words: "Import 42 entries from bank.csv".
std::string importActionName(const std::string& fileName, int64_t entries);

class LedgerImport {
public:
    // `app` has the working file open; `path` is the file to read.
    LedgerImport(AppDelegate& app, std::string path, ImportOptions options = {}, std::string chosenAccount = {});
    ~LedgerImport();
    LedgerImport(const LedgerImport&) = delete;
    LedgerImport& operator=(const LedgerImport&) = delete;

    // Reads the file once (ImportReader::survey); a problem when it cannot be imported, or cannot be opened.
    std::optional<ImportProblem> survey();
    const ImportSurvey& surveyed() const { return reader_->surveyed(); }
    // New options (a chosen date order, a mapping): survey() runs again with them.
    void choose(ImportOptions options);
    const ImportOptions& options() const { return options_; }
    // What must still be settled before review(): the mapping (a problem), the date order.
    bool needsMapping() const { return surveyed().mappingProblem.has_value(); }
    bool needsDateOrder() const { return !surveyed().dateOrder.has_value(); }

    // Reads the rows and decides them against the ledger; `progress` counts bytes read. A
    // problem when the file cannot be read, or when `progress` cancelled (then cancelled()).
    std::optional<ImportProblem> review(const ImportProgress& progress = {});
    bool cancelled() const { return cancelled_; }
    ImportReview& reviewed() { return *review_; }
    const ImportReview& reviewed() const { return *review_; }
    const std::string& chosenAccount() const { return chosenAccount_; }
    // The file's name, as the action names it.
    std::string fileName() const;

    // Writes the ticked rows as one action, after a snapshot; `progress` counts rows written.
    ImportWritten write(const ImportProgress& progress = {});

    // Remembers the mapping in use for files with this header (CSV only; the settings file). A
    // write does so; the next survey of a file with that header uses it, unless columns are chosen.
    void rememberMapping() const;

private:
    AppDelegate& app_;
    std::string path_;
    ImportOptions options_;
    std::string chosenAccount_;
    std::ifstream file_;
    std::unique_ptr<ImportReader> reader_;
    std::unique_ptr<SqlLedgerLookup> ledger_;
    std::unique_ptr<ImportReview> review_;
    bool cancelled_ = false;
};

} // namespace brindlet::importing
