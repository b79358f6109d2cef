#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

// One page of the onboarding tour.
struct GlyphmereTourPage {
    std::string_view symbol;  // icon name
    std::string_view label;
    std::string_view title;
    std::string_view body;
    std::string_view hint;
};

// The tour's four pages (a welcome, then one per workspace) and how its index moves.
namespace GlyphmereTourRules {

inline constexpr int pageCount = 4;
const std::array<GlyphmereTourPage, pageCount>& pages();
// The page shown for an index, clamped to the table.
const GlyphmereTourPage& page(int index);

// "Back" from page 1 on; "Next" before the last page, whose buttons open a workspace.
bool showsBack(int index);
bool isLastPage(int index);
int next(int index);
int back(int index);

// What the default action (Return) does on a page: the next page, or on the last page
// opening the Library.
struct DefaultAction {
    std::optional<int> nextIndex;
    std::optional<WorkspaceMode> open;
    bool operator==(const DefaultAction&) const = default;
};
DefaultAction defaultAction(int index);

// The page markers: the current one 24 wide, the others 7; "Step 1 of 4".
int markerWidth(int marker, int index);
std::string markerLabel(int marker);

}  // namespace GlyphmereTourRules

// "Version " + short version + " (" + build number + ")"; without a build number, no
// parentheses; a missing version is empty.
namespace GlyphmereVersion {
std::string line(std::string_view shortVersion, std::string_view build);
// The line of this build: the project's version and the build number set at configure time.
std::string current();
}  // namespace GlyphmereVersion

}  // namespace glyphmere
