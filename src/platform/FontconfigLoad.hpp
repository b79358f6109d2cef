// Loads fontconfig's configuration and its fonts, reading the folders that have no valid
// cache on every usable core.
#pragma once
#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <string>
#include <vector>

namespace glyphmere::FontconfigLoad {

struct Loaded {
    FcConfig* config = nullptr;
    // The font folders the fonts came from, subfolders included, in the order read.
    std::vector<std::string> folders;
    // Whether every folder came from its cache (the fonts are then fontconfig's system set,
    // as fontconfig builds it itself).
    bool fromCaches = true;
};

// The user's configuration (FONTCONFIG_FILE and the rest, as fontconfig finds it) with its
// fonts. When a listed folder has no valid cache, fontconfig would read its files one after
// the other; here they are read in parallel, with fontconfig's own reader and scan rules,
// and every folder's fonts go into the application set in fontconfig's order, while a
// thread of low priority writes the missing caches for the next start.
Loaded load();

// Each file's faces as fontconfig reads them into its caches, read in parallel; an empty
// set for a file that holds no font. The caller owns the sets.
std::vector<FcFontSet*> queryFiles(FcConfig* config, const std::vector<std::string>& files);

// The configuration's application set, created when it has none.
FcFontSet* applicationSet(FcConfig* config);

// Makes room in a set for `more` faces beyond those it holds. Fontconfig grows a set by 32
// places per full add, which copies the whole array each time: quadratic for large sets.
void reserve(FcFontSet* set, int more);

// Moves the faces of a set into the configuration's application set and destroys the set;
// answers how many it held.
int addToApplication(FcConfig* config, FcFontSet* set);

// The configuration's rules with only the fonts of the system's font packages: the listed
// folders inside the "fonts" folder of a system data folder ($XDG_DATA_DIRS, by default
// /usr/local/share and /usr/share), none of the collections a user keeps elsewhere. Null
// when it holds no font, or when `family` (a family name, as the "gtk-font-name" setting
// gives it) is not a generic name and none of its faces is among them. The caller owns it.
FcConfig* loadPackageFonts(const std::string& family);

// Gives fontconfig an empty default configuration at once and reads the user's whole one on a
// thread of its own, which makes it the default when it is read. Pango waits for the default
// configuration before it draws any text, even in a font map that has a configuration of its
// own, and over a large collection whose caches are out of date reading it takes seconds. Does
// nothing when every font folder's cache is current. Call before the first font map.
void defaultInTheBackground();
// The number of faces in fontconfig's default configuration (none while that thread reads it).
std::size_t defaultFaceCount();
// Whether that thread is still reading the fonts (the caches were out of date): nothing that
// needs the whole collection comes soon.
bool readingInTheBackground();

}  // namespace glyphmere::FontconfigLoad
