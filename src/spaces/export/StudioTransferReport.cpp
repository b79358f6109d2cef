/*
 * Builds the text shown before an export from a fixed table of format facts and from the report's
 * canvases. The static queries read the table, while the others derive fonts, artwork and a
 * blocking reason from the canvases. The detail method brings both together, and nothing computed
 * is kept in the report.
 */
#include "spaces/export/StudioTransferReport.hpp"

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/export/StudioFontCollection.hpp"

namespace glyphmere {
namespace {

// One row of the format table; the strings are literals, so the pointers stay valid for the whole
// run.
struct FormatFacts {
    StudioTransferReport::Format format;
    const char* title;
    bool omitsArtwork;
    const char* limitation;
};

using Format = StudioTransferReport::Format;

// Rows are found by their format field, not by position, but the first row doubles as the fallback
// in facts. A new format needs a row here and a larger array size, or it would be described as
// Space JSON.
constexpr std::array<FormatFacts, 7> formatFacts{{
    {Format::spaceJSON, "Space JSON", false,
     "Saved layout data and embedded artwork are included. Font files are not bundled."},
    {Format::developerHandoff, "Developer handoff", true,
     "Exports CSS, tokens, and a specimen. Font files and canvas artwork are not bundled."},
    {Format::previewPDF, "Preview PDF", false,
     "Exports the current canvas as a visual PDF. Text and images are not editable as Spaces objects in the "
     "PDF."},
    {Format::figma, "Editable Figma layout", true,
     "Exports editable text and shapes. Images are omitted, font files are not bundled, and Figma may reflow "
     "text."},
    {Format::typographySummary, "Typography summary", true,
     "Exports typography settings for the selected canvases. Canvas layout and artwork are not included."},
    {Format::typeSystemPDF, "Type system PDF", false,
     "Builds one specimen page per selected canvas. Imported Figma and Adobe canvases are not supported."},
    {Format::adobeBuilder, "Adobe builder", true,
     "Creates an editable document inside Adobe. Images are omitted; fonts must be installed there. Text may "
     "reflow, and variable axes and OpenType features remain metadata."},
}};

// Returns a reference into the static table, so callers may keep it. A format without a row gets
// the first one.
const FormatFacts& facts(Format format) {
    for (const FormatFacts& entry : formatFacts) {
        if (entry.format == format) return entry;
    }
    return formatFacts.front();
}

}  // namespace

namespace StudioReportText {

// Ten names give eight joined by commas and then " and 2 more"; exactly eight give no tail, and an
// empty list gives an empty text.
std::string firstEight(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
        if (i > 0) text += ", ";
        text += names[i];
    }
    if (names.size() > 8) text += " and " + std::to_string(names.size() - 8) + " more";
    return text;
}

}  // namespace StudioReportText

const char* StudioTransferReport::title(Format format) {
    return facts(format).title;
}

bool StudioTransferReport::omitsArtwork(Format format) {
    return facts(format).omitsArtwork;
}

const char* StudioTransferReport::limitation(Format format) {
    return facts(format).limitation;
}

// Starts from the fonts that each canvas draws text with, in a set, so a font shared by canvases
// counts once.
std::set<std::string> StudioTransferReport::referencedFonts() const {
    std::set<std::string> fonts;
    for (const TypeDirection& direction : directions) {
        fonts.merge(StudioFontCollection::fontNames(direction));
        // A developer handoff also references the fonts of a native canvas's role styles, even of
        // roles that no text uses. Imported canvases add just their drawn fonts.
        if (format == Format::developerHandoff && direction.canvas != CanvasKind::imported) {
            for (const auto& [role, style] : direction.styles) fonts.insert(style.fontName);
        }
    }
    return fonts;
}

std::vector<std::string> StudioTransferReport::missingFonts() const {
    std::vector<std::string> missing;
    for (const std::string& font : referencedFonts()) {
        if (!availableFonts.count(font)) missing.push_back(font);
    }
    return missing;
}

// Counts image elements whatever the format; omittedArtworkCount is what applies the format's
// rule.
std::size_t StudioTransferReport::artworkCount() const {
    std::size_t count = 0;
    for (const TypeDirection& direction : directions) {
        for (const CanvasElement& element : CanvasPlanCache::plan(direction).elements) {
            if (element.image) ++count;
        }
    }
    return count;
}

std::size_t StudioTransferReport::omittedArtworkCount() const {
    return omitsArtwork(format) ? artworkCount() : 0;
}

// An empty result means that the export may go ahead. The two checks belong to different formats,
// so at most one reason can apply.
std::optional<std::string> StudioTransferReport::blockingReason() const {
    // The limit is inclusive: 100 canvases pass and 101 are blocked.
    if (format == Format::adobeBuilder && directions.size() > maximumAdobeCanvases) {
        return "Adobe builders support up to 100 selected canvases.";
    }
    if (format == Format::typeSystemPDF) {
        for (const TypeDirection& direction : directions) {
            // A single imported canvas blocks the whole selection, not just its own page.
            if (direction.canvas == CanvasKind::imported) {
                return "The selection includes an imported Figma or Adobe canvas. Choose only native "
                       "canvases or use "
                       "Preview PDF for the imported layout.";
            }
        }
    }
    return std::nullopt;
}

std::string StudioTransferReport::detail() const {
    std::string text = "Scope: " + scope;
    text += "\nReferenced fonts: " + std::to_string(referencedFonts().size());
    const std::vector<std::string> missing = missingFonts();
    if (missing.empty()) {
        text += "\nUnavailable here: none";
    } else {
        text += "\nUnavailable here (fallback in preview): " + StudioReportText::firstEight(missing);
    }
    // For a format that omits artwork the line appears even when the count is 0.
    if (omitsArtwork(format)) text += "\nImage layers omitted: " + std::to_string(artworkCount());
    text += "\n";
    text += limitation(format);
    // The reason is added as the last line, so a blocked export still shows its fonts and
    // limitation.
    if (auto reason = blockingReason()) text += "\nCannot export: " + *reason;
    return text;
}

}  // namespace glyphmere
