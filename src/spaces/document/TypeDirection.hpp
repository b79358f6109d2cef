#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/CanvasBoardPosition.hpp"
#include "spaces/document/CanvasKind.hpp"
#include "spaces/document/CanvasTextPosition.hpp"
#include "spaces/document/ImportedLayout.hpp"
#include "spaces/document/ImportedLayoutSource.hpp"
#include "spaces/document/LayoutBlock.hpp"
#include "spaces/document/SpacesText.hpp"
#include "spaces/document/TypeRole.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace glyphmere {

// One canvas of a typeboard: everything needed to lay it out and draw it.
struct TypeDirection {
    std::string id = makeUuid();  // UUID, upper case
    std::string name = "Canvas 1";
    CanvasKind canvas = CanvasKind::website;
    double width = 960;
    std::optional<CanvasBoardPosition> boardPosition;  // absent: the board places it
    std::optional<double> canvasScale;                 // absent means 1
    std::optional<double> canvasWidth;                 // imported canvases only
    std::optional<double> canvasHeight;
    std::string ink = "222222";
    std::string paper = "FFFFFF";
    std::string accent = "C59937";
    std::map<std::string, TypeStyle> styles;  // keyed by role stored name
    std::string notes;
    std::optional<std::vector<TypeRole>> blocks;  // Custom layout role sequence
    std::optional<std::vector<LayoutBlock>> addedBlocks;
    std::optional<std::vector<std::string>> sectionOrder;
    std::optional<std::set<std::string>> hiddenSections;
    std::optional<ImportedLayout> importedLayout;
    std::optional<std::vector<ImportedLayer>> artworkLayers;
    std::optional<ImportedLayoutSource> importedSource;
    std::optional<std::vector<std::string>> importWarnings;
    std::optional<std::map<std::string, std::string>> textOverrides;         // by text id
    std::optional<std::map<std::string, CanvasTextPosition>> textPositions;  // by text id, unscaled

    static constexpr std::size_t maximumTextBytes = SpacesText::maximumTextBytes;
    static constexpr double maximumCanvasHeight = 10'000;

    // A new Website canvas with a fresh id; each role's font is its roleFonts entry (by
    // role stored name), else the seeded pick from fonts, else the role's fallback.
    static TypeDirection make(std::string name = "Canvas 1", const std::vector<std::string>& fonts = {},
                              const std::map<std::string, std::string>& roleFonts = {});
    // The index into a list of `count` fonts that a role takes; always below count (or 0).
    static std::size_t seededFontIndex(TypeRole role, std::size_t count);
    // The font a role gets when no font is given.
    static const char* fallbackFontName(TypeRole role);
    // The fallback as this machine has it: the fallback's own name when a face bears it,
    // else the installed face that stands in for it (TextEngine::resolvedName: its
    // platform stand-in, else the face fontconfig matches), under that face's own name.
    static std::string installedFallbackFontName(TypeRole role);
    // A canvas a person adds here: make, with the installed fallbacks for roles that get
    // no font, so that a new canvas names only fonts that are installed.
    static TypeDirection makeWithInstalledFallbacks(std::string name = "Canvas 1",
                                                    const std::vector<std::string>& fonts = {},
                                                    const std::map<std::string, std::string>& roleFonts = {});

    // The role's stored style, or the role default in "Helvetica" (not written back).
    TypeStyle style(TypeRole role) const;

    static bool acceptsCanvasText(const std::string& text) { return text.size() <= maximumTextBytes; }
    // Stores a text override; callers check acceptsCanvasText first.
    void setCanvasText(const std::string& text, const std::string& textID);

    // An equal canvas with a fresh id, no board position and the given name (or " copy" added).
    TypeDirection copy(const std::optional<std::string>& newName = std::nullopt) const;

    // Moves section `section` before or after `target` within the visible order and stores it.
    void reorder(const std::string& section, const std::string& target, bool before,
                 std::vector<std::string> visible);
    // Adds a block of the role, places it in the visible order and returns its section id.
    std::string insert(TypeRole role, const std::optional<std::string>& target, bool before,
                       std::vector<std::string> visible);

    std::string canvasDisplayName() const;
    std::string canvasUnitLabel() const;

    // Replaces the text of an imported text layer; false when there is no such text layer.
    bool setImportedText(const std::string& text, const std::string& layerID);

    // The canvas check: nullopt when the canvas may be stored, else the first broken rule.
    // Every save, load and import goes through it.
    std::optional<std::string> validityProblem() const;
    bool isValid() const { return !validityProblem(); }
    std::optional<std::string> artworkProblem() const;
    bool artworkLayersAreValid() const { return !artworkProblem(); }
    // The export-safe bounds of canvasScale.
    double maximumCanvasScale() const;
    double minimumCanvasScale() const;

    bool operator==(const TypeDirection&) const = default;
};

void to_json(Json& json, const TypeDirection& direction);
void from_json(const Json& json, TypeDirection& direction);

}  // namespace glyphmere
