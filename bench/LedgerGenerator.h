#pragma once

#include "db/Database.h"

namespace brindlet::bench {

// The shape of a large, realistic ledger.
struct LedgerShape {
    int accounts = 5;
    int categoriesPerAccount = 12; // spend categories; 60 over five accounts
    int subcategoriesPerCategory = 4;
    int transactions = 100000;
    double firstDate = 1609459200.0; // 2021-01-01
    double lastDate = 1767225600.0;  // 2026-01-01
};

// Writes the ledger into an upgraded working file, in one SQL transaction: accounts beyond the
// first, spend and earn categories with subcategories per account, transactions spread over the
// accounts and dates with amounts in both decimal separators, a quarter of them pending, and a
// budget reset in the middle of the period for every account.
void generateLedger(Database& db, const LedgerShape& shape = {});

} // namespace brindlet::bench
