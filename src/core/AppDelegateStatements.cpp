#include "AppDelegate.h"

#include "UserText.h"
#include "backup/Snapshot.h"
#include "format/Formatters.h"

#include <cstdlib>

namespace brindlet {
namespace {

// Cents as an amount text of the locale, as amount normalisation writes it: "12,34", ",05".
std::string amountTextOf(int64_t cents) {
    const int64_t whole = std::llabs(cents) / 100, fraction = std::llabs(cents) % 100;
    return (whole ? std::to_string(whole) : std::string()) + format::decimalSeparator() +
           (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

} // namespace

std::string centsText(int64_t cents) { return format::currencyText(static_cast<double>(cents) / 100.0); }

std::string statementDateText(double date) {
    return format::dateText(date, format::DateStyle::Medium, format::DateStyle::None);
}

int64_t AppDelegate::currentAccountKey() const { return std::strtoll(currentAccountID_.c_str(), nullptr, 10); }

std::optional<BankStatement> AppDelegate::lastStatement() {
    if (!database_.isOpen()) return std::nullopt;
    return BankStatement::latest(database(), currentAccountKey());
}

std::optional<BankStatement> AppDelegate::statementOfEntry(const Transaction& transaction) {
    if (!database_.isOpen()) return std::nullopt;
    return BankStatement::ofEntry(database(), transaction.primaryKey());
}

std::set<int64_t> AppDelegate::reconciledEntries() {
    return database_.isOpen() ? BankStatement::reconciledEntries(database(), currentAccountKey()) : std::set<int64_t>{};
}

int64_t AppDelegate::clearedCents() {
    return database_.isOpen() ? BankStatement::clearedCents(database(), currentAccountKey()) : 0;
}

WriteResult AppDelegate::finishStatement(double date, int64_t balanceCents) {
    const int64_t account = currentAccountKey();
    const std::string when = statementDateText(date);
    int64_t adjustment = 0;
    const WriteResult finished = journaled(
        "Could Not Finish Statement", Offer::Undo, nullptr,
        [&] {
            // The difference goes in as one cleared entry, so the cleared balance meets the statement's.
            adjustment = balanceCents - BankStatement::clearedCents(database(), account);
            if (adjustment != 0) {
                const InsertResult added = BankStatement::insertAdjustment(
                    database(), account, date, adjustment, amountTextOf(adjustment), kStatementPayee + when);
                if (!added) return added.result;
            }
            return BankStatement::finish(database(), account, date, balanceCents).result;
        },
        [&] {
            if (adjustment == 0) return userText(QT_TRANSLATE_NOOP("Brindlet", "Finish statement of %1"), {when});
            return userText(QT_TRANSLATE_NOOP("Brindlet", "Finish statement of %1 with an adjustment of %2"),
                            {when, centsText(adjustment)});
        });
    if (finished) {
        loadTransactions();
        loadTransactionsPending();
    }
    return finished;
}

// Before what deletes many rows at once, a copy of the whole file: the journal can take the delete
// back, the copy outlives the journal. The operation goes on without one, and the user is told.
void AppDelegate::snapshotBeforeRemoving(backup::Reason reason) {
    const backup::Taken taken = backup::snapshotBefore(workingDatabasePath(), reason);
    if (taken || !windowHost_) return;
    windowHost_->showAlert(userText(QT_TRANSLATE_NOOP("Brindlet", "No Snapshot Kept")),
                           userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet could not keep a snapshot of the file "
                                                                  "first (%1). Undo can still take this back."),
                                    {taken.problem.detail}));
}

} // namespace brindlet
