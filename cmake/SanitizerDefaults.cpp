// Linked into every executable of a sanitizer build, so that any run of the program or
// the tests (ctest, a debugger, a shell) gets the same settings without environment
// variables. Settings given in ASAN_OPTIONS, UBSAN_OPTIONS or LSAN_OPTIONS still apply.

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Process-lifetime allocations of the system libraries (type systems, caches, font maps).
const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-4.so\n"
           "leak:libgdk_pixbuf-2.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           // The JavaScriptCore engine keeps its heap and compiled code for the life of the process.
           "leak:libjavascriptcoregtk-6.0.so\n"
           "leak:libfreetype.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n"
           "leak:libxkbcommon.so\n"
           "leak:libepoxy.so\n"
           "leak:libglibmm-2.68.so\n"
           "leak:libgiomm-2.68.so\n"
           "leak:libgtkmm-4.0.so\n"
           "leak:libx265.so\n"
           "leak:libtesseract.so\n"
           "leak:liblept.so\n";
}
}
