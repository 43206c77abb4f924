/*
 * Looks up the translation of an English text and fills its numbered placeholders from the given
 * parts.
 */
#include "UserText.h"

#include <QCoreApplication>

namespace brindlet {

std::string userText(const char* english, std::initializer_list<std::string_view> parts) {
    const std::string text = QCoreApplication::translate(kTextContext, english).toStdString();
    // One pass, so a part that itself holds "%2" stays as it is.
    std::string filled;
    filled.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        // Anything but a digit from 1 to 9 gets the index one past the last part; with one part,
        // "%2" gives index 1 and stays as written.
        const size_t index = next >= '1' && next <= '9' ? static_cast<size_t>(next - '1') : parts.size();
        if (text[at] == '%' && index < parts.size()) {
            filled += parts.begin()[index];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

} // namespace brindlet
