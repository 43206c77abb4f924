/*
 * Joins the builder to the application: the data mode picks which record reader feeds the rows and
 * which one counts them. Both functions read the options on each call, so a changed mode or range
 * takes effect at the next build.
 */
#include "ExportRows.h"

#include "core/AppDelegate.h"

namespace brindlet {

ExportBuilder::RowSource exportRowSource(Database* db) {
    ExportBuilder::RowSource source;
    source.each = [db](const ExportOptions& options, const ExportBuilder::RowVisitor& visit) {
        const std::string dataMode = options.dataMode();
        if (dataMode == kTransactionsMode)
            return ExportTransaction::eachExportTransaction(db, options.fromDate(), options.toDate(),
                                                            options.allAccounts(), visit);
        if (dataMode == kBudgetTotalsMode)
            return ExportBudgetTotals::eachExportBudgetTotal(db, options.fromDate(), options.toDate(),
                                                             visit);
        // An unknown mode is a complete export without rows, in step with the count of 0 below.
        return true;
    };
    source.count = [db](const ExportOptions& options) -> int64_t {
        const std::string dataMode = options.dataMode();
        if (dataMode == kTransactionsMode)
            return ExportTransaction::countExportTransactions(db, options.fromDate(), options.toDate(),
                                                              options.allAccounts());
        if (dataMode == kBudgetTotalsMode) return ExportBudgetTotals::countExportBudgetTotals(db);
        return 0;
    };
    return source;
}

ExportBuilder exportBuilderOf(AppDelegate& app, const ExportOptions& options, std::string locale) {
    // The database pointer is taken once, here, while account names are asked of `app` during a
    // build; `app`, its database and `options` must outlive the builder.
    return ExportBuilder(exportRowSource(app.database()), options,
                         [&app](const std::string& accountID) { return app.getAccountName(accountID); },
                         std::move(locale));
}

} // namespace brindlet
