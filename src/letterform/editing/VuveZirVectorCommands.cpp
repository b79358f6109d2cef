/*
 * Supplies menu entries, field texts and typed-number handling for a vector editor as free
 * functions. Menus are built from the editor's state at that moment, and their actions receive an
 * editor only when run. Typed text goes through wholeNumber, which accepts a complete number or
 * nothing, and the edit functions ignore what it rejects. The only state kept between calls is the
 * two cached locales.
 */
#include "letterform/editing/VuveZirVectorCommands.hpp"

#include <langinfo.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace glyphmere::VuveZirVectorCommands {

namespace {

using Editor = VuveZirVectorEditor;

MenuItem item(std::string title, bool enabled, std::function<void(Editor&)> action,
              bool destructive = false) {
    return MenuItem{std::move(title), enabled, destructive, std::move(action)};
}

// A locale made once and kept for the process.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// The text as one number read with strtod_l in the locale: all of it, nothing before it.
std::optional<double> wholeNumber(std::string_view text, locale_t locale) {
    // newlocale returns null on failure, so a missing locale is treated like unreadable text.
    if (text.empty() || !locale) return std::nullopt;
    const unsigned char first = static_cast<unsigned char>(text.front());
    // strtod_l skips leading white space by itself, so this check is what rejects " 5".
    if (isspace_l(first, locale)) return std::nullopt;
    // A string_view need not end in a null character, which strtod_l requires.
    const std::string copy(text);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, locale);
    // The number must reach the end of the text, so "12" is accepted and "12px" is not. Words such
    // as "inf" and "nan" do pass, so callers that need a finite value check for themselves.
    if (end != copy.c_str() + copy.size() || end == copy.c_str()) return std::nullopt;
    return value;
}

std::string fixed(double value, int decimals) {
    char buffer[64];
    // to_chars ignores the locale and writes a dot, which formatLocaleNumber counts on. A value
    // too long for the buffer, such as 1e70, gives an empty text.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

}  // namespace

bool selectionControlsEnabled(const VuveZirVectorEditor& editor) {
    return !editor.selection().empty();
}

std::vector<std::vector<MenuItem>> pathsMenu(const VuveZirVectorEditor& editor) {
    const std::size_t selected = editor.selection().size();
    const bool any = selected > 0, two = selected >= 2;
    // Removing overlaps and adding extrema need only some contour to exist, not a selection; the
    // segment entries need at least two selected nodes.
    const bool contours = !editor.paths().empty();
    return {
        {
            item("Smooth nodes", any, [](Editor& e) { e.smooth(true); }),
            item("Corner nodes", any, [](Editor& e) { e.smooth(false); }),
            item("Make selected segments straight", two, [](Editor& e) { e.lines(); }),
            item("Add curve handles", two, [](Editor& e) { e.curves(); }),
            item("Insert segment midpoints", two, [](Editor& e) { e.insertMidpoints(); }),
            item("Split at selected node", editor.canSplitNode(), [](Editor& e) { e.splitAtNode(); }),
            item("Join selected endpoints", editor.canJoinEndpoints(), [](Editor& e) { e.joinEndpoints(); }),
        },
        {
            item("Close contours", any, [](Editor& e) { e.pathCommand("close"); }),
            item("Open contours", any, [](Editor& e) { e.pathCommand("open"); }),
            item("Make counter", any, [](Editor& e) { e.pathCommand("counter"); }),
            item("Reverse contours", any, [](Editor& e) { e.pathCommand("reverse"); }),
            item("Remove overlaps", contours, [](Editor& e) { e.boolean("overlap"); }),
            item("Subtract later contours", any, [](Editor& e) { e.boolean("subtract"); }),
            item("Intersect contours", any, [](Editor& e) { e.boolean("intersect"); }),
            item("Add extrema", contours, [](Editor& e) { e.addExtrema(); }),
        },
        {
            item("Duplicate contours", any, [](Editor& e) { e.duplicate(); }),
            item("Copy contours", any, [](Editor& e) { e.copyPaths(); }),
            item("Paste contours", true, [](Editor& e) { e.pastePaths(); }),
            item(
                "Delete nodes", any, [](Editor& e) { e.deleteSelection(); }, true),
        },
    };
}

std::vector<MenuItem> transformMenu(const VuveZirVectorEditor& editor) {
    // Changes only the wording of the titles; the actions are the same in both modes.
    const std::string kind = editor.objectSelection() ? "objects" : "nodes";
    const bool align = editor.canAlign(), distribute = editor.canDistribute();
    return {
        item("Align " + kind + " horizontally", align, [](Editor& e) { e.align(true); }),
        item("Align " + kind + " vertically", align, [](Editor& e) { e.align(false); }),
        item("Distribute " + kind + " horizontally", distribute, [](Editor& e) { e.distribute(true); }),
        item("Distribute " + kind + " vertically", distribute, [](Editor& e) { e.distribute(false); }),
        item("Flip horizontally", true, [](Editor& e) { e.transform(-1, 1, 0); }),
        item("Flip vertically", true, [](Editor& e) { e.transform(1, -1, 0); }),
    };
}

// Reads with the C locale, so the decimal sign is a dot whatever the user's settings are: "12.5"
// is read and "12,5" gives no value.
std::optional<double> readNumber(std::string_view text) {
    return wholeNumber(text, cLocale());
}

std::string nodeCountText(const VuveZirVectorEditor& editor) {
    return std::to_string(editor.selection().size()) + " nodes";
}

std::pair<std::string, std::string> coordinateTexts(const VuveZirVectorEditor& editor) {
    if (editor.selection().empty()) return {};
    const GraphicsRect b = editor.selectedBounds();
    const double w = editor.glyph().resolvedDesignWidth();
    // x is a fraction of the design width, so minX 0.25 with w 0.6 shows as 150.0. y is counted
    // from the baseline: minY 0.3 over a baseline of 0.2 shows as 100.0.
    return {fixed(b.minX() * w * 1000, 1), fixed((b.minY() - editor.metrics().baseline) * 1000, 1)};
}

void enterCoordinate(VuveZirVectorEditor& editor, std::string_view text, bool x) {
    if (const auto value = readNumber(text)) editor.setCoordinate(*value, x);
}

void scaleSelection(VuveZirVectorEditor& editor, std::string_view text) {
    const auto value = readNumber(text);
    // The entry is a percentage, so 50 scales by 0.5. Writing the range as a negated test also
    // turns away NaN, for which both comparisons are false.
    if (!value || !(*value > 0 && *value <= 1000)) return;
    editor.transform(*value / 100, *value / 100, 0);
}

void rotateSelection(VuveZirVectorEditor& editor, std::string_view text) {
    const auto value = readNumber(text);
    if (!value || !std::isfinite(*value)) return;
    // The entry is in degrees and transform takes radians, so 90 is passed as about 1.571 with
    // both scale factors left at 1.
    editor.transform(1, 1, *value * std::numbers::pi / 180);
}

std::string statusText(const VuveZirVectorEditor& editor) {
    const int open = editor.openCount();
    if (open == 0) return editor.message();
    return std::to_string(open) + " open contour(s). " + editor.message();
}

bool statusWarns(const VuveZirVectorEditor& editor) {
    return editor.openCount() > 0;
}

double zoomedIn(double zoom) {
    // Same factor and limit as the canvas command "larger", as zoomedOut matches "smaller"; change
    // them together or the two ways of zooming will differ.
    return std::min(zoom * 1.25, VuveZirVectorCanvas::maximumZoom);
}

double zoomedOut(double zoom) {
    return std::max(zoom / 1.25, VuveZirVectorCanvas::minimumZoom);
}

std::string zoomText(double zoom) {
    const double percent = std::trunc(zoom * 100);
    // Infinity and NaN must be stopped here, because converting them to an integer is undefined.
    // Finite values are cut, not rounded: 1.256 shows as 125%.
    if (!std::isfinite(percent)) return "%";
    return std::to_string(static_cast<long long>(percent)) + "%";
}

// Answers for the first stroke that has points, passing over empty ones, and gives no value when
// there is none.
std::optional<double> penWidthUnits(const VuveZirGlyph& glyph) {
    for (const VuveZirStroke& stroke : glyph.strokes) {
        if (!stroke.points.empty()) return stroke.width * 1000;
    }
    return std::nullopt;
}

std::string formatLocaleNumber(double value, locale_t locale) {
    std::string text = fixed(value, 3);
    // Trailing zeros go first and then a bare dot, so 12.500 becomes 12.5 and 3.000 becomes 3.
    // This must happen before the dot is replaced by the locale's sign, since the search is for a
    // dot.
    if (const auto point = text.find('.'); point != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative value such as -0.0004 is rounded to "-0.000" and trimmed to "-0", which
    // should not show a sign.
    if (text == "-0") text = "0";
    const char* radix = locale ? nl_langinfo_l(RADIXCHAR, locale) : ".";
    if (const auto point = text.find('.'); point != std::string::npos && radix && *radix)
        text.replace(point, 1, radix);
    return text;
}

std::optional<double> readLocaleNumber(std::string_view text, locale_t locale) {
    // Blanks around the number are removed here because wholeNumber rejects them. In a locale with
    // a decimal comma " 12,5 " gives 12.5, and text of blanks alone gives no value.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return wholeNumber(text, locale);
}

locale_t userNumericLocale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
        // Falls back to the C locale when the user's cannot be made. The outcome is kept for the
        // process, so later changes to the settings are not picked up.
        return made ? made : cLocale();
    }();
    return locale;
}

}  // namespace glyphmere::VuveZirVectorCommands
