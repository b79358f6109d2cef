/*
 * Sorts and thins lists of texts, cuts text between grapheme clusters, replaces control characters
 * and classifies scalars. Text enters and leaves as UTF-8; characterPrefix alone converts it to
 * ICU's UTF-16 strings and back, through the two helpers. The functions share no state and can be
 * called in any order.
 */
#include "spaces/export/ExportText.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/Error.hpp"
#include "platform/UnicodeComposition.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::ExportText {
namespace {

icu::UnicodeString unicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::vector<std::string> canonicallyDistinctSorted(std::vector<std::string> texts) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(texts.size());
    // The key is composed before the text is moved out of the list, because a moved-from string
    // would give a useless key. The text keeps its own spelling; the key decides order and
    // equality.
    for (std::string& text : texts) {
        std::string key = canonicallyComposed(text);
        keyed.emplace_back(std::move(key), std::move(text));
    }
    // UTF-8 byte order is scalar order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> result;
    result.reserve(keyed.size());
    // Equal keys are neighbours after the sort, so one look back finds a repeat, and the stable
    // sort puts the earliest input first. If "e" + U+0301 comes in before the precomposed "é", the
    // two-scalar spelling is the one kept. The pointer stays valid because `keyed` is not resized
    // here.
    const std::string* last = nullptr;
    for (auto& [key, text] : keyed) {
        if (last && *last == key) continue;
        last = &key;
        result.push_back(std::move(text));
    }
    return result;
}

std::string characterPrefix(std::string_view text, std::size_t count) {
    icu::UnicodeString whole = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        throw Error("Glyphmere.Unicode", "The Unicode character boundary data could not be loaded.");
    }
    breaks->setText(whole);
    // `end` counts UTF-16 units of `whole`, so the cut must be made in `whole` and not in the
    // UTF-8 input.
    std::int32_t end = breaks->first();
    for (std::size_t taken = 0; taken < count; ++taken) {
        const std::int32_t next = breaks->next();
        // A count beyond the last cluster leaves `end` at the end of the text, so the whole text
        // comes back; a count of 0 gives an empty one.
        if (next == icu::BreakIterator::DONE) break;
        end = next;
    }
    return utf8(whole.tempSubString(0, end));
}

std::string withoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        const char32_t scalar = step.scalar.value_or(U'\uFFFD');
        // Carriage return counts as a control here, so "a\r\n" becomes "a", U+FFFD and a line
        // feed.
        const bool control =
            (scalar < 0x20 && scalar != U'\t' && scalar != U'\n') || (scalar >= 0x7F && scalar <= 0x9F);
        Utf8Walk::append(out, control ? U'\uFFFD' : scalar);
        at += step.bytes;
    }
    return out;
}

bool isLetterMarkOrNumber(char32_t scalar) {
    // The mask has one bit set, that of the scalar's general category, so a single test covers all
    // the subcategories of L, M and N.
    const std::uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(scalar));
    return (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace glyphmere::ExportText
