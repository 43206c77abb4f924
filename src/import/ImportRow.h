#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindlet::importing {

// One entry as a file gives it, in the ledger's own terms (the fields of a Transaction record).
struct ImportRow {
    // The account it belongs to by name (a QIF "!Account" block, a CSV account column); none
    // means the account the user chose for the file.
    std::optional<std::string> account;
    // Seconds since 1970: the first moment of the local day when the file gives a date only,
    // otherwise the local date and time it gives (our CSV's, to the minute).
    double createdate = 0;
    // The amount text to store: two decimals, no grouping, no sign for the side (our own exports
    // keep theirs as written, "12,50" or "-3.40"; other files get the locale's separator).
    std::string amount;
    // "0" spend, "1" earn.
    std::string income = "0";
    // The amount signed as the balance counts it, in cents: a spend of 12.50 is -1250, a spend
    // stored as "-3.40" (a refund) is +340.
    int64_t cents = 0;
    std::string payee;
    std::string memo;
    // "" when the file names none.
    std::string category;
    std::string subcategory;
    std::string checknum;
    // Cleared ("1") or pending ("0") as the file says (QIF "C"); none when the file does not say
    // (CSV), and the ledger's own rule for new entries applies.
    std::optional<bool> cleared;
    // For a transfer, the other account by name: the row's account gives `cents` (a negative
    // amount goes to the other account, a positive one comes from it), and the ledger writes both
    // halves. Category and subcategory are then "".
    std::optional<std::string> transferAccount;
    // The line of the file it was read from (a QIF record's first line, a split's "S" line).
    int64_t line = 0;

    bool operator==(const ImportRow& other) const = default;
};

} // namespace brindlet::importing
