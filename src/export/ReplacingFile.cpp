#include "ReplacingFile.h"

#include "core/UserText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace brindlet {
namespace {

namespace fs = std::filesystem;

// Links deeper than the system's own limit are not followed further.
constexpr int kMostLinks = 40;

} // namespace

std::string ReplacingFile::landingPlace(const std::string& path) {
    std::error_code error;
    fs::path place = fs::absolute(path, error);
    for (int depth = 0; depth < kMostLinks && fs::is_symlink(place, error); ++depth) {
        const fs::path next = fs::read_symlink(place, error);
        if (error) break;
        place = next.is_absolute() ? next : place.parent_path() / next;
    }
    const fs::path resolved = fs::weakly_canonical(place, error);
    return (error ? place.lexically_normal() : resolved).string();
}

std::string ReplacingFile::systemProblem(int error) {
    if (error == ENOSPC || error == EDQUOT)
        return userText(QT_TRANSLATE_NOOP("Brindlet", "the disk is full (%1)"), {std::strerror(error)});
    return std::strerror(error);
}

ReplacingFile::ReplacingFile(const std::string& target) : target_(landingPlace(target)) {
    if (target.empty()) {
        problem_ = userText(QT_TRANSLATE_NOOP("Brindlet", "no file was named"));
        return;
    }
    std::vector<char> name(target_.begin(), target_.end());
    for (const char c : std::string_view(".XXXXXX")) name.push_back(c);
    name.push_back('\0');
    // A name of its own, made readable by its owner only: the mode of an earlier file does not
    // carry over to the user's ledger in it.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    partial_ = name.data();
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !partial_.empty()) ::unlink(partial_.c_str());
}

bool ReplacingFile::fail(int error) {
    if (problem_.empty()) problem_ = systemProblem(error);
    return false;
}

bool ReplacingFile::append(std::string_view bytes) {
    if (!problem_.empty()) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return fail(errno);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool ReplacingFile::commit() {
    if (!problem_.empty()) return false;
    // A disk that is full may only say so when the bytes go out of the cache, or at the close.
    if (::fsync(fd_) != 0) return fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail(errno);
    if (::rename(partial_.c_str(), target_.c_str()) != 0) return fail(errno);
    committed_ = true;
    // The new name lasts only once the folder is on the disk too.
    const int folder = ::open(fs::path(target_).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace brindlet
