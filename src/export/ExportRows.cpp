#include "ExportRows.h"

#include "core/AppDelegate.h"

namespace brindlet {

std::vector<ExportRow> loadExportRows(AppDelegate& app, const ExportOptions& options) {
    const std::string dataMode = options.dataMode();
    if (dataMode == kTransactionsMode)
        app.loadExportTransactions(options.fromDate(), options.toDate(), options.allAccounts());
    else if (dataMode == kBudgetTotalsMode)
        app.loadExportBudgetTotals(options.fromDate(), options.toDate());
    std::vector<ExportRow> rows = app.exporttransactions();
    app.setExporttransactions({});
    return rows;
}

ExportBuilder exportBuilderOf(AppDelegate& app, const ExportOptions& options, std::string locale) {
    return ExportBuilder([&app](const ExportOptions& chosen) { return loadExportRows(app, chosen); }, options,
                         [&app](const std::string& accountID) { return app.getAccountName(accountID); },
                         std::move(locale));
}

} // namespace brindlet
