#pragma once

#include "core/WorkingFile.h"

#include <QLockFile>

#include <memory>
#include <optional>
#include <string>

namespace brindlet {

// One running Brindlet per data folder: two writing one file lose each other's changes. The lock
// is a file in the data folder, held while this object lives; one left by a process that died is
// taken over.
class SingleInstance {
public:
    explicit SingleInstance(std::string dataFolder);
    // Makes the data folder when it is missing and takes the lock; answers why it could not.
    std::optional<FileProblem> lock();

private:
    std::string folder_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace brindlet
