/*
 * Turns UTF-8 text into NFC, trying cheap exits before the full work. Pure ASCII returns first,
 * then a lone scalar that ICU's quick check accepts, then well-formed text ICU finds already
 * normalised. Whatever is left is normalised as UTF-16 and written back as UTF-8.
 */
#include "platform/UnicodeComposition.hpp"

#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>

#include "platform/Error.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere {

namespace {

[[noreturn]] void fail() {
    throw Error("Glyphmere.Unicode", "A text could not be normalised.");
}

}  // namespace

std::string canonicallyComposed(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    // A single scalar whose quick check answers yes is already in its composed form.
    const Utf8Walk::Step first = Utf8Walk::next(text, 0);
    // The two bytes C3 A9 (U+00E9) leave here, while a lone U+0301 answers "maybe" and goes on to
    // the normaliser.
    if (first.scalar && first.bytes == text.size() &&
        u_getIntPropertyValue(static_cast<UChar32>(*first.scalar), UCHAR_NFC_QUICK_CHECK) == UNORM_YES) {
        return std::string(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) fail();
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // Well-formed text that is already composed keeps its bytes.
    if (nfc->isNormalized(source, status) && U_SUCCESS(status) && Utf8Walk::valid(text))
        return std::string(text);
    // ICU calls do nothing when handed a failed status, so an error from the check above must not
    // reach normalize.
    status = U_ZERO_ERROR;
    const icu::UnicodeString composed = nfc->normalize(source, status);
    if (U_FAILURE(status)) fail();
    std::string result;
    composed.toUTF8String(result);
    return result;
}

}  // namespace glyphmere
