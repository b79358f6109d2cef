/*
 * Both functions take UTF-8 and split on one test: pure ASCII is lowered byte by byte, while other
 * text goes through ICU's UTF-16 strings and back. No state is kept between calls.
 */
#include "platform/TextFolding.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdint>

namespace glyphmere {
namespace {

bool isAscii(std::string_view text) {
    // Reading through unsigned char matters: where plain char is signed, a byte of 0x80 or more
    // would be negative and pass as ASCII.
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::string asciiLowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

std::string foldedCaseAndDiacritics(std::string_view text) {
    if (isAscii(text)) return asciiLowerCased(text);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // A failed lookup leaves no usable normalizer, so this check must precede the first use of
    // nfd; on failure the caller gets its text back unfolded.
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString decomposed = nfd->normalize(unicode, status);
    if (U_FAILURE(status)) return std::string(text);

    icu::UnicodeString bare;
    for (std::int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
        // Steps by UTF-16 units: 2 for a code point above U+FFFF, else 1, so a surrogate pair is
        // never split.
        i += U16_LENGTH(c);
    }
    // Folding goes further than lowering: "Straße" becomes "strasse" here, but "straße" in
    // lowerCased.
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString composed = nfc->normalize(bare, status);
    if (U_FAILURE(status)) return std::string(text);
    std::string result;
    composed.toUTF8String(result);
    return result;
}

std::string lowerCased(std::string_view text) {
    if (isAscii(text)) return asciiLowerCased(text);
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

}  // namespace glyphmere
