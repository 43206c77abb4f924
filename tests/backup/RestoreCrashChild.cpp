// The restorer the crash test kills: puts snapshot A, then snapshot B, then A again in place of the
// working file, for ever, printing "restored ID" after each restore returned. Each line leaves in one
// write, so a kill never cuts one in half.
// Arguments: WORKING-FILE ID-A ID-B.
#include "backup/Restore.h"

#include <ctime>
#include <string>

#include <unistd.h>

using namespace brindlet;

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string working = argv[1];
    for (int turn = 0;; turn = 1 - turn) {
        const std::string id = argv[2 + turn];
        const backup::Restored restored = backup::restoreSnapshot(working, id, static_cast<double>(std::time(nullptr)));
        const std::string line = (restored ? "restored " + id : "problem " + restored.problem.detail) + "\n";
        [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, line.data(), line.size());
        if (!restored) return 3;
    }
}
