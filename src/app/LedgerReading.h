#pragma once

#include <string>

namespace brindlet {

class AppDelegate;
class FailureWatch;

// How the commands without a window read the working file.

// Opens the working file for reading only, as a ledger this version reads as it is: another
// program writing it is waited for as the window waits, and nothing in it changes, but for the one
// upgrade a file of an older Brindlet needs, made under the data folder's lock. Answers "" or the
// line that says why the file cannot be read.
std::string openForReading(AppDelegate& ledger, const std::string& dataFolder);

// The line that tells a read that failed while the command read the ledger (a damaged page, say),
// or "": what the command made of its rows is not all there is.
std::string readFailure(const FailureWatch& reads, const std::string& path);

} // namespace brindlet
