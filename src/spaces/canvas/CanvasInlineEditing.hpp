#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Color.hpp"
#include "spaces/document/AttributedText.hpp"
#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/TextAlignmentOption.hpp"

namespace glyphmere {

struct CanvasKeyEvent;

// What the inline editor of a canvas text shows: its frame in view points, the text, the
// colours and the font size at the zoom.
struct CanvasInlineEditorSetup {
    CanvasRect frame;
    std::string text;
    std::optional<TypeStyle> style;  // the font to show, at fontSize
    double fontSize = 14;
    TextAlignmentOption alignment = TextAlignmentOption::left;
    Color paper;
    Color ink;
};

namespace CanvasInlineEditing {

enum class Completion { commit, cancel };

// The platform's system orange (255, 149, 0), the editor's attention colour.
inline constexpr Color systemOrange{1.0, 149.0 / 255.0, 0.0, 1.0};

// The editor's frame for a text rectangle in canvas points: grown by 3 view points, at least
// 90 × 32 but no larger than the bounds, anchored by the alignment, kept inside the bounds.
CanvasRect editorFrame(const CanvasRect& textRect, TextAlignmentOption alignment, double zoom,
                       const CanvasRect& bounds);
// The colour of the first character, or the fallback for an empty text.
Color editorTextColor(const AttributedText& text, const Color& fallback);
// max(style size × zoom, 11); 14 × zoom for an element without a style.
double editorFontSize(const CanvasElement& element, double zoom);
// Escape cancels whatever the modifiers; Ctrl+Return commits; nullopt for every other key.
std::optional<Completion> completionFor(const CanvasKeyEvent& event);

}  // namespace CanvasInlineEditing

// The completion guard of one open editor: the first commit or cancel is posted to the next
// turn of the main loop, every later one is ignored.
class CanvasInlineCompletion {
public:
    using Post = std::function<void(std::function<void()>)>;
    explicit CanvasInlineCompletion(Post post) : post_(std::move(post)) {}

    std::function<void()> commit;
    std::function<void()> cancel;

    // True when this request was the one scheduled.
    bool schedule(CanvasInlineEditing::Completion completion);
    bool scheduled() const { return scheduled_; }

private:
    Post post_;
    bool scheduled_ = false;
};

}  // namespace glyphmere
