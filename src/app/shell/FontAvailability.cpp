/*
 * Lists PostScript names by asking fontconfig for every font with an empty pattern, requesting
 * just that one property, and copying the strings out; if fontconfig cannot create the pattern,
 * object set or font set, the list is empty.
 */
#include "app/shell/FontAvailability.hpp"

#include <fontconfig/fontconfig.h>

namespace glyphmere::FontAvailability {

std::vector<std::string> availablePostScriptNames() {
    std::vector<std::string> names;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, nullptr);
    FcFontSet* fonts = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (fonts) {
        for (int index = 0; index < fonts->nfont; ++index) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(fonts->fonts[index], FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch &&
                name) {
                // The string belongs to the font's pattern, so it is copied before the set is
                // destroyed below.
                names.emplace_back(reinterpret_cast<const char*>(name));
            }
        }
        FcFontSetDestroy(fonts);
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return names;
}

}  // namespace glyphmere::FontAvailability
