/*
 * Turns the bytes of an import stream into UTF-8 lines in two passes. The scan reads the text in
 * chunks, turns away UTF-16 marks and control bytes, and settles the encoding by whether the bytes
 * before the end-of-text mark are valid UTF-8. The line reader is then given that encoding and
 * cuts lines from the same stream. Both begin by seeking to 0, so a scan must not run while a
 * reader is part way. Both count bytes alike, so the scan's total is what bytesRead() reaches when
 * no line is too long.
 */
#include "TextLines.h"

#include <array>

namespace brindlet::importing {
namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr char kEndOfText = '\x1a';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes no text file holds: the control codes other than tab, line feed, vertical tab, form feed,
// carriage return and the end-of-text mark.
bool isControlByte(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != kEndOfText;
}

// Checks UTF-8 across chunk boundaries: the number of continuation bytes still due, and the
// range the next one must lie in (which rules out overlong forms, surrogates and code points
// past U+10FFFF).
class Utf8Check {
public:
    // A lead byte sets how many continuation bytes are due and the range of the first; once that
    // one passes, the range widens to 0x80 to 0xBF. E2 82 AC, the euro sign, takes due_ from 2 to
    // 1 to 0. One bad byte settles the answer for good.
    void add(unsigned char c) {
        if (!valid_) return;
        if (due_ > 0) {
            if (c < low_ || c > high_) {
                valid_ = false;
                return;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --due_;
            return;
        }
        if (c < 0x80) return;
        low_ = 0x80;
        high_ = 0xBF;
        // 0xC0 and 0xC1 could only begin overlong forms, so they fall to the last branch, as a
        // stray continuation byte does.
        if (c >= 0xC2 && c <= 0xDF)
            due_ = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            due_ = 2;
            // ED A0 80 would be the surrogate U+D800, so after 0xED the next byte may not pass
            // 0x9F.
            if (c == 0xE0) low_ = 0xA0;
            if (c == 0xED) high_ = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            due_ = 3;
            if (c == 0xF0) low_ = 0x90;
            if (c == 0xF4) high_ = 0x8F;
        } else
            valid_ = false;
    }
    // A character cut off by the end of the text leaves due_ above 0 and counts as invalid.
    bool valid() const { return valid_ && due_ == 0; }
    // No multi-byte character is open (or the text is already known not to be UTF-8).
    bool idle() const { return due_ == 0 || !valid_; }

private:
    bool valid_ = true;
    int due_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
};

ImportProblem binaryData(int64_t line) {
    return {{QT_TRANSLATE_NOOP("Brindlet", "This file holds binary data (line %1), not QIF or CSV text."),
             {std::to_string(line)}},
            line,
            {}};
}

// clear() comes first: reading to the end sets failbit, and seekg() does not move a stream that
// has it.
void rewind(std::istream& in) {
    in.clear();
    in.seekg(0);
}

} // namespace

Parsed<TextScan> scanText(std::istream& in) {
    rewind(in);
    TextScan scan;
    Utf8Check utf8;
    std::string chunk(kChunk, '\0');
    int64_t line = 1;
    bool first = true;
    bool ended = false;
    char previous = '\0';
    while (!ended && in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) break;
        std::string_view bytes(chunk.data(), got);
        if (first) {
            first = false;
            // Tested before the control bytes, as UTF-16 holds a zero byte for each plain letter
            // and would otherwise be reported as binary data.
            if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
                rewind(in);
                return {{},
                        ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "This file is UTF-16 text; Brindlet reads QIF and "
                                                                     "CSV files in UTF-8 or Windows-1252."),
                                       {}},
                                      1,
                                      {}}};
            }
            scan.byteOrderMark = bytes.starts_with(kByteOrderMark);
        }
        for (const char byte : bytes) {
            const auto c = static_cast<unsigned char>(byte);
            // Printable ASCII, most of any file: nothing to check.
            if (c >= 0x20 && c < 0x80 && utf8.idle()) {
                previous = byte;
                ++scan.bytes;
                continue;
            }
            if (byte == kEndOfText) {
                ended = true;
                break;
            }
            if (isControlByte(c)) {
                rewind(in);
                return {{}, binaryData(line)};
            }
            // "\r\n" counts once, at its "\r".
            if (byte == '\n' ? previous != '\r' : byte == '\r') ++line;
            previous = byte;
            utf8.add(c);
            ++scan.bytes;
        }
    }
    // Windows-1252 is the fallback for whatever is not valid UTF-8; plain ASCII counts as UTF-8.
    scan.encoding = utf8.valid() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    rewind(in);
    return {scan, {}};
}

std::string utf8FromWindows1252(std::string_view bytes) {
    // 0x80 to 0x9F; the five bytes Windows-1252 leaves free read as the Latin-1 control codes.
    static constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    // Only a starting size: one byte can become three, and the string grows when the extra eighth
    // is too little.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        // Outside 0x80 to 0x9F the byte is its own code point: 0xE9 becomes C3 A9. 0x80 maps to
        // U+20AC and becomes E2 82 AC.
        const char16_t code = c >= 0x80 && c <= 0x9F ? kHigh[c - 0x80] : c;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

LineReader::LineReader(std::istream& in, TextEncoding encoding) : in_(in), encoding_(encoding) {
    in_.clear();
    in_.seekg(0);
}

// Replaces the buffer, so it is called only once at_ has reached the end. An empty read sets
// ended_, after which the stream is not read again.
bool LineReader::fill() {
    if (ended_) return false;
    buffer_.resize(kChunk);
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.resize(static_cast<size_t>(in_.gcount()));
    at_ = 0;
    if (buffer_.empty()) ended_ = true;
    return !buffer_.empty();
}

// Gathers one line in raw_ from as many chunks as it spans. When the answer is false, text() and
// number() still give the line before.
bool LineReader::next() {
    if (problem_) return false;
    raw_.clear();
    ending_ = {};
    while (true) {
        if (at_ == buffer_.size() && !fill()) break;
        const char* begin = buffer_.data() + at_;
        const char* end = buffer_.data() + buffer_.size();
        const char* stop = begin;
        while (stop != end && *stop != '\n' && *stop != '\r' && *stop != kEndOfText) ++stop;
        raw_.append(begin, stop);
        consumed_ += static_cast<uint64_t>(stop - begin);
        at_ += static_cast<size_t>(stop - begin);
        // Checked after each chunk, so raw_ passes the limit by at most one chunk.
        if (raw_.size() > kLongestLine) {
            problem_ = ImportProblem{
                {QT_TRANSLATE_NOOP("Brindlet", "Line %1 is longer than 1 MiB, which no QIF or CSV line is."),
                 {std::to_string(number_ + 1)}},
                number_ + 1,
                {}};
            return false;
        }
        if (stop == end) continue;
        if (*stop == kEndOfText) {
            // Makes the next call stop at once; text in front of the mark is still given as a last
            // line without an ending.
            ended_ = true;
            buffer_.clear();
            at_ = 0;
            break;
        }
        ++at_;
        ++consumed_;
        if (*stop == '\n') {
            ending_ = "\n";
            break;
        }
        // A carriage return, perhaps followed by a line feed that may wait in the next chunk.
        if (at_ == buffer_.size()) fill();
        // fill() may have replaced the buffer, so `stop` must not be used from here on.
        if (at_ < buffer_.size() && buffer_[at_] == '\n') {
            ++at_;
            ++consumed_;
            ending_ = "\r\n";
        } else {
            ending_ = "\r";
        }
        break;
    }
    // "a\n" is one line, not two, while an empty line still has its ending.
    if (raw_.empty() && ending_.empty()) return false;
    ++number_;
    // Taken off before decoding, which would turn the mark into three characters under
    // Windows-1252.
    if (number_ == 1 && std::string_view(raw_).starts_with(kByteOrderMark)) raw_.erase(0, kByteOrderMark.size());
    if (encoding_ == TextEncoding::Windows1252)
        text_ = utf8FromWindows1252(raw_);
    else
        text_.swap(raw_);
    return true;
}

} // namespace brindlet::importing
