#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace glyphmere {

struct ProState;

// The preview text that makes every card show its own family's name.
inline constexpr const char* familyTemplate = "{family}";

// The shared first baseline and preview height of one row of family cards.
struct LibraryRowPreviewMetrics {
    double baseline = 0;
    double height = 0;
    bool operator==(const LibraryRowPreviewMetrics&) const = default;
};

// The columns of the Library grid for a width offered to the area.
struct LibraryGridGeometry {
    double available = 1;  // the offered width less 16 points of padding on each side
    double cardWidth = 0;  // PreviewLayout::cardWidth of the sizing text
    std::size_t columns = 1;
    double textWidth = 1;  // one card's share of a row less its inner margins
    bool operator==(const LibraryGridGeometry&) const = default;
};

namespace LibraryGridLayout {

inline constexpr double padding = 16;
inline constexpr double spacing = 10;
inline constexpr double cardInset = 20;

// A short specimen (at most 3 characters once trimmed, no line break, not the template).
bool compact(const std::string& previewText);
// The text a card shows: the family's name for the template, else the preview text.
std::string sample(const std::string& previewText, const std::string& family);

LibraryGridGeometry geometry(double offeredWidth, const std::string& previewText, double size, bool grid);

// One entry per card of the row: the card's sample text and the face it shows.
struct RowCard {
    std::string sample;
    std::string face;
    // False when the face lacks characters of the sample: the card shows a note instead, and
    // its sample takes no room.
    bool drawn = true;
};
// The row's first baseline (the deepest ascent of its samples, set in at most 3 lines at
// the text width, rounded up plus 4) and the height every card's preview area needs.
LibraryRowPreviewMetrics rowPreviewMetrics(const std::vector<RowCard>& cards, double textWidth,
                                           const std::string& previewText, double size,
                                           const std::string& overlayName, const ProState& pro);

}  // namespace LibraryGridLayout
}  // namespace glyphmere
