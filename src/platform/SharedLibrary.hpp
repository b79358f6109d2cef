#pragma once
#include <mutex>
#include <string>

namespace glyphmere {

// A large library that only a few features use (downloads, character recognition, PDF
// reading, HEIF images, the script engine), opened when one of them first needs it instead of with the
// program. Callers keep its headers for the types and reach its functions through
// GLYPHMERE_LIBRARY_FUNCTION.
class SharedLibrary {
public:
    // soname: the file the program was built against ("libheif.so.1"); purpose: what needs it, for the
    // error ("Reading HEIF images").
    SharedLibrary(const char* soname, const char* purpose) : soname_(soname), purpose_(purpose) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The named function; throws Error naming the library when it or the function is missing.
    void* require(const char* name);
    // The named symbol, or nullptr when the library or the symbol is missing.
    void* find(const char* name);

    template <class Function>
    Function require(const char* name) {
        return reinterpret_cast<Function>(require(name));
    }

private:
    bool open();

    const char* soname_;
    const char* purpose_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string failure_;
};

// The libraries opened on first use, each built against by its soname.
namespace SharedLibraries {
SharedLibrary& heif();
SharedLibrary& curl();
SharedLibrary& poppler();
SharedLibrary& tesseract();
SharedLibrary& javaScriptCore();
}  // namespace SharedLibraries

}  // namespace glyphmere

// A function of a library opened on first use, typed by its header's declaration and looked
// up once per call site: GLYPHMERE_LIBRARY_FUNCTION(heif, heif_context_alloc)().
#define GLYPHMERE_LIBRARY_FUNCTION(library, name)                                                 \
    ([]() -> decltype(&name) {                                                                    \
        static const auto function =                                                              \
            ::glyphmere::SharedLibraries::library().require<decltype(&name)>(#name);              \
        return function;                                                                          \
    }())
