/*
 * Gives the records one place to ask for the current account and settings, answered by fixed
 * defaults until a context is set.
 */
#include "LedgerContext.h"

#include <chrono>

namespace brindlet {
namespace {

class NoApplication final : public LedgerContext {
public:
    CategoryScope categoryScope() const override { return CategoryScope::PerAccount; }
    std::string currentAccountID() const override { return {}; }
    bool autoClear() const override { return true; }
    double tempCreateDate() const override { return currentDateValue(); }
    std::string getAccountName(const std::string&) override { return {}; }
    void reportWriteFailure(const std::string&, const std::string&) override {}
};

NoApplication noApplication;
LedgerContext* shared = nullptr;

} // namespace

LedgerContext& ledgerContext() { return shared ? *shared : noApplication; }

// Keeps a bare pointer without owning it, so the context must outlive its use; null brings the
// defaults back.
void setLedgerContext(LedgerContext* context) { shared = context; }

double currentDateValue() {
    using namespace std::chrono;
    // Seconds since 1970, with their fraction.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace brindlet
