#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

typedef struct _PangoFontMap PangoFontMap;

namespace glyphmere {

class Font;

// The private font configuration the Google Fonts previews draw with. Every downloaded file
// goes into a private folder (0700, under $XDG_RUNTIME_DIR/Glyphmere/previews, else a fresh
// temporary folder) and gets one family name of its own in a fontconfig configuration and
// Pango font maps that hold nothing else, so preview fonts never reach the Library's
// catalogue or the text engine's configuration. A file and its family stay while any font
// made from it lives and leave with the last one; the folder goes when the space does, or
// at exit for the shared one. Thread-safe.
class GooglePreviewFonts {
public:
    // The process's space; its folder is removed at exit.
    static GooglePreviewFonts& shared();
    // A space whose folder is made on first use in `parent` (none: the usual place).
    explicit GooglePreviewFonts(std::filesystem::path parent = {});
    ~GooglePreviewFonts();
    GooglePreviewFonts(const GooglePreviewFonts&) = delete;
    GooglePreviewFonts& operator=(const GooglePreviewFonts&) = delete;

    // Writes the bytes into a new file of the folder and answers a font that draws it at the
    // size. Throws the "Glyphmere" error 5 when the bytes are not a font, or a file error.
    std::shared_ptr<const Font> add(std::string_view bytes, double size);

    // The same face at another size; nothing for a font that is not from a preview space.
    static std::shared_ptr<const Font> resized(const Font& font, double size);
    // The calling thread's font map that draws a preview font; nullptr for any other font.
    static PangoFontMap* fontMapFor(const Font& font);

    // The folder, once made (empty before).
    std::filesystem::path folder() const;
    // The preview files alive now.
    std::size_t fileCount() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace glyphmere
