/*
 * Works out the text and button states of the Google Fonts tab from catalogue entries and library
 * families passed in, keeping no state of its own. The search and the axis caption both use the
 * readable category label, so what a card shows can also be searched for. Two lookups link a
 * Google family to the installed fonts, comparing family names exactly.
 */
#include "library/tools/GoogleFontsTabRules.hpp"

#include <cctype>
#include <cmath>

#include "platform/NumberFormat.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere::GoogleFontsTabRules {

namespace {

// Cuts towards zero, so 8.9 gives 8 and -10.5 gives -10. Infinity and NaN are caught first, since
// converting them to an integer is undefined.
std::string truncated(double value) {
    if (!std::isfinite(value)) return "0";
    return NumberFormat::integer(static_cast<long long>(std::trunc(value)));
}

}  // namespace

std::vector<GoogleVariableFont> matches(const std::vector<GoogleVariableFont>& catalog,
                                        const std::string& query) {
    if (query.empty()) return catalog;
    const std::string needle = lowerCased(query);
    const auto contains = [&](const std::string& text) {
        return lowerCased(text).find(needle) != std::string::npos;
    };
    std::vector<GoogleVariableFont> found;
    for (const GoogleVariableFont& font : catalog) {
        // The category is tried in both forms: "sans_serif" matches the stored "SANS_SERIF", and
        // "sans serif" matches its label.
        bool hit = contains(font.family) || contains(font.category) || contains(categoryLabel(font.category));
        for (auto subset = font.subsets.begin(); !hit && subset != font.subsets.end(); ++subset)
            hit = contains(*subset);
        if (hit) found.push_back(font);
    }
    return found;
}

std::string sizeLabel(double size) {
    return truncated(size) + " pt";
}

std::string countCaption(std::size_t catalogSize) {
    return NumberFormat::integer(static_cast<long long>(catalogSize)) +
           " families. Previews load from the Google Fonts repository on GitHub. A license file is checked "
           "and saved with every download.";
}

std::string categoryLabel(const std::string& category) {
    // The catalogue writes "SANS_SERIF"; shown as "Sans Serif".
    std::string label;
    bool wordStart = true;
    for (char c : category) {
        if (c == '_' || c == ' ') {
            label += ' ';
            wordStart = true;
            continue;
        }
        // std::toupper and std::tolower are undefined for negative values, which a plain char can
        // hold for bytes above 127.
        const auto letter = static_cast<unsigned char>(c);
        // In "SANS_SERIF" the first S is kept upper and "ANS" is lowered; the underscore becomes a
        // space and sets wordStart again, so the next S stays upper too.
        label += static_cast<char>(wordStart ? std::toupper(letter) : std::tolower(letter));
        wordStart = false;
    }
    return label;
}

std::string axisCaption(const GoogleVariableFont& font) {
    std::string parts;
    for (const GoogleAxis& axis : font.axes) {
        if (!parts.empty()) parts += ", ";
        parts += axis.tag + " " + truncated(axis.min) + "\u2013" + truncated(axis.max);
    }
    const std::string category = categoryLabel(font.category);
    // A font without axes gets the category alone, with no colon.
    return parts.empty() ? category : category + ": " + parts;
}

std::string licenseLine(const std::optional<std::string>& license) {
    return "Source: Google Fonts (google/fonts on GitHub). License: " +
           license.value_or("repository license file checked before installation");
}

DownloadButton downloadButton(const std::string& family, const std::optional<std::string>& busy,
                              const std::set<std::string>& failedFamilies, bool libraryLoading) {
    DownloadButton button;
    // The family being downloaded shows its progress even if an earlier try failed.
    if (busy && *busy == family)
        button.title = "Downloading\u2026";
    else if (failedFamilies.contains(family))
        button.title = "Retry download";
    else
        button.title = "Download variable";
    // One download at a time: any busy family disables the button of every card, not just its own.
    button.enabled = !busy && !libraryLoading;
    return button;
}

std::optional<std::string> installedFace(const std::vector<Family>& originalFamilies,
                                         const std::string& family) {
    for (const Family& each : originalFamilies)
        if (each.name == family && !each.faces.empty()) return each.representative().name;
    return std::nullopt;
}

std::optional<Family> inspectTarget(const std::vector<Family>& families, const std::string& family) {
    // Both tests are made family by family, so list order decides. If "Alpha" holds a face
    // originally from "Beta" and comes before "Beta", asking for "Beta" gives "Alpha".
    for (const Family& each : families) {
        if (each.name == family) return each;
        for (const Face& face : each.faces)
            if (face.originalFamily == family) return each;
    }
    return std::nullopt;
}

}  // namespace glyphmere::GoogleFontsTabRules
