#pragma once
#include <unicode/umachine.h>
#include <unicode/unistr.h>

namespace glyphmere {

// The text without the leading and trailing code points `isTrimmed` accepts (Unicode white
// space by default), as a string of its own: never an alias of `text`'s buffer, so it stays
// valid when `text` was a temporary.
icu::UnicodeString trimmedUnicode(const icu::UnicodeString& text, bool (*isTrimmed)(UChar32) = nullptr);

}  // namespace glyphmere
