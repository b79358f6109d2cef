#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "library/browse/FontSearchQuery.hpp"
#include "library/folders/FontFileStamp.hpp"
#include "library/inspector/GlyphCatalog.hpp"
#include "spaces/checks/StudioChecks.hpp"

// The catalogue's Library groups: the search language, tag filters, the recursive folder
// scan of "watched" in the fixture root, and the glyph catalogue of the "Helvetica" font.
namespace glyphmere::StudioChecks {

using FileStamps = std::map<std::string, FontFileStamp>;

// What the search, tag and folder-scan group records. A match result is absent when the
// face it is asked of is missing.
struct LibrarySearchValues {
    FontSearchQuery query;                      // the tagged, property-excluding search
    std::optional<bool> queryMatchesTagged;     // with {"Client Work/Approved"}
    std::optional<bool> excludedParentMatches;  // "#!\"Client Work\"" with the same tags
    std::optional<bool> currentProperties;      // "#glyphmere/regular #glyphmere/upright"
    std::optional<bool> currentExclusions;      // "#glyphmere/italic #!glyphmere/regular"
    std::optional<bool> savedAliases;           // "#quillnest/regular #typeface/upright"
    std::optional<bool> savedAliasExclusion;    // "#quillnest/italic #typeface/upright"
    std::string excludedToken;                  // token("Client Work", excluded)
    std::string removedText;                    // "#tag" removed from "#tag #tagged"
    // The emoji face, when the catalogue has one.
    bool emojiColor = false;
    bool emojiCurrentColor = false;  // "#glyphmere/color"
    bool emojiSavedColor = false;    // "#quillnest/color"
    // The all-of filter over {"Client/Current", "Editorial"}, {"Client/Archived", "Editorial"},
    // {"Client/Current"}; the any-of filter over {"Editorial"} and {"Clients"}.
    bool allOfDescendant = false;
    bool allOfExcludedDescendant = false;
    bool allOfMissing = false;
    bool anyOfOne = false;
    bool anyOfPrefix = false;
    std::vector<std::string> hierarchy;  // of {"Client/Brand/Approved"}
    FileStamps firstFiles;
    std::vector<std::string> firstErrors;
    FileStamps secondFiles;  // after the 4-byte rewrite
};

const Rows<LibrarySearchValues>& librarySearchRows();

// Checks 1041 to 1067; leaves "watched/nested/sample.ttf" in the fixture root.
void librarySearchGroup(Run& run);

// What the folder rename, containment and glyph group records.
struct FolderGlyphValues {
    FileStamps movedFiles;  // the scan of "watched" after the rename
    bool siblingContained = true;
    std::vector<std::string> missingErrors;  // the scan of "missing"
    GlyphEntry entryA;
    std::size_t entryCount = 0;
    long glyphCount = 0;  // FreeType's count of the font's face
    std::optional<std::string> svgA;
};

const Rows<FolderGlyphValues>& folderGlyphRows();

// Checks 1070 to 1078; moves "watched/nested/sample.ttf" (left by the search group) to
// "renamed.otf". A font without an entry for U+0041 stops the run before 1076.
void folderGlyphGroup(Run& run);

}  // namespace glyphmere::StudioChecks
