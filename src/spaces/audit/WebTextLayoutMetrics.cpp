/*
 * Estimates how page text reflows when a system fallback face replaces the chosen font, and
 * classifies the characters of that text. fallbackImpact() first makes sure the desktop face can
 * really be measured, then lays out each use twice at the same width and keeps the largest
 * differences. The script and character functions share eachScalar() to walk UTF-8.
 * WebTextCharacters::counts() decides which characters matter, both for the coverage results and
 * for the glyphs missing from the fallback.
 */
#include "spaces/audit/WebTextLayoutMetrics.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_set>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere {

namespace {

// Serves only the x-height ratios and the glyph lookups. The line, height and width differences
// are laid out at each style's own size.
constexpr double estimateSize = 100;
constexpr const char* measuredNote = "Pango estimate from the installed desktop source";
constexpr const char* notInstalledNote = "Install the selected desktop face to measure local reflow";
constexpr const char* substitutedNote = "The selected font is not available as an exact installed face";

// The engine takes int values, so larger ones are held at the limits instead of wrapping:
// 5000000000 becomes 2147483647.
std::map<std::string, int> engineFeatures(const std::map<std::string, std::int64_t>& features) {
    std::map<std::string, int> result;
    for (const auto& [tag, value] : features)
        result[tag] = static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    return result;
}

// Changes ASCII letters only and ignores the locale. Bytes of multi-byte UTF-8 characters pass
// through untouched.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

template <class Visit>
void eachScalar(std::string_view text, Visit visit) {
    // Bytes that yield no scalar are skipped without a visit. The loop relies on next() reporting
    // at least one byte per step, or it would not end.
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        at += step.bytes;
        if (step.scalar) visit(*step.scalar);
    }
}

// Keeps the value of larger magnitude; ties keep the earlier one.
template <class T>
void keepLarger(T& kept, T candidate) {
    // Magnitudes are compared but the sign is kept: after 1, a candidate of -2 replaces it, and a
    // later 2 changes nothing.
    if (std::fabs(static_cast<double>(candidate)) > std::fabs(static_cast<double>(kept))) kept = candidate;
}

// The measured fields stay at their defaults, so readers must check available before using them.
WebFallbackImpact unavailable(std::string fallback, const char* note) {
    WebFallbackImpact impact;
    impact.fallbackName = std::move(fallback);
    impact.available = false;
    impact.note = note;
    return impact;
}

// Both ends belong to the range.
struct ScriptRange {
    char32_t first, last;
    const char* name;
};

// The ranges do not overlap, so their order has no effect on the result. A script with several
// blocks repeats its name. Ranges may include punctuation, such as "[" in the first one, because
// names() filters by category before it looks here.
constexpr ScriptRange scriptRanges[] = {
    {0x0041, 0x024F, "Latin"},    {0x1E00, 0x1EFF, "Latin"},    {0x0370, 0x03FF, "Greek"},
    {0x0400, 0x052F, "Cyrillic"}, {0x0590, 0x05FF, "Hebrew"},   {0x0600, 0x06FF, "Arabic"},
    {0x0750, 0x077F, "Arabic"},   {0x08A0, 0x08FF, "Arabic"},   {0x0900, 0x097F, "Devanagari"},
    {0x0980, 0x09FF, "Bengali"},  {0x0A80, 0x0AFF, "Gujarati"}, {0x0B80, 0x0BFF, "Tamil"},
    {0x0C00, 0x0C7F, "Telugu"},   {0x0E00, 0x0E7F, "Thai"},     {0x3040, 0x309F, "Hiragana"},
    {0x30A0, 0x30FF, "Katakana"}, {0x31F0, 0x31FF, "Katakana"}, {0x3130, 0x318F, "Hangul"},
    {0xAC00, 0xD7AF, "Hangul"},   {0x3400, 0x4DBF, "Han"},      {0x4E00, 0x9FFF, "Han"},
    {0xF900, 0xFAFF, "Han"},
};

}  // namespace

namespace WebTextLayoutMetrics {

AttributedText attributed(const TypeStyle& style, const std::string& text,
                          const std::optional<std::string>& fontName) {
    AttributedText result = style.attributed(text, Color{});
    if (!fontName) return result;
    // One font object is made and set on every run of the text. Without a font name the style's
    // own font stays, which is how fallbackImpact() lays out the primary side.
    auto font = TextEngine::font(*fontName, style.size, {}, engineFeatures(style.canonicalFeatures()));
    return result.transformed([&](TextAttributes& attributes) { attributes.font = font; });
}

Value measure(const AttributedText& text, double width) {
    // Empty text counts as zero lines with no extent, so an empty use adds no difference to an
    // estimate.
    if (text.empty()) return {};
    const double frameWidth = std::max(width, 1.0);
    const CanvasRect used = text.usedRect(frameWidth);
    return {static_cast<int>(text.lines(frameWidth).size()), used.width, used.height};
}

std::string fallbackName(const WebFontCatalogFamily* family, const WebFontCatalogFace* face) {
    // Monospace is tested first: it wins over a serif family and needs no family at all.
    if (face && face->monospace) return "Menlo-Regular";
    if (!face || !family) return "Helvetica";
    return family->serif ? "Times-Roman" : "Helvetica";
}

WebFallbackImpact fallbackImpact(const std::string& postScriptName, const std::vector<WebFontUse>& uses,
                                 const WebFontCatalogFamily* family, const WebFontCatalogFace* face) {
    const std::string fallback = fallbackName(family, face);
    if (!face) return unavailable(fallback, notInstalledNote);
    // The engine can resolve a name to another face, and measuring that would compare the fallback
    // with the wrong font. Names that differ only in ASCII case count as the same face.
    if (lowered(TextEngine::resolvedName(postScriptName)) != lowered(postScriptName))
        return unavailable(fallback, substitutedNote);

    const auto primaryFont = TextEngine::font(postScriptName, estimateSize);
    const auto fallbackFont = TextEngine::font(fallback, estimateSize);
    WebFallbackImpact impact;
    impact.fallbackName = fallback;
    impact.available = true;
    impact.note = measuredNote;
    // Stored as a share of the font size: an x-height of 52 at size 100 gives 0.52. The lower
    // bound of 1 keeps the division defined.
    impact.primaryXHeight = primaryFont->xHeight() / std::max(primaryFont->size(), 1.0);
    impact.fallbackXHeight = fallbackFont->xHeight() / std::max(fallbackFont->size(), 1.0);

    std::set<char32_t> missing;
    for (const WebFontUse& use : uses) {
        const AttributedText primary = attributed(use.style, use.text, std::nullopt);
        const AttributedText substitute = attributed(use.style, use.text, fallback);
        const Value p = measure(primary, use.width);
        const Value f = measure(substitute, use.width);
        // Differences are fallback minus primary, so 3 lines against 2 gives 1, and a positive
        // value means the fallback takes more room.
        keepLarger(impact.maxLineDelta, f.lineCount - p.lineCount);
        // Height and width are fractions of the primary: 60 against 48 gives 0.25. The divisor is
        // at least 1, which covers empty text.
        keepLarger(impact.maxHeightDelta, (f.height - p.height) / std::max(p.height, 1.0));
        keepLarger(impact.maxWidthDelta, (f.width - p.width) / std::max(p.width, 1.0));
        // Labels are compared by lineWidth(), which takes no frame width, and as an absolute
        // difference, not a fraction. The value stays empty when no use is a button label, which
        // differs from a measured difference of 0.
        if (use.kind == CanvasTextKind::buttonLabel) {
            const double delta = substitute.lineWidth() - primary.lineWidth();
            if (!impact.buttonWidthDelta || std::fabs(delta) > std::fabs(*impact.buttonWidthDelta))
                impact.buttonWidthDelta = delta;
        }
        eachScalar(use.text, [&](char32_t scalar) {
            if (WebTextCharacters::counts(scalar) && !fallbackFont->glyph(scalar)) missing.insert(scalar);
        });
    }
    // The set has merged repeats across the uses and put the scalars in ascending order.
    impact.missingScalars.assign(missing.begin(), missing.end());
    return impact;
}

}  // namespace WebTextLayoutMetrics

namespace WebTextScript {

std::vector<std::string> names(std::string_view text) {
    std::set<std::string> found;
    eachScalar(text, [&](char32_t scalar) {
        // Only letters and marks name a script, so digits, spaces and punctuation add nothing:
        // "Abc 12 где" gives "Cyrillic" and "Latin". A letter or mark outside the table, such as a
        // Han character from U+20000 on, gives "Other".
        if ((U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_L_MASK | U_GC_M_MASK)) == 0) return;
        const char* name = "Other";
        for (const ScriptRange& range : scriptRanges) {
            if (scalar >= range.first && scalar <= range.last) {
                name = range.name;
                break;
            }
        }
        found.insert(name);
    });
    return {found.begin(), found.end()};
}

}  // namespace WebTextScript

namespace WebTextCharacters {

bool counts(char32_t value) {
    const auto scalar = static_cast<UChar32>(value);
    // Tab to carriage return and U+0085 are control characters in Unicode, so the category test
    // below would let them count. The no-break space U+00A0 and the joiner U+200D are caught by
    // that test.
    if ((scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x85) return false;
    const auto type = u_charType(scalar);
    return type != U_SPACE_SEPARATOR && type != U_LINE_SEPARATOR && type != U_PARAGRAPH_SEPARATOR &&
           type != U_FORMAT_CHAR;
}

std::vector<char32_t> missing(std::string_view text, const CharacterSet& characters) {
    std::vector<char32_t> result;
    std::unordered_set<char32_t> reported;
    eachScalar(text, [&](char32_t scalar) {
        if (!counts(scalar) || characters.contains(scalar)) return;
        // The set only detects repeats, while the vector holds the order: "é1éß" against a set
        // with just "1" gives é, then ß.
        if (reported.insert(scalar).second) result.push_back(scalar);
    });
    return result;
}

// Case matters and spaces do not: "Anna na" has the three characters A, n and a.
int distinctCount(std::string_view text) {
    std::unordered_set<char32_t> seen;
    eachScalar(text, [&](char32_t scalar) {
        if (counts(scalar)) seen.insert(scalar);
    });
    return static_cast<int>(seen.size());
}

}  // namespace WebTextCharacters

}  // namespace glyphmere
