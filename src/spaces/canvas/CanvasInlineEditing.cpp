/*
 * Works out the frame, colour, font size and finishing keys of the inline text editor as plain
 * functions, and lets CanvasInlineCompletion pass on one commit or cancel.
 */
#include "spaces/canvas/CanvasInlineEditing.hpp"

#include <algorithm>

#include "spaces/canvas/CanvasController.hpp"

namespace glyphmere {
namespace CanvasInlineEditing {

CanvasRect editorFrame(const CanvasRect& r, TextAlignmentOption alignment, double zoom,
                       const CanvasRect& bounds) {
    const CanvasRect f{zoom * r.x - 3, zoom * r.y - 3, zoom * r.width + 6, zoom * r.height + 6};
    const double width = std::min(std::max(f.width, 90.0), bounds.width);
    const double height = std::min(std::max(f.height, 32.0), bounds.height);
    double x = f.x;
    // Width added to reach the minimum goes where the alignment needs it. For a text at x 100, 40
    // wide, at zoom 1, the grown frame starts at 97 and is 46 wide; at 90 wide it starts at 97, 75
    // or 53 for left, centre or right.
    if (alignment == TextAlignmentOption::center) x = f.x - (width - f.width) / 2;
    if (alignment == TextAlignmentOption::right) x = f.x - (width - f.width);
    // The width was capped to the bounds above, so the upper limit here is not below bounds.x.
    x = std::min(std::max(x, bounds.x), bounds.maxX() - width);
    const double y = std::min(std::max(f.y, bounds.y), bounds.maxY() - height);
    return {x, y, width, height};
}

Color editorTextColor(const AttributedText& text, const Color& fallback) {
    if (text.empty() || text.runs().empty()) return fallback;
    return text.runs().front().attributes.color;
}

double editorFontSize(const CanvasElement& element, double zoom) {
    const double size = element.style ? element.style->size : 14;
    // The floor also applies to the fallback size: 14 at zoom 0.5 is 7 and becomes 11.
    return std::max(size * zoom, 11.0);
}

std::optional<Completion> completionFor(const CanvasKeyEvent& event) {
    if (event.key == CanvasKey::escape) return Completion::cancel;
    if (event.key == CanvasKey::enter && (event.modifiers.control || event.modifiers.super))
        return Completion::commit;
    return std::nullopt;
}

}  // namespace CanvasInlineEditing

bool CanvasInlineCompletion::schedule(CanvasInlineEditing::Completion completion) {
    auto callback = completion == CanvasInlineEditing::Completion::commit ? commit : cancel;
    // A request whose callback is unset does not use up the single turn, so the other kind can
    // still be scheduled.
    if (scheduled_ || !callback) return false;
    scheduled_ = true;
    post_(std::move(callback));
    return true;
}

}  // namespace glyphmere
