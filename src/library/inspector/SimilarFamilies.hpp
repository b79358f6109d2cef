#pragma once
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"

namespace glyphmere {

class Library;

// The rules of the inspector's "Similar" tab beyond Library::similarFamilies: its texts,
// badges and visual labels, and its actions.
namespace SimilarFamilies {

inline constexpr int limit = 16;

inline constexpr const char* title = "Similar in my library";
inline constexpr const char* note =
    "Ranked only from fonts already on this computer using category, width, weight, x-height, "
    "proportions, PANOSE metadata, script coverage, and your visual labels. Results are "
    "ordered\u2014not fake match percentages.";
inline constexpr const char* labelsTitle = "Your visual labels";
inline constexpr const char* labelsNote =
    "Labels are searchable tags and influence local similarity where appropriate.";
inline constexpr const char* emptyText = "No other local families are available to compare.";
inline constexpr const char* noReasonsText = "Closest available local metrics";
inline constexpr const char* typeboardSource = "Pairing suggestion";
inline constexpr int previewSize = 29;

// The labels the tab offers, in order: (button title, tag).
struct VisualLabel {
    const char* title;
    const char* tag;
};
inline constexpr std::array<VisualLabel, 3> visualLabels = {{
    {"Soft", "visual/soft"},
    {"Geometric", "visual/geometric"},
    {"Editorial", "visual/editorial"},
}};

// A header badge derived from the reference face's own data: its text and icon name.
struct Badge {
    std::string text;
    std::string icon;
    bool operator==(const Badge&) const = default;
};
// "Narrow" at width class 4 or less, "High contrast (metadata)" when the PANOSE says so.
std::vector<Badge> badges(const Face& reference);

// Whether any face of the family carries the tag.
bool labelOn(const Library& library, const Family& family, const std::string& tag);

// Adds the tag to, or removes it from, every face of the family (a face left without tags
// loses its entry), then saves the advanced settings; on a failed save the tags are as
// they were and the Library shows its message. Answers whether the save succeeded.
bool setTag(Library& library, const Family& family, const std::string& tag, bool enabled);

// The visual-label tags ("visual/…") set on any face of the family.
std::set<std::string> visualTags(const Library& library, const Family& family);

// A result row's reasons joined by "; ", or the no-reasons text.
std::string reasonsText(const std::vector<std::string>& reasons);

// "Shortlisted" while the family is in the comparison, else "Shortlist".
std::string shortlistTitle(const Library& library, const Family& family);

// Closes the inspector (dismiss), then 0.15 s later on the main context opens it on the family.
void open(Library& library, const Family& family, const std::function<void()>& dismiss);

// Closes the inspector, then on the next turn of the main context seeds a typeboard with
// the reference and the result face.
void newTypeboard(Library& library, const Face& reference, const Face& face,
                  const std::function<void()>& dismiss);

}  // namespace SimilarFamilies
}  // namespace glyphmere
