/*
 * Measures how a laid-out text sits in its frame and how readable it is. The bounds computed here
 * decide where the contrast is sampled, and the order of the plan's elements decides what counts
 * as behind or in front of the text. Line measures need only the element itself, wrapped at its
 * frame width.
 */
#include "spaces/canvas/CanvasProofing.hpp"

#include <algorithm>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/SpacesProofing.hpp"
#include "spaces/document/SpacesText.hpp"

namespace glyphmere {

CanvasRect CanvasPlan::textBounds(const CanvasElement& element) const {
    const CanvasRect& frame = element.rect;
    if (!element.text) return frame;
    CanvasRect used;
    if (!element.text->empty()) {
        used = element.text->usedRect(std::max(frame.width, 1.0));
        used.height = std::min(used.height, std::max(frame.height, 1.0));
    } else {
        // An empty text gets a small mark in place of its glyphs, so that it still has bounds. It
        // follows the alignment: in a frame 100 wide, a right-aligned mark 12 wide starts at 88.
        double width = std::min(12.0, frame.width), height = std::min(2.0, frame.height);
        TextAlignmentOption alignment = element.style
                                            ? element.style->alignment.value_or(TextAlignmentOption::left)
                                            : TextAlignmentOption::left;
        double x = alignment == TextAlignmentOption::center  ? (frame.width - width) / 2
                   : alignment == TextAlignmentOption::right ? frame.width - width
                                                             : 0;
        used = {x, 0, width, height};
    }
    // Adds 5 points at each side and 3 above and below, then cuts the result to the frame. The
    // mark from 88 to 100 grows to 83 to 105 and ends up as 83 to 100.
    CanvasRect grown{frame.x + used.x - 5, frame.y + used.y - 3, used.width + 10, used.height + 6};
    return grown.intersection(frame);
}

namespace CanvasProofing {

std::optional<Contrast> contrast(const CanvasElement& element, const CanvasPlan& plan) {
    if (!element.text || element.text->empty()) return std::nullopt;
    const TextAttributes* attributes = element.text->attributesAt(0);
    if (!attributes) return std::nullopt;
    // The color at the first position stands for the whole text.
    Color ink = attributes->color;
    // Matches by value, so a copy of the element works too. Its index in the plan is what
    // separates the elements below from those above; without a match there is no result.
    auto found =
        std::find_if(plan.elements.begin(), plan.elements.end(), [&](const CanvasElement& candidate) {
            return candidate.sectionID == element.sectionID && candidate.textID == element.textID &&
                   candidate.rect == element.rect && candidate.text &&
                   candidate.text->string() == element.text->string();
        });
    if (found == plan.elements.end()) return std::nullopt;
    std::size_t index = std::size_t(found - plan.elements.begin());
    CanvasRect bounds = plan.textBounds(*found);
    if (bounds.isEmpty()) return std::nullopt;
    // Translucent paper is laid over white first, so blending starts from an opaque color.
    Color base = SpacesProofing::composited(plan.paper, Color{1, 1, 1, 1});
    double minimum = 21;
    bool first = true;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Samples the centers of a grid of 5 by 3 cells: bounds 100 wide from x 0 give 10, 30,
            // 50, 70 and 90.
            double x = bounds.x + (column + 0.5) * bounds.width / 5;
            double y = bounds.y + (row + 0.5) * bounds.height / 3;
            Color background = base;
            for (std::size_t i = 0; i < index; ++i) {
                // Elements before the text are painted earlier, so their fills are blended in list
                // order, each over the result so far.
                const CanvasElement& under = plan.elements[i];
                if (under.color && under.rect.contains(x, y)) {
                    background = SpacesProofing::composited(*under.color, background);
                }
            }
            // Translucent ink is blended with the background of its own sample point before the
            // ratio is taken.
            Color text = SpacesProofing::composited(ink, background);
            double ratio = SpacesProofing::contrastRatio(SpacesProofing::luminance(text),
                                                         SpacesProofing::luminance(background));
            minimum = first ? ratio : std::min(minimum, ratio);
            first = false;
        }
    }
    // What lies above the text doesn't change the ratio; it is only reported.
    bool overlaid = false;
    for (std::size_t i = index + 1; i < plan.elements.size() && !overlaid; ++i) {
        const CanvasElement& over = plan.elements[i];
        overlaid = (over.color || over.image) && over.rect.intersects(bounds);
    }
    return Contrast{minimum, overlaid};
}

std::optional<RenderedLines> renderedLines(const CanvasElement& element) {
    if (!element.text) return std::nullopt;
    // An empty text counts as one line with no characters.
    if (element.text->empty()) return RenderedLines{1, 0};
    auto lines = element.text->lines(std::max(element.rect.width, 1.0));
    RenderedLines result{std::max<std::size_t>(lines.size(), 1), 0};
    for (const auto& line : lines)
        result.longestCharacters = std::max(result.longestCharacters, SpacesText::characterCount(line));
    return result;
}

}  // namespace CanvasProofing
}  // namespace glyphmere
