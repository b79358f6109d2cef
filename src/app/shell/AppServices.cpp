#include "app/shell/AppServices.hpp"

#include "app/shell/LibraryFontBrowserLibrary.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

std::unique_ptr<FontBrowserLibrary> AppServices::makeFontBrowserLibrary() {
    if (Library* model = library()) return std::make_unique<LibraryFontBrowserLibrary>(*model);
    throw Error("Glyphmere.Shell", "The font browser cannot open without the Library.");
}

}  // namespace glyphmere
