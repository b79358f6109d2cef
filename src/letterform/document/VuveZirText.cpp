/*
 * Text helpers that count, cut, trim and compare UTF-8 by what a reader sees as one character,
 * which may span several code points. Counting and cutting share one walk over ICU's cluster
 * boundaries, with shortcuts for ASCII that avoid ICU altogether. Comparison instead relies on
 * canonical composition, so different spellings of the same character can match. The ICU iterator
 * is kept per thread and holds the text being walked, so walks on one thread must not be nested.
 */
#include "letterform/document/VuveZirText.hpp"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include "platform/UnicodeComposition.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::VuveZirText {
namespace {

bool isAscii(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative, and without the cast the
        // comparison would never be true.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// One character break iterator per thread; cloning the shared rules is cheap, creating
// them is not.
icu::BreakIterator* characterIterator() {
    // The root locale keeps the boundaries independent of the user's language settings. If
    // creation fails, the null is kept for the life of the thread and not retried.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return iterator.get();
}

// Calls visit(byteOffset) for every cluster boundary after the start; stops when visit
// returns false.
template <class Visit>
void forEachBoundary(std::string_view text, Visit visit) {
    if (text.empty()) return;
    icu::BreakIterator* iterator = characterIterator();
    if (iterator == nullptr) {
        // Without ICU data every code point counts as a character.
        for (std::size_t offset = 0; offset < text.size();) {
            offset += Utf8Walk::next(text, offset).bytes;
            if (!visit(offset)) return;
        }
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) return;
    // Replaces whatever text the shared iterator held, which is why visit must not start another
    // walk.
    iterator->setText(utext, status);
    if (U_SUCCESS(status)) {
        iterator->first();
        // For a UText over UTF-8 the iterator's positions are byte offsets, so they can index the
        // string view directly. The last boundary is the end of the text.
        for (std::int32_t boundary = iterator->next(); boundary != icu::BreakIterator::DONE;
             boundary = iterator->next()) {
            if (!visit(static_cast<std::size_t>(boundary))) break;
        }
    }
    // Detach the text before closing it.
    icu::UnicodeString empty;
    iterator->setText(empty);
    utext_close(utext);
}

bool isWhiteSpaceOrNewline(UChar32 c) {
    // Uses the Unicode White_Space property, so the no-break space U+00A0 counts and the zero
    // width space U+200B does not.
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) != 0;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    if (isAscii(text)) {
        // "\r\n" is one cluster; every other ASCII character is its own.
        std::size_t count = text.size();
        // "a\r\nb" has four bytes and gives 3.
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i - 1] == '\r' && text[i] == '\n') --count;
        }
        return count;
    }
    std::size_t count = 0;
    forEachBoundary(text, [&](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

bool isOneCharacter(std::string_view text) {
    if (text.empty()) return false;
    if (text.size() == 1) return true;
    if (isAscii(text)) return text == "\r\n";
    // A single well-formed scalar is always one cluster.
    const Utf8Walk::Step first = Utf8Walk::next(text, 0);
    if (first.scalar && first.bytes == text.size()) return true;
    std::size_t count = 0;
    // Stops at the second boundary, so a long text is not walked to its end. The letter e followed
    // by the combining accent U+0301 has one boundary, after three bytes, and counts as one
    // character.
    forEachBoundary(text, [&](std::size_t) { return ++count < 2; });
    return count == 1;
}

std::string prefix(std::string_view text, std::size_t count) {
    // Needed because seen is already 1 at the first comparison: a count of 0 would never match and
    // the whole text would be returned.
    if (count == 0) return {};
    // Stays at the full size when the text has no more than count characters. Otherwise the cut
    // falls on a boundary: for e, U+0301, x and a count of 1 it is at byte 3, and the accent stays
    // with its letter.
    std::size_t end = text.size();
    std::size_t seen = 0;
    forEachBoundary(text, [&](std::size_t boundary) {
        if (++seen == count) {
            end = boundary;
            return false;
        }
        return true;
    });
    return std::string(text.substr(0, end));
}

std::string trimmed(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const Utf8Walk::Step step = Utf8Walk::next(text, start);
        // A malformed sequence yields no scalar and ends the trimming, so it is kept like any
        // visible character.
        if (!step.scalar || !isWhiteSpaceOrNewline(static_cast<UChar32>(*step.scalar))) break;
        start += step.bytes;
    }
    std::size_t end = text.size();
    // Stopping at start keeps the length below from going negative. For text that is all white
    // space the two meet and the result is empty.
    while (end > start) {
        const Utf8Walk::Step step = Utf8Walk::previous(text, end);
        if (!step.scalar || !isWhiteSpaceOrNewline(static_cast<UChar32>(*step.scalar))) break;
        end -= step.bytes;
    }
    return std::string(text.substr(start, end - start));
}

bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

std::string canonical(std::string_view text) {
    return canonicallyComposed(text);
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Composition leaves ASCII unchanged, so two ASCII texts that differ in bytes cannot be equal.
    // Both sides must be ASCII for this: the Kelvin sign U+212A is canonically equivalent to the
    // letter K.
    if (isAscii(a) && isAscii(b)) return false;
    return canonical(a) == canonical(b);
}

}  // namespace glyphmere::VuveZirText
