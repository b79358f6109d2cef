#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CharacterSet.hpp"
#include "platform/FontFile.hpp"

typedef struct _PangoFontMap PangoFontMap;

namespace glyphmere {

class Font;

// One face as fontconfig lists it.
struct ListedFace {
    std::string postScriptName;  // empty when fontconfig gives none (a variable font's base)
    std::string family;          // the English family name, else the first one
    std::string style;           // the English style name, else the first; empty when none
    std::optional<FontFile> file;
    CharacterSet coverage;
    // Pango can draw it: an OpenType or TrueType file, not Type 1 or a bitmap format; a WOFF 1
    // or WOFF 2 face once decoded.
    bool drawable = true;
    // Drawn from the decoded copy of a WOFF 1 or WOFF 2 file (a twin in its own file wins).
    bool decoded = false;

    bool operator==(const ListedFace&) const = default;
};

// The program's font back end: a private fontconfig configuration (the system's fonts plus
// the files the program registered for its own process), the faces it lists, resolution
// of a PostScript name to exactly one face, and Pango font maps that draw exactly that face.
namespace TextEngine {

// Every face of the configuration, in its order (system fonts, then registered files).
std::vector<ListedFace> listFaces();

// The face that bears a PostScript name: among the listed faces of that name whose family
// does not begin with ".", the first drawable from its own file, else the first drawable
// from a decoded copy, else the first; nothing when no face bears it.
std::optional<FontFile> faceFile(const std::string& postScriptName);

// The PostScript name a request ends up drawn with: the name itself when a face bears it,
// else its platform stand-in (PlatformFonts), else, for a platform font whose stand-in is
// not installed, the face fontconfig's substitution rules choose for its family, else the
// default face.
std::string resolvedName(const std::string& postScriptName);

// The names by which other programs find a face's file through fontconfig, as browsers
// resolve CSS local() (the first face listed with that PostScript name, else with that full
// name, matched without regard to case): of the PostScript and full names of the file's
// faces as the system's configuration lists them (the program's own registrations are not
// seen by others), those that lead to the file and face number; the names of the face at
// exactly this index first. A variable face is drawn from any of them at the coordinates
// asked for.
std::vector<std::string> localNames(const FontFile& file);

// The default face (what fontconfig chooses for "sans-serif").
std::string defaultFaceName();

// A font for a PostScript name at a size (points), with variation values (axis tag as a
// big-endian 32-bit number to value) and OpenType feature settings (tag to value).
// Always answers: an unknown name gets its stand-in or the default face.
std::shared_ptr<const Font> font(const std::string& postScriptName, double size,
                                 const std::map<std::uint32_t, double>& axes = {},
                                 const std::map<std::string, int>& features = {});

// A font for a listed face, without a name look-up (the catalogue scan).
std::shared_ptr<const Font> font(const ListedFace& face, double size);

// The unique family name that selects exactly the face of a PostScript name in the
// engine's Pango font maps (after resolution as in resolvedName).
std::string pangoFamily(const std::string& postScriptName);

// This thread's Pango font map over the engine's configuration (PangoCairo, FreeType
// fonts). Owned by the engine; valid until the configuration changes on this thread's
// next call after a registration change.
PangoFontMap* fontMap();
// This thread's Pango font map that holds only the font's face under the family its
// descriptions name, so finding it compares no other face; for previews that draw the face
// itself and never a fallback (characters it lacks show as missing glyphs). Kept for the
// faces used last; nullptr for a font whose face the current configuration does not claim.
PangoFontMap* faceFontMap(const Font& font);
// Reads the configuration and makes the next font map ahead (for a thread that starts the
// program while another builds its window).
void prepare();
// Reads the configuration ahead alone, and finds its default face: the first font map over
// every face (whose drawing configuration copies each face) is made when a thread first asks
// for one.
void readConfiguration();
// Lets go of a font map the caller owns. Pango 1.50 sorts fonts on a thread pool of its own,
// and a finished sort reaches back into the map that asked for it, so the map is released
// only after a grace period, never while one of its sorts may still run.
void releaseFontMap(PangoFontMap* map);

// The files registered for the program's own process (FontRegistration) that the current
// configuration holds. Every registration change rebuilds the configuration on next use.
std::vector<std::filesystem::path> registeredFiles();

// Rebuilds the configuration on next use, so that fonts added to or removed from the
// folders fontconfig lists are seen.
void reload();

// Rebuilds the configuration on next use when a font folder, configuration folder or
// configuration file it was read from has changed since (exact modification times); says
// whether it will.
bool reloadIfOutOfDate();

// Counts configuration rebuilds; caches keyed by faces compare it.
std::uint64_t generation();

// The folders of the system's fonts: the font folders fontconfig reports that lie outside
// the user's home and the runtime folder of session activations (as they were when the
// configuration was built).
std::vector<std::filesystem::path> systemFontFolders();
bool isSystemFontPath(const std::filesystem::path& path);

// The folders fontconfig reports (for the tests and the activation layer).
std::vector<std::filesystem::path> fontFolders();

}  // namespace TextEngine
}  // namespace glyphmere
