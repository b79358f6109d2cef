/*
 * Opens a library the first time a function of it is asked for, and looks functions up by name.
 * Both lookups go through open(), which tries the load a single time per object and keeps either
 * the handle or the text of the failure, so a library that failed to load stays failed until the
 * program ends. The accessors at the end hold function-local statics, so callers of one library
 * share its handle.
 */
#include "platform/SharedLibrary.hpp"

#include <dlfcn.h>

#include "platform/Error.hpp"
#include "platform/SharedLibraryNames.hpp"

namespace glyphmere {

bool SharedLibrary::open() {
    // Threads arriving during the first attempt wait for it to end, so handle_ and failure_ are
    // read afterwards without a lock.
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* reason = dlerror();
            failure_ = std::string(purpose_) + " needs the library " + soname_ + ", which could not be loaded" +
                       (reason != nullptr ? std::string(" (") + reason + ")" : std::string()) + ".";
        }
    });
    return handle_ != nullptr;
}

void* SharedLibrary::find(const char* name) {
    if (!open()) return nullptr;
    return dlsym(handle_, name);
}

void* SharedLibrary::require(const char* name) {
    if (!open()) throw Error(ErrorDomain::file, failure_);
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr)
        throw Error(ErrorDomain::file, std::string(purpose_) + " needs the function " + name + ", which " + soname_ +
                                           " does not have.");
    return symbol;
}

namespace SharedLibraries {

SharedLibrary& heif() {
    static SharedLibrary library(GLYPHMERE_HEIF_SONAME, "Reading HEIF images");
    return library;
}

SharedLibrary& curl() {
    static SharedLibrary library(GLYPHMERE_CURL_SONAME, "Downloading");
    return library;
}

SharedLibrary& poppler() {
    static SharedLibrary library(GLYPHMERE_POPPLER_GLIB_SONAME, "Reading PDF files");
    return library;
}

SharedLibrary& tesseract() {
    static SharedLibrary library(GLYPHMERE_TESSERACT_SONAME, "Text recognition");
    return library;
}

SharedLibrary& javaScriptCore() {
    static SharedLibrary library(GLYPHMERE_JAVASCRIPTCORE_SONAME, "Running the script checks");
    return library;
}

}  // namespace SharedLibraries

}  // namespace glyphmere
