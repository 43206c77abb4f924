#pragma once

#include "ExportBuilder.h"

#include <string>
#include <vector>

namespace brindlet {

class AppDelegate;

// The rows an export of the options covers, as the application object loads them into its export
// list for the current account and category scope; the list is empty again afterwards, as after
// every export.
std::vector<ExportRow> loadExportRows(AppDelegate& app, const ExportOptions& options);

// A builder over the application object's rows and account names: the one the export screen and
// the command line use.
ExportBuilder exportBuilderOf(AppDelegate& app, const ExportOptions& options, std::string locale = {});

} // namespace brindlet
