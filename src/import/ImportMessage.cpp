#include "ImportMessage.h"

#include "core/UserText.h"

#include <cstring>

namespace brindlet::importing {

std::string ImportMessage::shown() const {
    // userText takes its parts as a braced list; no message of the import has more than five.
    const auto& p = parts;
    switch (p.size()) {
    case 0: return userText(text);
    case 1: return userText(text, {p[0]});
    case 2: return userText(text, {p[0], p[1]});
    case 3: return userText(text, {p[0], p[1], p[2]});
    case 4: return userText(text, {p[0], p[1], p[2], p[3]});
    default: return userText(text, {p[0], p[1], p[2], p[3], p[4]});
    }
}

bool ImportMessage::operator==(const ImportMessage& other) const {
    return std::strcmp(text, other.text) == 0 && parts == other.parts;
}

} // namespace brindlet::importing
