/*
 * Counts grapheme clusters by converting the text to UTF-16 and stepping an ICU break iterator
 * from boundary to boundary.
 */
#include "spaces/document/SpacesText.hpp"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace glyphmere::SpacesText {

std::size_t characterCount(std::string_view utf8) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The fallback counts code points, so an e followed by a combining accent gives 2 instead of
    // 1.
    if (U_FAILURE(status) || !breaks) return std::size_t(text.countChar32());
    // The iterator keeps a reference to `text`, which therefore has to stay alive and unchanged
    // while counting.
    breaks->setText(text);
    std::size_t count = 0;
    breaks->first();
    while (breaks->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

}  // namespace glyphmere::SpacesText
