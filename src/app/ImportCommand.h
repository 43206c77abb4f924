#pragma once

namespace brindlet {

// `brindlet import FILE [--account NAME] [--format qif|csv] [--map FIELD=COLUMN,...]
// [--date-order DMY|MDY|YMD] [--dry-run]`: reads a QIF or CSV file, prints the review (every row
// new, duplicate or possible duplicate, with the reason; the categories to be made; the change per
// account) and imports the rows it marks new as one action, without a window. argv[1] is "import".
// Refused while a window holds the data folder. Answers the exit status: 0 when imported (or, with
// --dry-run, reviewed), 1 when the file cannot be imported as it stands or the working file cannot
// be used, 2 on bad arguments.
int runImportCommand(int argc, char** argv);

} // namespace brindlet
