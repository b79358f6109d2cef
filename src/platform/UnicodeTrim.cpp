#include "platform/UnicodeTrim.hpp"

#include <unicode/uchar.h>

namespace glyphmere {

namespace {
bool isWhiteSpace(UChar32 c) {
    return u_isUWhiteSpace(c);
}
}  // namespace

icu::UnicodeString trimmedUnicode(const icu::UnicodeString& text, bool (*isTrimmed)(UChar32)) {
    if (!isTrimmed) isTrimmed = isWhiteSpace;
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && isTrimmed(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start && isTrimmed(text.char32At(text.moveIndex32(end, -1))))
        end = text.moveIndex32(end, -1);
    // The (text, start, length) constructor copies; tempSubString* would alias the buffer.
    return icu::UnicodeString(text, start, end - start);
}

}  // namespace glyphmere
