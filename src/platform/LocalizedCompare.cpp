/*
 * Orders and searches user-visible text with ICU. Direct comparison and sort keys draw on the same
 * per-thread collator, and both fall back to the raw bytes when none can be made. Containment
 * search leaves the collator out: needle and haystack are each reduced to lower-cased ASCII or to
 * a folded UTF-16 form, and a plain substring search runs on those. Two ASCII texts stay on the
 * byte path; as soon as one side is not ASCII, both are searched in the UTF-16 form.
 */
#include "platform/LocalizedCompare.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace glyphmere {

namespace {

std::unique_ptr<icu::Collator> makeCollator() {
    UErrorCode status = U_ZERO_ERROR;
    // The C and POSIX locales map to en_US_POSIX, whose collation is code-point order with
    // case as a primary difference; a file browser's order there is the root collation.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator) {
        // ICU calls do nothing when handed a status that already reports a failure, so it is
        // cleared before the retry with the root collation.
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (collator) {
        status = U_ZERO_ERROR;
        // Secondary strength compares letters and then accents but not case: "Style" equals
        // "style", while "e" and "é" differ.
        collator->setStrength(icu::Collator::SECONDARY);
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    return collator;
}

bool isAscii(std::string_view text) {
    // The bytes must be read as unsigned: where char is signed, a byte from 0x80 up would be
    // negative and pass for ASCII.
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Canonical caseless form, recomposed so that a base letter and its accent stay one unit.
std::u16string caselessForm(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // Without the normalizers the text comes back unfolded, so case counts in that match.
    if (U_FAILURE(status))
        return std::u16string(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
    // Decomposing before folding makes both spellings of an accented letter meet: "É" as one code
    // point and "E" followed by U+0301 both end as the single unit U+00E9.
    icu::UnicodeString decomposed = nfd->normalize(unicode, status);
    decomposed.foldCase();
    icu::UnicodeString composed = nfc->normalize(decomposed, status);
    if (U_FAILURE(status)) composed = unicode;
    return std::u16string(composed.getBuffer(), static_cast<std::size_t>(composed.length()));
}

// The combining class alone is not enough: many spacing vowel signs of Indic scripts have class 0
// and are recognised only by their general category.
bool isCombining(char32_t c) {
    if (u_getCombiningClass(static_cast<UChar32>(c)) != 0) return true;
    const std::int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

}  // namespace

CaseInsensitiveContainment::CaseInsensitiveContainment(std::string_view needle) : ascii_(isAscii(needle)) {
    if (ascii_) {
        asciiLower_.reserve(needle.size());
        for (char c : needle) asciiLower_ += asciiLower(c);
        // Filled for an ASCII needle too, because the test for an empty needle and the search in
        // non-ASCII text read only this form.
        folded_.assign(asciiLower_.begin(), asciiLower_.end());
    } else {
        folded_ = caselessForm(needle);
    }
}

// Fills just one of the two forms; ascii_ tells foundIn which one to read.
CaseInsensitiveContainment::Haystack::Haystack(std::string_view text) : ascii_(isAscii(text)) {
    if (ascii_) {
        asciiLower_.reserve(text.size());
        for (char c : text) asciiLower_ += asciiLower(c);
    } else {
        folded_ = caselessForm(text);
    }
}

bool CaseInsensitiveContainment::foundIn(std::string_view haystack) const {
    if (folded_.empty()) return true;
    // Compares in place, lower-casing the haystack as it goes, so nothing is allocated. ASCII has
    // no combining marks, so a match needs no look at what follows it.
    if (ascii_ && isAscii(haystack)) {
        const std::size_t n = asciiLower_.size();
        if (haystack.size() < n) return false;
        for (std::size_t i = 0; i + n <= haystack.size(); ++i) {
            std::size_t j = 0;
            while (j < n && asciiLower(haystack[i + j]) == asciiLower_[j]) ++j;
            if (j == n) return true;
        }
        return false;
    }
    return foundInFolded(caselessForm(haystack));
}

bool CaseInsensitiveContainment::foundIn(const Haystack& haystack) const {
    if (folded_.empty()) return true;
    if (haystack.ascii_) {
        if (ascii_) return std::string_view(haystack.asciiLower_).find(asciiLower_) != std::string_view::npos;
        // The caseless form of ASCII text is its lower case.
        return foundInFolded(std::u16string(haystack.asciiLower_.begin(), haystack.asciiLower_.end()));
    }
    return foundInFolded(haystack.folded_);
}

bool CaseInsensitiveContainment::foundInFolded(const std::u16string& text) const {
    // A rejected match does not end the search. For the needle "x" in "x", U+0302, "a", "x", the
    // match at 0 is followed by a mark and skipped; the one at 3 ends the text and counts.
    for (std::size_t at = text.find(folded_); at != std::u16string::npos; at = text.find(folded_, at + 1)) {
        // A match that ends before a combining mark would ignore an accent.
        const std::size_t end = at + folded_.size();
        if (end < text.size()) {
            char32_t next = text[end];
            // A mark above U+FFFF takes two units; its lead surrogate alone would not be
            // recognised as combining.
            if (U16_IS_LEAD(text[end]) && end + 1 < text.size())
                next = U16_GET_SUPPLEMENTARY(text[end], text[end + 1]);
            if (isCombining(next)) continue;
        }
        return true;
    }
    return false;
}

namespace {

// One collator per thread: ICU collators are cheap to keep and not shared.
icu::Collator* threadCollator() {
    // Made at the thread's first use and then kept, so a later change of ICU's default locale does
    // not reach this thread.
    thread_local std::unique_ptr<icu::Collator> collator = makeCollator();
    return collator.get();
}

}  // namespace

std::string localizedStandardSortKey(std::string_view text) {
    icu::Collator* collator = threadCollator();
    if (!collator) return std::string(text);
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // The first size is only a guess. getSortKey returns the length it needs even when the buffer
    // is too short, so a 10-byte text starts with 32 bytes and, if ICU asks for 40, the second
    // pass fits.
    std::string key(std::max<std::size_t>(32, text.size() * 2), '\0');
    for (;;) {
        const std::int32_t size = collator->getSortKey(unicode, reinterpret_cast<std::uint8_t*>(key.data()),
                                                       static_cast<std::int32_t>(key.size()));
        if (size <= 0) return std::string(text);
        if (static_cast<std::size_t>(size) <= key.size()) {
            // The key ends with a zero byte, which adds nothing to the order.
            key.resize(static_cast<std::size_t>(size) - 1);
            return key;
        }
        key.resize(static_cast<std::size_t>(size));
    }
}

int localizedStandardCompare(std::string_view a, std::string_view b) {
    icu::Collator* collator = threadCollator();
    // Byte order stands in for the collation, reduced to -1, 0 or 1 like the normal result.
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

}  // namespace glyphmere
