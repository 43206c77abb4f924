#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace brindlet {

// The answer of every operation that writes to the working file: done, or failed with the reason
// (the engine's own message, from sqlite3_errmsg, wherever the engine refused the write).
//
//     if (const WriteResult saved = record.updateTransactionValues(); !saved) keepEditorOpen(saved.why());
//
// A failed write changed nothing in the file, and the record or list it was for shows what the file
// holds. The user has already been told through the application object's failure reporter
// (LedgerContext::reportWriteFailure); callers only decide whether to go on.
class WriteResult {
public:
    static WriteResult done() { return WriteResult(); }
    static WriteResult failed(std::string why) { return WriteResult(std::move(why)); }

    bool succeeded() const { return succeeded_; }
    explicit operator bool() const { return succeeded_; }
    // The reason of a failure; empty when the write was done.
    const std::string& why() const { return why_; }

private:
    WriteResult() = default;
    explicit WriteResult(std::string why) : succeeded_(false), why_(std::move(why)) {}

    bool succeeded_ = true;
    std::string why_;
};

// The answer of an insert: the new row's key, or -1 with the reason when no row was inserted.
struct InsertResult {
    int64_t key = -1;
    WriteResult result = WriteResult::done();

    bool inserted() const { return result.succeeded(); }
    explicit operator bool() const { return inserted(); }
};

} // namespace brindlet
