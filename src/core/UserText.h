#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <string>
#include <string_view>

namespace brindlet {

// The translation context of the program's own texts, the screens' keys among them.
inline constexpr const char* kTextContext = "Brindlet";

// A message of ours in the user's language, its variable parts put in for %1, %2 and so on. The
// English text is the key: mark it where it is written, userText(QT_TRANSLATE_NOOP("Brindlet",
// "...")), so that Qt's extractor and the translation tests find it. The parts (paths, the
// engine's and the system's messages) go in byte for byte; without a translation the English text
// comes back exactly.
std::string userText(const char* english, std::initializer_list<std::string_view> parts = {});

} // namespace brindlet
