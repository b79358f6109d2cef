/*
 * Rewrites text as a plain, bulleted or numbered list and maps the list formats to their names and
 * icons. ListFormat::applying cuts the text at newlines and passes each line to `rewritten`, which
 * removes an old marker before adding the new one, so switching formats does not pile markers up.
 * The running number is owned by applying and passed by reference, which lets one line affect the
 * next.
 */
#include "spaces/inspector/StudioListFormat.hpp"

#include <cstdlib>
#include <memory>
#include <vector>

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace glyphmere {
namespace {

constexpr RawNames<StudioListFormat, 3> formatNames{{
    {StudioListFormat::none, "No list"},
    {StudioListFormat::bullets, "Bullets"},
    {StudioListFormat::numbered, "Numbered list"},
}};
static_assert(coversCasesInOrder(formatNames));

constexpr RawNames<StudioListFormat, 3> formatIcons{{
    {StudioListFormat::none, "text.alignleft"},
    {StudioListFormat::bullets, "list.bullet"},
    {StudioListFormat::numbered, "list.number"},
}};
static_assert(coversCasesInOrder(formatIcons));

// A marker at the start of a line, after its leading white space (group 1).
const icu::RegexPattern& marker() {
    // Compiled once, on first use, and shared by later calls; each line makes its own matcher from
    // it.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where;
        // ICU reads the \u escapes: •, ◦ and ▪.
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString(u"^(\\s*)(?:[\\u2022\\u25E6\\u25AA]\\s+|[0-9]+[.)]\\s+)"), 0, where, status));
        if (U_FAILURE(status) || !compiled) std::abort();  // the pattern is fixed and compiles
        return compiled;
    }();
    return *pattern;
}

bool isBlankLine(const icu::UnicodeString& line) {
    // Steps by code point, so a surrogate pair is tested as one character. An empty line counts as
    // blank.
    for (int32_t i = 0; i < line.length(); i = line.moveIndex32(i, 1)) {
        const UChar32 c = line.char32At(i);
        if (!u_isUWhiteSpace(c)) return false;
    }
    return true;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string rewritten(StudioListFormat format, std::string_view line, int& counter) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(line.data(), line.size()));
    if (isBlankLine(text)) {
        // A blank line ends the list: "a", "b", blank, "c" numbers as 1, 2, blank, 1.
        counter = 0;
        return std::string(line);
    }
    icu::UnicodeString stripped = text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(marker().matcher(text, status));
    // lookingAt has to match at the start but not to the end of the line. White space after the
    // marker is required, so "3.5 kg" keeps its number while "3. kg" loses "3. ".
    if (U_SUCCESS(status) && matcher->lookingAt(status) && U_SUCCESS(status)) {
        // The white space of group 1 is kept and only the marker with the blanks after it is cut:
        // "  2) tea" becomes "  tea". One marker goes per call, so "1. 2. tea" leaves "2. tea".
        const int32_t leadEnd = matcher->end(1, status);
        const int32_t markEnd = matcher->end(status);
        if (U_SUCCESS(status))
            stripped = icu::UnicodeString(text, 0, leadEnd) + icu::UnicodeString(text, markEnd);
    }
    int32_t indentEnd = 0;
    // Only spaces and tabs count as indentation here; other leading white space goes to the body,
    // behind the new marker.
    while (indentEnd < stripped.length() && (stripped[indentEnd] == u' ' || stripped[indentEnd] == u'\t'))
        ++indentEnd;
    const std::string indent = utf8(icu::UnicodeString(stripped, 0, indentEnd));
    const std::string body = utf8(icu::UnicodeString(stripped, indentEnd));
    // Counts up for each non-blank line in all formats, though only the numbered one prints it. "
    // tea" as the third line gives "  3. tea".
    ++counter;
    switch (format) {
        case StudioListFormat::none:
            return utf8(stripped);
        case StudioListFormat::bullets:
            return indent + "\u2022 " + body;
        case StudioListFormat::numbered:
            return indent + std::to_string(counter) + ". " + body;
    }
    return utf8(stripped);
}

}  // namespace

const char* rawName(StudioListFormat value) {
    return rawNameIn(formatNames, value).data();
}

template <>
std::optional<StudioListFormat> fromRawName<StudioListFormat>(std::string_view name) {
    return fromRawNameIn(formatNames, name);
}

const char* ListFormat::icon(StudioListFormat format) {
    return rawNameIn(formatIcons, format).data();
}

std::string ListFormat::applying(StudioListFormat format, std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    int counter = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        out +=
            rewritten(format, text.substr(start, end == std::string_view::npos ? end : end - start), counter);
        // The last piece is handled before the loop ends, so text without a newline is still
        // rewritten and a newline at the end survives as an empty last line.
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace glyphmere
