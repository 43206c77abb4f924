#pragma once

#include <QUrl>

#include <string>

namespace brindlet {

// Opens mail links with the desktop (QDesktopServices::openUrl, that is xdg-open), after asking
// the desktop whether any program takes mail links at all, since xdg-open answers only later and
// to no one. Needs a QGuiApplication; the window installs it once at start:
//
//     DesktopLinkOpener::install();
class DesktopLinkOpener {
public:
    static void install();
    static bool open(const std::string& link);
    // The link as a URL whose encoded form is the link's own bytes.
    static QUrl urlFor(const std::string& link);
};

} // namespace brindlet
