/*
 * Supplies the wording and small decisions behind the Library's controls: titles and menu items
 * with their counts, size limits, the faces a selection stands for, and when the filter row
 * changes its arrangement. Most functions compute a value from their arguments or read the
 * Library; clearing the script filter, creating a typeboard and reporting an export change it
 * through its setters.
 */
#include "library/preview/LibraryControlsRules.hpp"

#include <algorithm>
#include <cmath>

#include "library/Library.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"
#include "library/tools/FontExporter.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere::LibraryControlsRules {

namespace {

std::string plain(std::size_t value) {
    return NumberFormat::integer(static_cast<long long>(value));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> previewPresets() {
    std::vector<std::pair<std::string, std::string>> presets{
        {"The quick brown fox\u2026", "The quick brown fox jumps over the lazy dog."},
        {"Alphabet & numbers", "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789"},
    };
    for (WritingSystem system : WritingSystems::allCases)
        presets.emplace_back(std::string(displayName(system)), std::string(sample(system)));
    // This entry's text is the template marker itself, the same value coverageFilterEnabled()
    // compares with, so choosing it switches that filter off.
    presets.emplace_back("Family names", LibraryWorkspaceRules::familyTemplate);
    return presets;
}

int wholeSize(double size) {
    // Replaced before the clamp, since a value that is not a number would pass through it and has
    // no valid conversion to int. The cast drops the fraction: 63.9 gives 63, 12 gives 16 and 500
    // gives 160.
    if (!std::isfinite(size)) size = LibraryPreviewCommands::defaultPreviewSize;
    return static_cast<int>(std::clamp(size, minimumSize, maximumSize));
}

std::string sizeText(double size) {
    return NumberFormat::integer(wholeSize(size)) + " pt";
}

std::string sizeAccessibilityValue(double size) {
    return NumberFormat::integer(wholeSize(size)) + " points";
}

std::string tagFilterTitle(const TagQuery& query) {
    return query.active() ? "Tag filters (active)" : "Tag filters";
}

bool coverageFilterEnabled(const std::string& previewText) {
    return previewText != LibraryWorkspaceRules::familyTemplate;
}

void clearWritingSystem(Library& library) {
    library.setWriting(std::nullopt);
    library.setCachedFilteredCatalog(std::nullopt);
}

std::string shortlistTitle(std::size_t entries) {
    return "Shortlist (" + plain(entries) + ")";
}

const Family* overlayFamily(const Library& library) {
    const std::string& name = library.overlayName();
    if (name.empty()) return nullptr;
    // The result points at the library's own element, not a copy, so it must not be kept across a
    // change of the catalogue.
    for (const Family& family : library.families()) {
        for (const Face& face : family.faces) {
            if (face.name == name) return &family;
        }
    }
    return nullptr;
}

// The count and the noun, singular for one.
std::string counted(std::size_t value, const char* one, const char* many) {
    // Zero takes the plural: "0 styles", "1 style", "8 styles".
    return plain(value) + " " + (value == 1 ? one : many);
}

std::string stylesAffectedText(std::size_t faces) {
    return counted(faces, "style", "styles") + " affected";
}

// Styles and families are counted apart: 1 and 2 give "Tag 1 style…" beside "Create typeboard with
// 2 families".
std::vector<std::string> batchMenuItems(std::size_t faces, std::size_t families) {
    return {
        "Tag " + counted(faces, "style", "styles") + "\u2026",
        "Create typeboard with " + counted(families, "family", "families"),
        "Export specimen PDF for " + counted(families, "family", "families") + "\u2026",
        "Edit " + counted(faces, "style", "styles") + "\u2026",
        "Export " + counted(faces, "font style", "font styles") + "\u2026",
    };
}

std::vector<Face> selectionFaces(const Library& library) {
    std::vector<Face> faces;
    const auto& selected = library.selectedFamilies();
    // Walking the catalogue instead of the selected names is what gives the result its order. A
    // family without faces is passed over before chosenFace() is asked.
    for (const Family& family : library.families()) {
        if (selected.contains(family.name) && !family.faces.empty())
            faces.push_back(library.chosenFace(family));
    }
    return faces;
}

std::string specimenSample(const std::string& previewText) {
    return LibraryWorkspaceRules::discoveryPreviewText(previewText);
}

void createSelectionTypeboard(Library& library) {
    std::vector<std::string> names;
    for (const Face& face : selectionFaces(library)) names.push_back(face.name);
    // An empty selection still gets here, with an empty list of names.
    library.pairSelection(names, "Selected Library fonts", std::nullopt);
}

void reportFontExport(Library& library, const std::optional<std::string>& report) {
    if (!report) return;
    // Just one of the two is set; the other keeps what it showed before.
    if (FontExporter::isFailureReport(*report))
        library.setMessage(*report);
    else
        library.setResultNotice(FontExporter::noticeText(*report));
}

bool filterRowWide(int available, int wideNatural, bool currentlyWide) {
    // With a natural width of 600 the wide row gives way at 599 and returns at 624; from 600 to
    // 623 the current arrangement stays.
    if (currentlyWide) return available >= wideNatural;
    return available >= wideNatural + filterRowHysteresis;
}

}  // namespace glyphmere::LibraryControlsRules
