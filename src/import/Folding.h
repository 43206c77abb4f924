#pragma once

#include <string>
#include <string_view>

namespace brindlet::importing {

// A text reduced to what tells it apart from another: Unicode case folding and compatibility
// forms (ICU's NFKC case fold, so "STRASSE" and "Straße", "Café" composed and decomposed come out
// the same), with everything but letters, marks and digits left out ("Tom & Jerry" is
// "tomjerry", "Check #" is "check").
std::string foldText(std::string_view text);

// The code points of a UTF-8 text (an invalid byte counts as one code point of its own).
std::u32string codePoints(std::string_view text);

} // namespace brindlet::importing
