/*
 * POSIX file steps that report failure as an errno value: making a private folder, syncing a path,
 * and replacing a file by a copy. The copy is written and synced under a partial name before the
 * rename, and the folder is synced last.
 */
#include "FileReplace.h"

#include <array>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindlet::backup {

int makeOwnFolder(const std::string& folder) {
    // The umask can take bits away from mkdir's mode, so chmod sets it exactly.
    if (::mkdir(folder.c_str(), 0700) == 0) return ::chmod(folder.c_str(), 0700) == 0 ? 0 : errno;
    const int error = errno;
    struct stat info {};
    // stat follows links, so a link to a folder is accepted; anything else under that name gives
    // ENOTDIR.
    if (error == EEXIST) return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    return error;
}

int syncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

CopyResult replaceWithCopy(const std::string& source, const std::string& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return {errno, true};
    const std::string partial = target + ".partial";
    const int out = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return {error, false};
    }
    // The mode passed to open applies only to a file it creates; this also narrows a partial file
    // that was already there.
    CopyResult result{::fchmod(out, 0600) == 0 ? 0 : errno, false};
    std::array<char, 1 << 16> buffer;
    while (!result.error) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) result = {errno, true};
            break;
        }
        // write may take fewer bytes than asked: with 65536 read and 40000 written, the next round
        // sends the other 25536 from offset 40000.
        for (ssize_t written = 0; written < got && !result.error;) {
            const ssize_t now = ::write(out, buffer.data() + written, static_cast<size_t>(got - written));
            if (now >= 0)
                written += now;
            else if (errno != EINTR)
                result.error = errno;
        }
    }
    ::close(in);
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (!result.error && ::fsync(out) != 0) result.error = errno;
    if (::close(out) != 0 && !result.error) result.error = errno;
    if (!result.error && ::rename(partial.c_str(), target.c_str()) != 0) result.error = errno;
    if (result.error) {
        ::unlink(partial.c_str());
        return result;
    }
    // The new name lasts only once the folder is on disk too.
    syncPath(std::filesystem::path(target).parent_path().string());
    return result;
}

} // namespace brindlet::backup
