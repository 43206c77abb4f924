#pragma once

#include <string>
#include <string_view>

namespace brindlet {

// A file written beside its place and put there whole. The bytes go to a new file in the same
// folder, readable by its owner only, which takes the place of the target only once every byte
// is on the disk; until then, and when anything fails, the target stays as it was and the new
// file is removed again. A target that is a symbolic link is replaced where the link points.
//
//     ReplacingFile file(path);
//     if (!file.append(text) || !file.commit()) return file.problem();
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Each answers false once anything failed; problem() then says why.
    bool append(std::string_view bytes);
    bool commit();
    // Why the file could not be written, in the user's words ("the disk is full"); empty while
    // nothing failed.
    const std::string& problem() const { return problem_; }

    // Where a write to the path lands: the path made absolute with its symbolic links followed,
    // also a link to a name that does not exist yet.
    static std::string landingPlace(const std::string& path);
    // A system error number in the user's words.
    static std::string systemProblem(int error);

private:
    bool fail(int error);

    std::string target_;
    std::string partial_;
    int fd_ = -1;
    bool committed_ = false;
    std::string problem_;
};

} // namespace brindlet
