/*
 * Splits a search string into #tokens and the plain text around them, and tests faces against the
 * tokens. The constructor scans the string with one shared pattern and stores a Prepared form for
 * each distinct token, so names are lower-cased and looked up once per query and not again for
 * each face. A face matches when it agrees with every token; the plain text is only kept for the
 * caller and plays no part in that test. Two static helpers work the other way, writing a token
 * for a search string and taking one out of it.
 */
#include "library/browse/FontSearchQuery.hpp"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <mutex>

#include "library/catalog/Face.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/TextEngine.hpp"
#include "platform/UnicodeTrim.hpp"

namespace glyphmere {
namespace {

icu::UnicodeString utf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// (?<!\S)#!?(?:"[^"]+"|[^\s"]+)
const icu::RegexPattern& tokenPattern() {
    // The look-behind accepts a # only at the start or after white space, so "a#b" holds no token.
    // A quoted name may contain spaces, as in #"old style"; an unquoted one ends at white space or
    // a quote.
    static std::once_flag once;
    static std::unique_ptr<icu::RegexPattern> pattern;
    // Compiled once, even when several threads make their first query together. A compiled ICU
    // pattern can be shared between threads, while a matcher holds state, so each query makes its
    // own.
    std::call_once(once, [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        pattern.reset(icu::RegexPattern::compile(icu::UnicodeString(u"(?<!\\S)#!?(?:\"[^\"]+\"|[^\\s\"]+)"),
                                                 0, parseError, status));
    });
    return *pattern;
}

bool isWhitespaceOrNewline(UChar32 c) {
    return u_isUWhiteSpace(c);
}
bool isSpaceOrTab(UChar32 c) {
    // Takes in the no-break space but not line breaks, which are control characters or separators
    // of another category.
    return c == u'\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::string lowercased(std::string_view text) {
    if (isAscii(text)) {
        std::string result(text);
        for (char& c : result) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return result;
    }
    icu::UnicodeString unicode = utf16(text);
    // The root locale keeps the result the same for every user: under Turkish rules "I" would
    // become a dotless "ı" and miss names written with "i".
    unicode.toLower(icu::Locale::getRoot());
    return utf8(unicode);
}

std::string caseFolded(std::string_view text) {
    // For ASCII, folding and lower-casing give the same result. They differ beyond it: "ß" folds
    // to "ss" but stays "ß" when lower-cased.
    if (isAscii(text)) return lowercased(text);
    icu::UnicodeString unicode = utf16(text);
    unicode.foldCase();
    return utf8(unicode);
}

// What a name with a reserved prefix asks of a face. The value unknown stands for a name found
// nowhere, and it holds for no face.
enum class Property {
    user,
    active,
    tagged,
    variable,
    color,
    bitmap,
    monospace,
    italic,
    upright,
    light,
    regular,
    medium,
    bold,
    black,
    condensed,
    normalWidth,
    expanded,
    highContrast,
    smallXHeight,
    mediumXHeight,
    largeXHeight,
    feature,
    script,
    unknown,
};

struct PropertyName {
    std::string_view name;
    Property property;
};

// Lists the properties that are a bare name; feature and script carry an argument and are parsed
// apart. The size must equal the number of entries: a larger one would add an empty name standing
// for user, which a bare prefix would then match.
constexpr std::array<PropertyName, 21> propertyNames = {{
    {"user", Property::user},
    {"active", Property::active},
    {"tagged", Property::tagged},
    {"variable", Property::variable},
    {"color", Property::color},
    {"bitmap", Property::bitmap},
    {"monospace", Property::monospace},
    {"italic", Property::italic},
    {"upright", Property::upright},
    {"light", Property::light},
    {"regular", Property::regular},
    {"medium", Property::medium},
    {"bold", Property::bold},
    {"black", Property::black},
    {"condensed", Property::condensed},
    {"normal-width", Property::normalWidth},
    {"expanded", Property::expanded},
    {"high-contrast", Property::highContrast},
    {"small-xheight", Property::smallXHeight},
    {"medium-xheight", Property::mediumXHeight},
    {"large-xheight", Property::largeXHeight},
}};

// The prefixes are interchangeable, so "typeface/bold" asks the same as "glyphmere/bold". A name
// that starts with one is read as a property and is not looked up among the tags.
constexpr std::array<std::string_view, 3> namespaces = {"glyphmere/", "quillnest/", "typeface/"};

}  // namespace

// One token name in the form the tests need: either a property with its argument, or a tag name
// both lower-cased and folded. Queries hold it as const, so it does not change after construction.
struct FontSearchQuery::Prepared {
    bool isProperty = false;
    Property property = Property::unknown;
    std::string argument;  // the feature tag or script identifier, or the lower-cased tag
    std::string folded;    // the tag name case-folded

    explicit Prepared(std::string_view name) {
        const std::string lower = lowercased(name);
        for (std::string_view prefix : namespaces) {
            if (!lower.starts_with(prefix)) continue;
            isProperty = true;
            // For "glyphmere/feature/SMCP" the rest is "feature/smcp", and cutting the 8
            // characters of "feature/" leaves "smcp". The view points into lower, so the argument
            // is copied out of it.
            const std::string_view rest = std::string_view(lower).substr(prefix.size());
            if (rest.starts_with("feature/")) {
                property = Property::feature;
                argument = rest.substr(8);
            } else if (rest.starts_with("script/")) {
                property = Property::script;
                argument = rest.substr(7);
            } else {
                for (const PropertyName& entry : propertyNames) {
                    // With no entry found the property stays unknown, so a misspelt
                    // "glyphmere/bolt" matches nothing and does not fall back to a tag.
                    if (entry.name == rest) property = entry.property;
                }
            }
            return;
        }
        argument = lower;
        folded = caseFolded(name);
    }

    bool holds(const Face& face, const std::set<std::string>& tags) const {
        if (!isProperty) return tagHolds(tags);
        const FontFacts& facts = face.facts;
        switch (property) {
            case Property::user:
                return face.url && !TextEngine::isSystemFontPath(*face.url);
            case Property::active: {
                // A face without a file counts as active but not as a user font.
                if (!face.url) return true;
                const FontRegistration::Scope scope = FontRegistration::scope(*face.url);
                if (scope == FontRegistration::Scope::user || scope == FontRegistration::Scope::session)
                    return true;
                return TextEngine::isSystemFontPath(*face.url);
            }
            case Property::tagged:
                return !tags.empty();
            case Property::variable:
                return facts.variable;
            case Property::color:
                return facts.color;
            case Property::bitmap:
                return facts.bitmap;
            case Property::monospace:
                return facts.monospace;
            case Property::italic:
                return facts.italic;
            case Property::upright:
                return !facts.italic;
            case Property::light:
                // The five weight bands meet without a gap for whole weights: 349 is light, 350
                // and 449 regular, 450 medium, 600 bold and 800 black.
                return facts.weight < 350;
            case Property::regular:
                return facts.weight >= 350 && facts.weight <= 449;
            case Property::medium:
                return facts.weight >= 450 && facts.weight <= 599;
            case Property::bold:
                return facts.weight >= 600 && facts.weight <= 799;
            case Property::black:
                return facts.weight >= 800;
            case Property::condensed:
                // Width class 5 is the normal width in OpenType, on a scale from 1 to 9.
                return facts.widthClass < 5;
            case Property::normalWidth:
                return facts.widthClass == 5;
            case Property::expanded:
                return facts.widthClass > 5;
            case Property::highContrast:
                return facts.panoseIndicatesHighContrast();
            case Property::smallXHeight:
                return facts.xHeightRatio < 0.45;
            case Property::mediumXHeight:
                // Both limits belong to the medium band, so the small and large tests must stay
                // strict.
                return facts.xHeightRatio >= 0.45 && facts.xHeightRatio <= 0.55;
            case Property::largeXHeight:
                return facts.xHeightRatio > 0.55;
            case Property::feature:
                for (const std::string& feature : facts.features) {
                    if (feature == argument) return true;
                }
                return false;
            case Property::script:
                for (WritingSystem system : face.writingSystems) {
                    // The argument is already lower-cased, so the system's name has to be as well.
                    if (lowercased(rawName(system)) == argument) return true;
                }
                return false;
            case Property::unknown:
                return false;
        }
        return false;
    }

    // A tag also stands for the tags below it: "serif" matches "Serif" and "serif/old". The slash
    // added to the argument keeps it from matching "serifs".
    bool tagHolds(const std::set<std::string>& tags) const {
        if (tags.empty()) return false;
        const std::string below = argument + "/";
        for (const std::string& tag : tags) {
            if (caseFolded(tag) == folded) return true;
            if (lowercased(tag).starts_with(below)) return true;
        }
        return false;
    }
};

FontSearchQuery::FontSearchQuery(std::string_view search) {
    const icu::UnicodeString source = utf16(search);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(tokenPattern().matcher(source, status));
    icu::UnicodeString rest;
    // End of the last token copied past. In "sans #serif old" the token spans 5 to 11, so the rest
    // becomes "sans " and then " old"; the two inner spaces stay, as only the ends are trimmed.
    std::int32_t copied = 0;
    std::set<std::string> seen;
    while (U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status)) {
        const std::int32_t start = matcher->start(status);
        const std::int32_t end = matcher->end(status);
        // Runs before the check for repeats, so a repeated token also disappears from the plain
        // text.
        rest.append(source, copied, start - copied);
        copied = end;
        Token token;
        token.raw = utf8(source.tempSubStringBetween(start, end));
        token.excluded = token.raw.starts_with("#!");
        std::string_view name = std::string_view(token.raw).substr(token.excluded ? 2 : 1);
        while (!name.empty() && name.front() == '"') name.remove_prefix(1);
        while (!name.empty() && name.back() == '"') name.remove_suffix(1);
        token.name = std::string(name);
        // Repeats are judged by the raw spelling: "#serif" and "#Serif" both stay. Skipping before
        // either list grows keeps tokens and prepared_ at the same indexes.
        if (!seen.insert(token.raw).second) continue;
        // Must come before the move below, which empties the token's name.
        prepared_.push_back(std::make_shared<const Prepared>(token.name));
        tokens.push_back(std::move(token));
    }
    rest.append(source, copied, source.length() - copied);
    text = utf8(trimmedUnicode(rest, isWhitespaceOrNewline));
    // A "#" with nothing after it is no token for the pattern, and without this line it would
    // remain as plain text to search for.
    if (text == "#" || text == "#!") text.clear();
}

std::string FontSearchQuery::token(std::string_view name, bool excluded) {
    std::string body(name);
    const icu::UnicodeString unicode = utf16(name);
    bool hasWhitespace = false;
    // Steps by code point: a character outside the basic plane takes two UTF-16 units, and its
    // second half must not be examined alone.
    for (std::int32_t i = 0; i < unicode.length(); i += U16_LENGTH(unicode.char32At(i))) {
        if (isWhitespaceOrNewline(unicode.char32At(i))) hasWhitespace = true;
    }
    if (hasWhitespace) {
        // The pattern allows no quote inside a quoted name, so inner ones are dropped before the
        // outer pair is added: an excluded "old style" becomes #!"old style".
        std::string unquoted;
        for (char c : body) {
            if (c != '"') unquoted += c;
        }
        body = "\"" + unquoted + "\"";
    }
    return (excluded ? "#!" : "#") + body;
}

std::string FontSearchQuery::removing(std::string_view token, std::string_view text) {
    const icu::UnicodeString tokenText = utf16(token);
    icu::UnicodeString expression(u"(?<!\\S)");
    for (std::int32_t i = 0; i < tokenText.length(); ++i) {
        const UChar c = tokenText.charAt(i);
        // Escapes ASCII punctuation and spaces so that the token is matched literally: "#c++"
        // becomes "\#c\+\+". Letters and digits must stay bare, because a backslash gives many of
        // them a meaning, such as \d for a digit.
        const bool plain =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c >= 0x80;
        if (!plain) expression.append(u'\\');
        expression.append(c);
    }
    // The token must end at white space or the end of the text, so removing "#serif" leaves
    // "#serif/old" alone.
    expression.append(u"(?=\\s|$)");
    const icu::UnicodeString source = utf16(text);
    // Starts as the full text, so when an ICU step fails the caller gets it back with only its
    // ends trimmed.
    icu::UnicodeString result = source;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(expression, 0, parseError, status));
    if (U_SUCCESS(status)) {
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(source, status));
        if (U_SUCCESS(status)) {
            // Removes each occurrence but not the spaces around it: "sans #serif old" keeps two
            // spaces between the words.
            icu::UnicodeString replaced = matcher->replaceAll(icu::UnicodeString(), status);
            if (U_SUCCESS(status)) result = replaced;
        }
    }
    return utf8(trimmedUnicode(result, isSpaceOrTab));
}

bool FontSearchQuery::matches(const Face& face, const std::set<std::string>& tags) const {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Prepared forms pair with tokens by position, so reordering one list alone would test the
        // wrong names. A token past the end of prepared_ is worked out on the spot, at the cost of
        // repeating that for each face.
        const bool holds =
            i < prepared_.size() ? prepared_[i]->holds(face, tags) : match(tokens[i].name, face, tags);
        // A wanted token fails when it does not hold (false equals false), an excluded one when it
        // does (true equals true). A query without tokens passes every face.
        if (holds == tokens[i].excluded) return false;
    }
    return true;
}

// Takes the name without its # or quotes and ignores exclusion, which matches applies to the
// result.
bool FontSearchQuery::match(std::string_view name, const Face& face, const std::set<std::string>& tags) {
    return Prepared(name).holds(face, tags);
}

}  // namespace glyphmere
