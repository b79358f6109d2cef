#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.hpp"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _cairo cairo_t;

namespace glyphmere {

class Font;

// The typesetter under every font preview: one text in one font and one colour, wrapped at
// a width or kept on one line, stopped after an optional number of lines with the last shown
// line ending in "…", with the first baseline at a fixed or computed distance from the top.
// The layout is cached for the last width asked; size queries and drawing share it.
// Toolkit-free: the widget that hosts it forwards its size and a Cairo context.
// Main thread only.
class BaselineTextView {
public:
    // One typeset line: its range of the text in UTF-16 code units, the text it shows
    // (the truncated last line shows its own text ending in "…") and the Pango line.
    struct Line {
        std::size_t location = 0;  // UTF-16 units
        std::size_t length = 0;    // UTF-16 units
        std::string shownText;
        std::shared_ptr<PangoLayout> layout;  // keeps `line` alive
        PangoLayoutLine* line = nullptr;
    };
    struct Lines {
        std::vector<Line> lines;
        double first = 0;    // top edge to the first baseline
        double advance = 0;  // baseline to baseline
        double height = 0;   // whole points
        bool truncated = false;
    };

    BaselineTextView();

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::shared_ptr<const Font>& font() const { return font_; }
    // Every assignment counts as a change.
    void setFont(std::shared_ptr<const Font> font);
    const Color& ink() const { return ink_; }
    void setInk(const Color& ink);
    const std::optional<Color>& paper() const { return paper_; }
    // Redraws only; the layout is kept.
    void setPaper(const std::optional<Color>& paper);
    bool wraps() const { return wraps_; }
    void setWraps(bool wraps);
    const std::optional<double>& baseline() const { return baseline_; }
    void setBaseline(const std::optional<double>& baseline);
    const std::optional<int>& maximumLines() const { return maximumLines_; }
    void setMaximumLines(const std::optional<int>& maximumLines);
    // The height the host draws in, when fixed: only the lines whose descent fits are kept,
    // the last of them ending in the ellipsis, so that no line is cut off unmarked.
    const std::optional<double>& heightLimit() const { return heightLimit_; }
    void setHeightLimit(const std::optional<double>& heightLimit);
    // Draws in the font's own face alone, never in a fallback face, found without comparing
    // any other face (for a host that shows a note instead of text the face cannot draw).
    bool ownFaceOnly() const { return ownFaceOnly_; }
    void setOwnFaceOnly(bool ownFaceOnly);
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const std::string& label) { accessibilityLabel_ = label; }

    // Drops the cached layout and asks the host for a redraw and a new size.
    void invalidateContent();

    // The lines at a width (points); from the cache when the last layout had exactly this
    // width. A width below 1 or not a number typesets at 1.
    const Lines& layout(double width);

    // Draws the paper over the bounds and the lines, the first baseline `first` below the
    // top edge (Cairo's y grows downwards).
    void draw(cairo_t* cairo, double width, double height);

    // Called on invalidateContent (true: size may change) and on a paper change (false).
    std::function<void(bool sizeChanged)> onNeedsDisplay;

    // Test seams: whether a layout is cached, and how many layouts were typeset.
    bool hasCachedLayout() const { return cachedLayout_.has_value(); }
    std::size_t typesetCount() const { return typesetCount_; }

private:
    Lines typeset(double width) const;

    std::string text_;
    std::shared_ptr<const Font> font_;
    Color ink_;
    std::optional<Color> paper_;
    bool wraps_ = false;
    std::optional<double> baseline_;
    std::optional<int> maximumLines_;
    std::optional<double> heightLimit_;
    bool ownFaceOnly_ = false;
    std::string accessibilityLabel_;
    struct CachedLayout {
        double width;
        Lines content;
    };
    std::optional<CachedLayout> cachedLayout_;
    std::size_t typesetCount_ = 0;
};

// The font's line gap (leading) in points, from its horizontal header; 0 when absent.
double fontLeading(const Font& font);

}  // namespace glyphmere
