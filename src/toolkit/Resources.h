#pragma once

#include "Button.h"

#include <QString>

namespace brindlet::toolkit {

// The folder of images, layouts and translations, set once at start.
void setResourceFolder(const QString& folder);
QString resourceFolder();

// A PNG file of ours, read once a run; a null image when it cannot be read.
QImage readPng(const QString& path);

// An image of the resource folder by its file name, stretchable with the caps of that width and height.
StretchableImage stretchableImage(const QString& name, int leftCapWidth, int topCapHeight);

// Loads the translations of the user's language, English as the base: the program's own texts,
// and with `ProgramAndQt` also Qt's (the texts of its dialogs and menus), which a command without
// a window does without.
enum class Translations { ProgramAndQt, ProgramOnly };
void loadTranslations(Translations which = Translations::ProgramAndQt);
// The text for a key in the user's language, or the key itself when it has none.
QString localizedString(const char* key);

} // namespace brindlet::toolkit
