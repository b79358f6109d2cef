/*
 * Collects the text settings a type direction draws and prints them as plain text or Markdown. The
 * constructor does the gathering: it walks the laid-out plan, reduces each styled text to an
 * Entry, drops repeats and orders the rest by role. fonts() and text() read only the stored
 * fields, so they never go back to the plan and can be called in any order. The helpers for
 * sorting and Markdown quoting hold no state.
 */
#include "spaces/export/CanvasTypographySummary.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "platform/LocalizedCompare.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/SpacesText.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/ExportText.hpp"

namespace glyphmere {
namespace {

// The result becomes part of an Entry and is compared as text, so two styles whose axes print
// alike count as one setting.
std::string axesText(const TypeStyle& style) {
    std::string text;
    for (const auto& [tag, value] : DeveloperHandoff::axes(style)) {
        if (!text.empty()) text += ", ";
        text += tag + " " + DeveloperHandoff::number(value);
    }
    return text;
}

std::string featuresText(const TypeStyle& style) {
    std::string text;
    for (const auto& [tag, value] : DeveloperHandoff::features(style)) {
        if (!text.empty()) text += ", ";
        text += tag + " " + std::to_string(value);
    }
    return text;
}

// A role wins over the section title, and the fixed label is reached only when no section has the
// element's id. The first matching section decides.
std::string roleLabel(const CanvasElement& element, const CanvasPlan& plan) {
    if (element.role) return rawName(*element.role);
    for (const CanvasSection& section : plan.sections) {
        if (section.id == element.sectionID) return section.title;
    }
    return "Text layer";
}

}  // namespace

namespace TypographySummaryText {

void sortFonts(std::vector<std::string>& fonts) {
    std::sort(fonts.begin(), fonts.end(), [](const std::string& a, const std::string& b) {
        const int order = localizedStandardCompare(a, b);
        // Names that compare as equal but differ in bytes still get a fixed order, so the list
        // does not depend on how it was arranged before sorting.
        return order != 0 ? order < 0 : a < b;
    });
}

// One pass over the input means that added backslashes are not escaped again: a_b* becomes a\_b\*.
// Working by byte is sound for UTF-8, where no byte of a multibyte character equals one of these
// ASCII marks.
std::string markdownEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '*':
                out += "\\*";
                break;
            case '_':
                out += "\\_";
                break;
            case '[':
                out += "\\[";
                break;
            case ']':
                out += "\\]";
                break;
            case '\n':
                out += ' ';
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string inlineCode(const std::string& text) {
    std::size_t longest = 0, run = 0;
    for (char c : text) {
        // The count restarts at any other character, so only unbroken runs of backticks matter.
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // A longest run of 0 gives a fence of 1, and a run of 2 gives 3, so nothing inside can close
    // the code early.
    const std::string fence(std::max<std::size_t>(longest > 0 ? longest + 1 : 0, 1), '`');
    // A backtick at an edge would merge with the fence, and Markdown strips one space from both
    // ends when both have one, so the extra pair protects the name's own edge characters. The
    // empty test must come first, as front() and back() need a character.
    const bool padded = !text.empty() && (text.front() == '`' || text.front() == ' ' || text.back() == '`' ||
                                          text.back() == ' ');
    const std::string space = padded ? " " : "";
    std::string inner = text;
    // A line feed would split the list item that holds the name.
    std::replace(inner.begin(), inner.end(), '\n', ' ');
    return fence + space + inner + space + fence;
}

}  // namespace TypographySummaryText

CanvasTypographySummary::CanvasTypographySummary(std::string canvasName, const TypeDirection& direction)
    : canvas(std::move(canvasName)), format(direction.canvasDisplayName()) {
    const CanvasPlan plan = CanvasPlanCache::plan(direction);
    // The roles as the scale reads them, the same on every canvas whatever its layout draws
    // first; texts of no role (an imported layout's layers) after them, in drawing order.
    std::vector<std::pair<int, Entry>> ranked;
    for (const CanvasElement& element : plan.elements) {
        // Elements lacking text or a style have no setting to report.
        if (!element.text || !element.style) continue;
        const TypeStyle& style = *element.style;
        Entry entry{roleLabel(element, plan),
                    style.drawnFontName(),
                    style.size,
                    style.lineHeight.value_or(style.size * style.leading),
                    style.tracking,
                    axesText(style),
                    featuresText(style)};
        // The whole Entry is compared, role label included, so the same font settings under two
        // roles stay as two entries. Of equal entries the first one drawn stays, with its rank.
        if (std::none_of(ranked.begin(), ranked.end(),
                         [&](const auto& each) { return each.second == entry; }))
            ranked.emplace_back(
                element.role ? static_cast<int>(*element.role) : std::numeric_limits<int>::max(),
                std::move(entry));
    }
    // Stability keeps drawing order among equal ranks: ranks 2, max, 0, max end as 0, 2, max, max,
    // with the two max entries still in the order they were drawn.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [rank, entry] : ranked) entries.push_back(std::move(entry));
}

std::vector<std::string> CanvasTypographySummary::fonts() const {
    std::set<std::string> distinct;
    // The set removes repeats but leaves byte order, which the sort below replaces.
    for (const Entry& entry : entries) distinct.insert(entry.font);
    std::vector<std::string> result(distinct.begin(), distinct.end());
    TypographySummaryText::sortFonts(result);
    return result;
}

// Gathers the output as separate lines first, then joins them, so the detail levels and both
// formats share one ending.
std::string CanvasTypographySummary::text(TypographySummaryDetail detail, bool markdown) const {
    using DeveloperHandoff::number;
    using TypographySummaryText::inlineCode;
    using TypographySummaryText::markdownEscaped;
    const std::string title = canvas + " (" + format + ")";
    std::vector<std::string> lines;
    if (markdown) {
        lines.push_back("# " + markdownEscaped(title));
    } else {
        lines.push_back(title);
        // The underline follows the character count, not the bytes, so accented letters do not
        // lengthen it. A title of 5 characters still gets 8 signs.
        lines.push_back(std::string(std::max<std::size_t>(SpacesText::characterCount(title), 8), '='));
    }
    lines.emplace_back();

    if (detail == TypographySummaryDetail::fonts) {
        // This level lists each font once, whereas the branch below gives a line per entry and can
        // repeat a font.
        for (const std::string& font : fonts()) lines.push_back(markdown ? "- " + inlineCode(font) : font);
    } else {
        for (const Entry& entry : entries) {
            std::string line;
            if (markdown) {
                line = "- **" + markdownEscaped(entry.role) + "** — " + inlineCode(entry.font);
            } else {
                line = entry.role + ": " + entry.font;
            }
            // Any level other than fonts and full stops at the role and font.
            if (detail == TypographySummaryDetail::full) {
                if (markdown) {
                    line += " — " + number(entry.size) + " px / " + number(entry.lineHeight) +
                            " px line height / " + number(entry.tracking) + " px tracking";
                    // Empty axes and features are left out, so no label stands without a value.
                    if (!entry.axes.empty()) line += " — axes: " + entry.axes;
                    if (!entry.features.empty()) line += " — features: " + entry.features;
                } else {
                    line += " | " + number(entry.size) + " px | line " + number(entry.lineHeight) +
                            " px | tracking " + number(entry.tracking) + " px";
                    if (!entry.axes.empty()) line += " | axes " + entry.axes;
                    if (!entry.features.empty()) line += " | features " + entry.features;
                }
            }
            lines.push_back(std::move(line));
        }
    }

    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += '\n';
        result += lines[i];
    }
    // Filtering the joined text covers the canvas, role and font names in one place.
    return ExportText::withoutControls(result + '\n');
}

}  // namespace glyphmere
