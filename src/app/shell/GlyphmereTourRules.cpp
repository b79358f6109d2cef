/*
 * Holds the onboarding tour's fixed pages and the arithmetic on its page index, and builds the
 * version text. No current page is stored here: a caller passes its index in and takes the new one
 * from next, back or defaultAction. Lookups and moves are both bounded by pageCount, so the
 * constant and the table have to change together.
 */
#include "app/shell/GlyphmereTourRules.hpp"

#include <algorithm>

#ifndef GLYPHMERE_VERSION
#define GLYPHMERE_VERSION ""
#endif
#ifndef GLYPHMERE_BUILD_NUMBER
#define GLYPHMERE_BUILD_NUMBER ""
#endif

namespace glyphmere {

namespace GlyphmereTourRules {

const std::array<GlyphmereTourPage, pageCount>& pages() {
    // Built at the first call and kept until the program ends, so references handed out by page
    // stay valid. A table with fewer rows than pageCount would still compile, and the pages left
    // over would have empty texts.
    static const std::array<GlyphmereTourPage, pageCount> table = {{
        {"view-grid-symbolic", "Welcome", "Meet Glyphmere",
         "Your fonts, type ideas, and letterforms live together here. This quick tour takes about a minute. "
         "You can skip it and return from Help at any time.",
         "Your work stays on this computer unless you choose to export it."},
        {"font-x-generic-symbolic", "1. Library", "Find the right font",
         "Browse fonts already on your computer, preview your own words, filter by style or language, and "
         "save "
         "favorites and collections. Add a folder when you want Glyphmere to watch your own font files.",
         "Start with a preview, then shortlist a few families."},
        {"view-paged-symbolic", "2. Spaces", "Try type in context",
         "Turn a shortlist into a typeboard. Arrange live text and shapes, compare directions, and tune "
         "roles "
         "such as Heading and Body. Export a PDF, Figma layout, Adobe bridge, or developer handoff when you "
         "are ready.",
         "Choose Spaces in the sidebar to make a typeboard."},
        {"document-edit-symbolic", "3. Dizivadevu Vodazi", "Draw your own letters",
         "Sketch or edit vector letters, import artwork you have rights to use, refine spacing, and preview "
         "words. You can export SVG outlines or a font built from your own glyphs.",
         "Choose Dizivadevu Vodazi in the sidebar to begin."},
    }};
    return table;
}

const GlyphmereTourPage& page(int index) {
    // Clamped before the cast, because a negative int turned into std::size_t would become a huge
    // index. Index -3 shows page 0 and index 9 shows page 3.
    return pages()[static_cast<std::size_t>(std::clamp(index, 0, pageCount - 1))];
}

bool showsBack(int index) {
    return index >= 1;
}

bool isLastPage(int index) {
    return index >= pageCount - 1;
}

int next(int index) {
    // The step comes first and the clamp after it: from 3 the answer stays 3, and from -5 it is 0.
    return std::clamp(index + 1, 0, pageCount - 1);
}

int back(int index) {
    // An index past the end comes back into the table as well: back(9) clamps 8 to 3, and back(0)
    // stays 0.
    return std::clamp(index - 1, 0, pageCount - 1);
}

DefaultAction defaultAction(int index) {
    // Exactly one of the two fields is filled. The last page has to be caught first, since next(3)
    // answers 3 again and the action would lead nowhere.
    if (isLastPage(index)) return {std::nullopt, WorkspaceMode::library};
    return {next(index), std::nullopt};
}

int markerWidth(int marker, int index) {
    return marker == index ? 24 : 7;
}

std::string markerLabel(int marker) {
    // Markers count from 0 and the label from 1, so marker 3 reads "Step 4 of 4".
    return "Step " + std::to_string(marker + 1) + " of " + std::to_string(pageCount);
}

}  // namespace GlyphmereTourRules

namespace GlyphmereVersion {

std::string line(std::string_view shortVersion, std::string_view build) {
    std::string text = "Version " + std::string(shortVersion);
    if (!build.empty()) text += " (" + std::string(build) + ")";
    return text;
}

std::string current() {
    return line(GLYPHMERE_VERSION, GLYPHMERE_BUILD_NUMBER);
}

}  // namespace GlyphmereVersion

}  // namespace glyphmere
