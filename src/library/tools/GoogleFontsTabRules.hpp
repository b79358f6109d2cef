#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"
#include "library/google-fonts/GoogleVariableFont.hpp"

// What the Google Fonts tab shows, apart from the widgets that show it.
namespace glyphmere::GoogleFontsTabRules {

inline constexpr const char* searchPlaceholder = "Search Google families, categories, or scripts";
inline constexpr const char* defaultPreviewText = "The quick brown fox jumps over the lazy dog.";
inline constexpr double defaultPreviewSize = 42;
inline constexpr double minimumPreviewSize = 20;
inline constexpr double maximumPreviewSize = 100;

// The entries listed for a query, in catalogue order: all of them for an empty query (a
// query of spaces is not empty); otherwise those whose family name, category or one of
// whose subsets contains the whole query, case ignored. Axis tags are not searched.
std::vector<GoogleVariableFont> matches(const std::vector<GoogleVariableFont>& catalog,
                                        const std::string& query);

// "42 pt": the size as a whole number.
std::string sizeLabel(double size);
// The caption under the preview controls, counting the whole catalogue.
std::string countCaption(std::size_t catalogSize);
// "Serif: wght 200–900, opsz 8–144": the category and each axis's truncated bounds.
std::string axisCaption(const GoogleVariableFont& font);
// The catalogue's category as a person reads it: "SANS_SERIF" is "Sans Serif".
std::string categoryLabel(const std::string& category);
// The licence line of a card.
std::string licenseLine(const std::optional<std::string>& license);

// The download button of a card.
struct DownloadButton {
    std::string title;
    bool enabled = false;
    bool operator==(const DownloadButton&) const = default;
};
DownloadButton downloadButton(const std::string& family, const std::optional<std::string>& busy,
                              const std::set<std::string>& failedFamilies, bool libraryLoading);

// The PostScript name of the installed namesake's representative face: the first family of
// the scanned families whose name equals the family exactly.
std::optional<std::string> installedFace(const std::vector<Family>& originalFamilies,
                                         const std::string& family);
// The family "Inspect installed" opens: the first displayed family named so or holding a
// face whose scanned family is so named.
std::optional<Family> inspectTarget(const std::vector<Family>& families, const std::string& family);

}  // namespace glyphmere::GoogleFontsTabRules
