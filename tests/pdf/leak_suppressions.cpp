// poppler's text boxes with their fonts look non-embedded fonts up through fontconfig, which keeps
// its configuration, read once, until the process ends: LeakSanitizer is told it is no leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
