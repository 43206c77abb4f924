#pragma once

namespace brindlet {

// `brindlet balance ...`: every account's balance and cleared balance and their total, from the
// working file without a window, in the user's locale, or as CSV for scripts. argv[1] is
// "balance". Answers the exit status: 0 on success, 1 when the working file cannot be used, 2 on
// bad arguments (an account that does not exist among them).
int runBalanceCommand(int argc, char** argv);

} // namespace brindlet
