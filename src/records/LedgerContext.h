#pragma once

#include <string>

namespace brindlet {

// Whether categories, their figures and the budget start date belong to each account or are
// shared by all of them: the category scope setting, read by core/Settings.
enum class CategoryScope { PerAccount, Shared };

// What the record classes read from the application object: the category scope, the current
// account, the automatic-clearing setting, the date new entries carry, and account names; and
// where they report a write that did not land.
class LedgerContext {
public:
    virtual ~LedgerContext() = default;
    virtual CategoryScope categoryScope() const = 0;
    virtual std::string currentAccountID() const = 0;
    virtual bool autoClear() const = 0;
    virtual double tempCreateDate() const = 0;
    virtual std::string getAccountName(const std::string& accountID) = 0;
    // Tells the user that something could not be saved or read: `what` names it as an alert
    // title ("Could Not Save Entry", "Could Not Read Entries"), `why` is the reason, usually the
    // engine's message. Every write or list read that fails is reported here once, by the code
    // that ran it.
    virtual void reportWriteFailure(const std::string& what, const std::string& why) = 0;
};

// The application object that records reach, like the shared application's delegate.
// Without one, records see a per-account scope, no current account and automatic clearing, and
// failures go to the log only.
LedgerContext& ledgerContext();
void setLedgerContext(LedgerContext* context);

// The current time as a date value: seconds since 1970-01-01 00:00:00 UTC.
double currentDateValue();

} // namespace brindlet
