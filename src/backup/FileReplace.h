#pragma once

#include <string>

namespace brindlet::backup {

// Puts a copy of `source` in place of `target` so that `target` is always either the whole old file
// or the whole copy: the bytes go to `target` + ".partial" (readable by its owner only), are synced,
// renamed over `target`, and the folder is synced so the new name lasts. Answers 0, or the errno of
// the step that failed, `reading` telling whether it was reading the source; `target` is then as it
// was and no partial file is left.
struct CopyResult {
    int error = 0;
    bool reading = false;

    explicit operator bool() const { return error == 0; }
};
CopyResult replaceWithCopy(const std::string& source, const std::string& target);

// Makes a folder readable by its owner only; one that exists is left as it is. Answers 0 or errno.
int makeOwnFolder(const std::string& folder);
// Flushes a file, or a folder's names, to the disk. Answers 0 or errno.
int syncPath(const std::string& path);

} // namespace brindlet::backup
