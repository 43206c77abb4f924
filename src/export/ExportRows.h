#pragma once

#include "ExportBuilder.h"

#include <string>

namespace brindlet {

class AppDelegate;
class Database;

// The rows an export of the options covers, read from the working file for the ledger's current
// account and category scope (records/LedgerContext.h), one at a time as the builder writes them:
// the export screen and the command line hold one row at a time, whatever the size of the export.
ExportBuilder::RowSource exportRowSource(Database* db);

// A builder over the application object's rows and account names: the one the export screen and
// the command line use.
ExportBuilder exportBuilderOf(AppDelegate& app, const ExportOptions& options, std::string locale = {});

} // namespace brindlet
