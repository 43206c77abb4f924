#pragma once

namespace brindlet {

// What the process arranges before anything else: every file and folder it creates (the
// database and its journal, the settings, the lock, export files) is its owner's only, and the
// engine's reports of damaged pages reach the application. Called first in main().
void setUpProcess();

} // namespace brindlet
