/*
 * Reads stored amounts into cents, counting unreadable text as 0, and builds editable text from
 * those cents.
 */
#include "StoredAmount.h"

#include "db/SqlFunctions.h"
#include "format/Formatters.h"

namespace brindlet {

int64_t storedAmountCents(const std::string& stored) { return centsOf(stored).value_or(0); }

std::string editableAmount(const std::string& stored) {
    return stored.empty() ? std::string() : format::amountTextOfCents(storedAmountCents(stored));
}

} // namespace brindlet
