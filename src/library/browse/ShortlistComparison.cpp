/*
 * Resolves which face stands for each shortlisted family and forms the sheet's labels and height.
 * selectedFonts relies on resolvedFace, so exported names follow the same picks.
 */
#include "library/browse/ShortlistComparison.hpp"

#include <algorithm>
#include <cmath>

#include "library/catalog/Family.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere::ShortlistComparison {

// Returns a reference, on a match into family itself, so the family must outlive its use.
const Face& resolvedFace(const Family& family, const Styles& styles, const ChosenFace& chosen) {
    if (auto picked = styles.find(family.name); picked != styles.end()) {
        for (const Face& face : family.faces) {
            // A picked name that the family no longer has falls through to the chosen face.
            if (face.name == picked->second) return face;
        }
    }
    return chosen(family);
}

std::vector<std::string> selectedFonts(const std::vector<Family>& compared,
                                       const std::set<std::string>& selected, const Styles& styles,
                                       const ChosenFace& chosen) {
    std::vector<std::string> fonts;
    for (const Family& family : compared) {
        if (selected.contains(family.name)) fonts.push_back(resolvedFace(family, styles, chosen).name);
    }
    return fonts;
}

std::string countLine(std::size_t selected, std::size_t shortlisted) {
    return std::to_string(selected) + " of " + std::to_string(shortlisted) + " selected";
}

std::string sizeLabel(double size) {
    // trunc cuts instead of rounding: 47.9 gives "47 pt".
    return NumberFormat::integer(static_cast<long long>(std::trunc(size))) + " pt";
}

std::string previewText(const std::string& preview, const std::string& family) {
    // Only the exact text is a template; "{family} Aa" stays as typed.
    return preview == "{family}" ? family : preview;
}

int sheetHeight(std::optional<int> visibleHeight) {
    if (!visibleHeight) return sheetMaximumHeight;
    // A visible height of 800 gives 700, and 1000 gives 780.
    return std::min(sheetMaximumHeight, *visibleHeight - 100);
}

}  // namespace glyphmere::ShortlistComparison
