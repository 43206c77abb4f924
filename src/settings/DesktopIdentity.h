#pragma once

namespace brindlet {

// The names the desktop knows the two programs by: their desktop entries, icons and metainfo.
inline constexpr const char* kApplicationID = "org.brindlet.Brindlet";
inline constexpr const char* kSettingsApplicationID = "org.brindlet.Brindlet.Settings";

// Tells the desktop which entry the windows belong to, gives them the program's icon from the
// icon theme beside the resource folder, and sets the program's version.
void useDesktopIdentity(const char* applicationID);

} // namespace brindlet
