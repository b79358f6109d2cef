/*
 * Supplies the defaults for services that lack a Library model or stores to copy, where both calls
 * end in an Error.
 */
#include "app/shell/AppServices.hpp"

#include "app/shell/LibraryFontBrowserLibrary.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

std::unique_ptr<FontBrowserLibrary> AppServices::makeFontBrowserLibrary() {
    if (Library* model = library()) return std::make_unique<LibraryFontBrowserLibrary>(*model);
    throw Error("Glyphmere.Shell", "The font browser cannot open without the Library.");
}

// The message gives the file's name without its folder.
void AppServices::saveCopyOfWork(const std::filesystem::path& file, const std::filesystem::path&) {
    throw Error("Glyphmere.Shell", "No store writes \"" + file.filename().string() + "\" here.");
}

}  // namespace glyphmere
