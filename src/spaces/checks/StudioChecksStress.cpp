/*
 * Measures very long text through frame sizing, full canvas layout, the plan cache and the library
 * preview, checking both results and elapsed time. Short strings first pin down where the
 * paragraph indent applies, with expected widths computed from plain single-line measurements. A
 * 200,000-character text then goes through the width scan and becomes the Body text of an
 * editorial canvas, whose plan is timed once uncached and again from the cache. The preview
 * callbacks come last, and the order of their calls matters because the preview keeps its text
 * between them.
 */
#include "spaces/checks/StudioChecksStress.hpp"

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

#include "platform/Font.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/OpenType.hpp"
#include "platform/TypeRole.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/AttributedText.hpp"
#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {
namespace {

constexpr const char* measuringFont = "Helvetica";
constexpr double measuringSize = 24;
constexpr double firstLineIndent = 40;
constexpr int cachedReads = 20;

// The steady clock never runs backwards, so a change of system time can't distort a measured
// limit.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string repeated(const std::string& text, int count) {
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

bool finite(double value) {
    return std::isfinite(value);
}

// The measuring font and the indented paragraph style.
struct Measure {
    std::shared_ptr<const Font> font;

    // The typographic width of the text set as one line in the font alone.
    double reference(const std::string& text) const {
        // No paragraph style is set, so the width is free of indent and can serve as the base for
        // the expected values.
        TextAttributes attributes;
        attributes.font = font;
        return AttributedText(text, attributes).lineWidth();
    }

    // The minimum frame width of a zero-sized element with the text in the font and the
    // indented paragraph style.
    double frame(const std::string& text) const {
        TextAttributes attributes;
        attributes.font = font;
        ParagraphStyle paragraph;
        paragraph.firstLineHeadIndent = firstLineIndent;
        attributes.paragraph = paragraph;
        // Nothing but the text is set, so the frame width comes from the text and its attributes
        // alone.
        CanvasElement element;
        element.text = AttributedText(text, attributes);
        return CanvasBoardLayout::minimumTextFrameWidth(element);
    }
};

}  // namespace

const Rows<StressValues>& stressRows() {
    using V = StressValues;
    static const Rows<StressValues> rows(
        "Long-text stress",
        {
            {13, "Only the first token receives paragraph indent",
             [](const V& v) { return v.indentedToken == v.indentedTokenExpected; }},
            {14, "CRLF paragraphs must retain first-line indent",
             [](const V& v) { return v.crlfParagraph == v.crlfParagraphExpected; }},
            {15, "Unicode paragraph separators must retain indent",
             [](const V& v) { return v.separatorParagraph == v.separatorParagraphExpected; }},
            {19, "Long paragraph sizing changed the first token width",
             [](const V& v) { return v.longWidth == v.longWidthExpected; }},
            {20, "200,000-character width scan exceeded five seconds",
             [](const V& v) { return v.widthScanSeconds < 5.0; }},
            {26, "Long paragraph layout returned invalid geometry",
             [](const V& v) { return v.planElements > 0 && finite(v.planWidth) && finite(v.planHeight); }},
            {27, "Long paragraph board layout exceeded ten seconds",
             [](const V& v) { return v.boardSeconds < 10.0; }},
            {29, "Editorial template multiplied or truncated a long article",
             [](const V& v) {
                 // An empty list would let the loop pass without comparing anything, so it fails
                 // explicitly. An element without text fails too, as does one holding a shortened
                 // or repeated copy.
                 if (v.bodyTexts.empty()) return false;
                 for (const auto& text : v.bodyTexts) {
                     if (!text || *text != v.bodyText) return false;
                 }
                 return true;
             }},
            {30, "Short editorial sample repetition changed",
             [](const V& v) {
                 // Four copies joined by blank lines, which is the repetition a short sample must
                 // keep while a long article appears only once.
                 return v.shortSample == "Short copy\n\nShort copy\n\nShort copy\n\nShort copy";
             }},
            {34, "Long paragraph layout was not cached across inspector updates",
             [](const V& v) { return v.cachedSeconds < 1.0; }},
            {39, "Library preview did not bound its layout",
             [](const V& v) {
                 return v.longPreview.lines == 3 && v.longPreview.truncated && v.longPreview.height < 150;
             }},
            {41, "Short preview retained stale overflow state",
             [](const V& v) { return v.shortPreview.lines == 1 && !v.shortPreviewTruncatedAgain; }},
            {42, "Long preview monopolized the grid width", [](const V& v) { return v.cardWidth == 600; }},
        });
    return rows;
}

std::string stressLine(double widthScanSeconds, double boardSeconds, double cachedSeconds) {
    return "STRESS TEXT: 200,000 characters, width scan " + NumberFormat::fixed(widthScanSeconds, 3) +
           "s, full board " + NumberFormat::fixed(boardSeconds, 3) + "s, " + std::to_string(cachedReads) +
           " cached reads " + NumberFormat::fixed(cachedSeconds, 3) + "s";
}

void stress(const StressPreview& preview, std::ostream& out) {
    const Rows<StressValues>& rows = stressRows();
    Measure measure{OpenType::font(measuringFont, measuringSize)};
    // Checked before any measurement, as every expected width depends on this font.
    if (!measure.font) {
        throw directFailure(std::string("The measuring font ") + measuringFont + " is not available.");
    }
    StressValues v;

    v.indentedToken = measure.frame("   i abcdefghijklmnop");
    // Only "i" opens the paragraph, so only it gets the indent. With widths of, say, 5 and 190,
    // the result is max(5 + 40, 190) = 190; indenting the second token as well would give 230. The
    // leading spaces add nothing to the expected width.
    v.indentedTokenExpected =
        std::ceil(std::max(measure.reference("i") + firstLineIndent, measure.reference("abcdefghijklmnop")));
    rows.check(13, v);
    // In the next two strings the long token opens the second paragraph, so it does take the
    // indent: 190 + 40 = 230 with the same sample widths. A break that was not recognised would
    // give 190.
    const double indentedLong = std::ceil(measure.reference("abcdefghijklmnop") + firstLineIndent);
    v.crlfParagraph = measure.frame("i\r\n   abcdefghijklmnop");
    v.crlfParagraphExpected = indentedLong;
    rows.check(14, v);
    v.separatorParagraph = measure.frame("i\u2029   abcdefghijklmnop");
    v.separatorParagraphExpected = indentedLong;
    rows.check(15, v);

    // Five characters times 40,000 gives the 200,000 named in the checks and in the printed line.
    const std::string longText = repeated("Word ", 40'000);
    auto start = std::chrono::steady_clock::now();
    v.longWidth = measure.frame(longText);
    v.widthScanSeconds = secondsSince(start);
    // All tokens are the same word, so the indented first one is the widest and sets the width,
    // however long the text is.
    v.longWidthExpected = std::ceil(measure.reference("Word") + firstLineIndent);
    rows.check(19, v);
    rows.check(20, v);

    TypeDirection direction = TypeDirection::make("Long paragraph stress", {measuringFont}, {});
    direction.canvas = CanvasKind::editorial;
    // The iterator gives access to the stored style, so the long text lands in the canvas itself.
    // A missing style throws before the iterator is used.
    auto body = direction.styles.find(rawName(TypeRole::body));
    if (body == direction.styles.end()) throw directFailure("The stress canvas has no Body style.");
    body->second.text = longText;
    // Must come before the timed call, or a cached plan could hide the real cost of the layout.
    CanvasPlanCache::removeAll();
    start = std::chrono::steady_clock::now();
    CanvasPlan plan = CanvasPlanCache::plan(direction);
    v.boardSeconds = secondsSince(start);
    v.planElements = plan.elements.size();
    v.planWidth = plan.size.width;
    v.planHeight = plan.size.height;
    rows.check(26, v);
    rows.check(27, v);
    for (const CanvasElement& element : plan.elements) {
        if (element.role != TypeRole::body) continue;
        // An element without text is recorded as empty instead of skipped, so that row 29 can fail
        // on it.
        v.bodyTexts.push_back(element.text ? std::optional<std::string>(element.text->string())
                                           : std::nullopt);
    }
    v.bodyText = direction.style(TypeRole::body).text;
    rows.check(29, v);
    v.shortSample = CanvasPlan::editorialSample("Short copy", 4);
    rows.check(30, v);

    // The canvas has not changed since the plan was made above, so these reads should hit the
    // cache. All 20 share the one-second limit, an average of 50 ms each.
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < cachedReads; ++i) CanvasPlanCache::plan(direction);
    v.cachedSeconds = secondsSince(start);
    rows.check(34, v);
    // Printed once the timing rows have been checked and before the preview is touched.
    out << stressLine(v.widthScanSeconds, v.boardSeconds, v.cachedSeconds) << '\n' << std::flush;

    // Four characters times 2,500 makes 10,000, enough to overflow the three lines that row 39
    // expects.
    const std::string longPreview = repeated("ABO ", 2'500);
    preview.setText(longPreview);
    v.longPreview = preview.layout(280);
    rows.check(39, v);
    // Must follow the long text on the same preview: only then could an overflow flag be left over
    // from it.
    preview.setText("ABO");
    v.shortPreview = preview.layout(280);
    // Lays the short text out a second time and keeps this flag for row 41, so the state has to be
    // right on a repeated layout too.
    v.shortPreviewTruncatedAgain = preview.layout(280).truncated;
    rows.check(41, v);
    // The long text is passed directly, since the preview itself now holds the short one.
    v.cardWidth = preview.cardWidth(longPreview, 26, 1'800);
    rows.check(42, v);
}

void stress(const StressPreview& preview) {
    stress(preview, std::cout);
}

}  // namespace glyphmere::StudioChecks
