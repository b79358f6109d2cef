#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace glyphmere::ImportedName {

// The longest name a file read from disk may hold, in characters.
inline constexpr std::size_t maximumLength = 1000;
inline constexpr const char* maximumLengthText = "1,000";

// Refuses a name longer than maximumLength characters (code points of UTF-8) or holding a
// control character other than tab and newline (C0, DEL and C1; NUL included). field names
// what the name belongs to in the sentence: "The <field> name is longer than …". Throws Error
// in ErrorDomain::inputFile.
void check(std::string_view name, const char* field);

}  // namespace glyphmere::ImportedName
