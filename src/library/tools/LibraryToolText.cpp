#include "library/tools/LibraryToolText.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>

namespace glyphmere::LibraryToolText {

std::string canonical(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::uint8_t(c) < 0x80; }))
        return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) return std::string(text);
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    const icu::UnicodeString composed = nfc->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    std::string result;
    composed.toUTF8String(result);
    return result;
}

std::string styles(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " style" : " styles");
}

std::string families(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " family" : " families");
}

}  // namespace glyphmere::LibraryToolText
