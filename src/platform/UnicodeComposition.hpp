#pragma once
#include <string>
#include <string_view>

namespace glyphmere {

// The canonical composition (NFC) of UTF-8 text, so that canonically equivalent spellings
// give the same bytes. ASCII and text already composed come back as they are; malformed
// bytes are read as U+FFFD. Throws Error ("Glyphmere.Unicode") when ICU's normalisation
// fails. Safe on any thread.
std::string canonicallyComposed(std::string_view text);

}  // namespace glyphmere
