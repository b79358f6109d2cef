/*
 * Maps font names of another platform to substitute faces through a table built once, on first
 * use, and searched by bisection. Sorting happens while the table is built, and the lookup depends
 * on that order. The table is constant afterwards, so callers share one instance by reference.
 */
#include "platform/PlatformFonts.hpp"

#include <algorithm>

namespace glyphmere::PlatformFonts {

const std::vector<std::pair<std::string_view, std::string_view>>& table() {
    // Nimbus Sans, Nimbus Roman, Nimbus Mono PS, C059, P052, URW Gothic and Z003 come
    // from fonts-urw-base35; DejaVu Sans Mono is the design Menlo was drawn from.
    static const std::vector<std::pair<std::string_view, std::string_view>> entries = [] {
        // The views point at string literals, which live as long as the program. Several names may
        // share one face, as Helvetica and HelveticaNeue do, so the mapping cannot be reversed.
        std::vector<std::pair<std::string_view, std::string_view>> list = {
            {"AppleColorEmoji", "NotoColorEmoji"},
            {"Avenir-Book", "URWGothic-Book"},
            {"Avenir-Medium", "URWGothic-Demi"},
            {"AvenirNext-Bold", "URWGothic-Demi"},
            {"AvenirNext-Medium", "URWGothic-Demi"},
            {"AvenirNext-Regular", "URWGothic-Book"},
            {"Courier", "NimbusMonoPS-Regular"},
            {"Courier-Bold", "NimbusMonoPS-Bold"},
            {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
            {"Courier-Oblique", "NimbusMonoPS-Italic"},
            {"Georgia", "C059-Roman"},
            {"Georgia-Bold", "C059-Bold"},
            {"Georgia-BoldItalic", "C059-BdIta"},
            {"Georgia-Italic", "C059-Italic"},
            {"Helvetica", "NimbusSans-Regular"},
            {"Helvetica-Bold", "NimbusSans-Bold"},
            {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
            {"Helvetica-Oblique", "NimbusSans-Italic"},
            {"HelveticaNeue", "NimbusSans-Regular"},
            {"HelveticaNeue-Bold", "NimbusSans-Bold"},
            {"Menlo-Bold", "DejaVuSansMono-Bold"},
            {"Menlo-Regular", "DejaVuSansMono"},
            {"Palatino-Roman", "P052-Roman"},
            {"Times-Bold", "NimbusRoman-Bold"},
            {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
            {"Times-Italic", "NimbusRoman-Italic"},
            {"Times-Roman", "NimbusRoman-Regular"},
            {"Zapfino", "Z003-MediumItalic"},
        };
        // Keeps the bisection valid wherever a new row is added above. Pairs compare by platform
        // name first.
        std::sort(list.begin(), list.end());
        return list;
    }();
    return entries;
}

std::optional<std::string> standIn(std::string_view platformName) {
    const auto& entries = table();
    auto it = std::lower_bound(entries.begin(), entries.end(), platformName,
                               [](const auto& entry, std::string_view name) { return entry.first < name; });
    // The search returns the first name not below the requested one, which may be a different
    // name: "Helvetica-Light" lands on "Helvetica-Oblique" and so gives nothing. Matching is exact
    // and case-sensitive.
    if (it == entries.end() || it->first != platformName) return std::nullopt;
    return std::string(it->second);
}

}  // namespace glyphmere::PlatformFonts
