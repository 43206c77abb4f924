// Built into the executables of the sanitizer build only. libdbus keeps a buffer it never frees
// when it looks for a session bus through the X server; the leak is not ours and happens once.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
