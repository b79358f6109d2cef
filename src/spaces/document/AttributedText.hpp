#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/TextAlignmentOption.hpp"

typedef struct _cairo cairo_t;

namespace glyphmere {

class Font;

// How the lines of a paragraph are set.
struct ParagraphStyle {
    TextAlignmentOption alignment = TextAlignmentOption::left;
    // A fixed line height when both are equal; absent means the font's own line height.
    std::optional<double> minimumLineHeight;
    std::optional<double> maximumLineHeight;
    double paragraphSpacing = 0;     // after each paragraph
    double firstLineHeadIndent = 0;  // of the first line of each paragraph
    bool operator==(const ParagraphStyle&) const = default;
};

// The attributes of one run of an attributed text.
struct TextAttributes {
    std::shared_ptr<const Font> font;
    Color color;
    std::optional<ParagraphStyle> paragraph;
    std::optional<double> kern;  // extra space after each character, points
    bool underline = false;
    bool strikethrough = false;

    // Fonts compare by face, size, axes and features.
    bool operator==(const TextAttributes& other) const;
};

// A string with runs of attributes, measured and drawn with Pango through the text
// engine's font map of the calling thread. Positions and lengths count UTF-16 code units.
class AttributedText {
public:
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedText() = default;
    AttributedText(std::string text, TextAttributes attributes);

    const std::string& string() const { return text_; }
    std::size_t length() const { return length_; }
    bool empty() const { return text_.empty(); }
    // Contiguous runs covering the whole text (none for an empty text).
    const std::vector<Run>& runs() const { return runs_; }
    // The attributes at a UTF-16 position; null for an empty text.
    const TextAttributes* attributesAt(std::size_t position) const;

    // Sets the kern of a range, splitting runs where needed.
    void setKern(std::size_t start, std::size_t length, double kern);
    // The same text with every run's attributes passed through `change`.
    template <class Change>
    AttributedText transformed(Change change) const {
        AttributedText copy = *this;
        for (Run& run : copy.runs_) change(run.attributes);
        return copy;
    }
    AttributedText substring(std::size_t start, std::size_t length) const;

    // The rectangle the set text uses (origin at the frame's top-left) in a frame of the
    // given width and height (absent: unlimited); the height holds every line.
    CanvasRect usedRect(double width) const;
    // The height of the set text's bounding rectangle at a width.
    double boundingHeight(double width) const { return usedRect(width).height; }
    // The typographic width of the text set as one line.
    double lineWidth() const;
    // The widest run of non-white-space characters set as one line, plus the first-line
    // head indent for the first run of each paragraph; 0 for a text without such runs.
    double widestWordWidth() const;
    // The text of each set line at a width, line breaks trimmed.
    std::vector<std::string> lines(double width) const;

    // The text set once at a frame width, to be drawn as often as needed on the thread
    // that set it (its Pango layouts belong to that thread's font map).
    class Layout {
    public:
        Layout();
        ~Layout();
        Layout(const Layout&) = delete;
        Layout& operator=(const Layout&) = delete;
        // Draws with the top-left at the origin.
        void draw(cairo_t* cr, CanvasPoint origin) const;

    private:
        friend class AttributedText;
        struct Paragraphs;
        std::unique_ptr<Paragraphs> paragraphs_;
    };
    std::unique_ptr<Layout> layout(double width) const;

    // Draws the text set in the frame's width with its top-left at the frame's origin.
    void draw(cairo_t* cr, const CanvasRect& frame) const;

    bool operator==(const AttributedText&) const = default;

private:
    enum class Measured { usedRect, widestWord };
    // The measure of this text remembered on the thread, else taken by `measure`.
    template <class Measure>
    CanvasRect remembered(Measured kind, double width, Measure measure) const;
    CanvasRect measuredRect(double width) const;
    double measuredWidestWordWidth() const;

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

}  // namespace glyphmere
