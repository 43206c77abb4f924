#pragma once

#include <QString>

#include <functional>

namespace brindlet {

// The whole program as main() runs it: a command without a window, or the window until it ends.
// `started`, when given, is called once the application exists and before any window is made.
int brindletMain(int argc, char** argv, const std::function<void()>& started = {});

// The folder of the seed, images, layouts and translations, beside the program as installed or
// built. Needs the application object.
QString installedResourceFolder();

} // namespace brindlet
