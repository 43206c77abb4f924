/*
 * Prepares texts for comparison. foldText() makes a key of lower-case letters and digits, by a
 * plain loop for ASCII and through ICU for the rest, and codePoints() splits UTF-8 into whole
 * characters.
 */
#include "Folding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace brindlet::importing {

std::string foldText(std::string_view text) {
    // ASCII folds to its lower-case letters and digits, the common case of a bank's payees.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out;
        out.reserve(text.size());
        for (const char c : text) {
            if (c >= 'A' && c <= 'Z')
                out += static_cast<char>(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                out += c;
        }
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it is fetched once and not deleted.
    static const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    icu::UnicodeString folded;
    if (fold) fold->normalize(source, folded, status);
    // If folding fails, the text keeps its case but is still filtered below.
    if (!fold || U_FAILURE(status)) folded = source;
    icu::UnicodeString kept;
    for (int32_t at = 0; at < folded.length();) {
        const UChar32 c = folded.char32At(at);
        // A character above U+FFFF takes two units, so the step varies.
        at += U16_LENGTH(c);
        if (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) kept.append(c);
    }
    std::string out;
    kept.toUTF8String(out);
    return out;
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A stray continuation byte or a sequence cut off by the end yields one byte, and decoding
        // resumes at the next.
        if (width == 1 || at + width > text.size()) {
            out += static_cast<char32_t>(lead);
            ++at;
            continue;
        }
        // Masks off the length bits: for E2 82 AC the lead leaves 2, and six bits from each
        // further byte make 0x20AC.
        char32_t code = lead & (0x7F >> width);
        for (size_t i = 1; i < width; ++i) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        out += code;
        at += width;
    }
    return out;
}

} // namespace brindlet::importing
