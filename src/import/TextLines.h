#pragma once

#include "ImportMessage.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace brindlet::importing {

// How the file's bytes are text: UTF-8 (with or without a byte order mark), or, when they are not
// valid UTF-8, Windows-1252 (which reads Latin-1 text the same, apart from the control codes).
enum class TextEncoding { Utf8, Windows1252 };

struct TextScan {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    uint64_t bytes = 0;
};

// Reads the whole stream once and tells how its text is encoded, or that it is no text at all
// (control bytes, UTF-16). Leaves the stream rewound to its start.
Parsed<TextScan> scanText(std::istream& in);

// The lines of a text stream, one at a time, decoded to UTF-8: memory holds one line and one
// buffer of the file, whatever its size. A line ends at "\r\n", "\n" or "\r"; a Ctrl-Z (an old
// end-of-text mark) ends the text; a line over 1 MiB stops the reading with a problem.
class LineReader {
public:
    static constexpr size_t kLongestLine = size_t{1} << 20;

    LineReader(std::istream& in, TextEncoding encoding);

    // Moves to the next line; false at the end of the text or on a problem (then problem() says).
    bool next();

    // The line without its end, in UTF-8 (a byte order mark in front of the first line is left out).
    const std::string& text() const { return text_; }
    // The end the line had: "\r\n", "\n", "\r", or "" for a last line without one.
    std::string_view ending() const { return ending_; }
    // The line's number, from 1.
    int64_t number() const { return number_; }
    // How far into the stream the reading has come, for a progress bar.
    uint64_t bytesRead() const { return consumed_; }
    const std::optional<ImportProblem>& problem() const { return problem_; }

private:
    bool fill();

    std::istream& in_;
    TextEncoding encoding_;
    std::string buffer_;
    size_t at_ = 0;
    bool ended_ = false;
    std::string raw_;
    std::string text_;
    std::string_view ending_;
    int64_t number_ = 0;
    uint64_t consumed_ = 0;
    std::optional<ImportProblem> problem_;
};

// Windows-1252 bytes as UTF-8.
std::string utf8FromWindows1252(std::string_view bytes);

} // namespace brindlet::importing
