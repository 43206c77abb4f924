/*
 * Denies group and others access to new files, then starts watching for damage.
 */
#include "ProcessSetup.h"

#include "core/WorkingFile.h"

#include <sys/stat.h>

namespace brindlet {

void setUpProcess() {
    ::umask(077);
    watchForDamage();
}

} // namespace brindlet
