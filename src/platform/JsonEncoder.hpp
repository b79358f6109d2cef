#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The compact JSON text of the program's data files: no line breaks or indentation,
// forward slashes inside strings written as "\/" (readers accept both forms), and a
// number that JSON cannot express (NaN, infinity) makes encoding fail with an Error
// instead of being written as null.
namespace glyphmere::JsonEncoder {

std::string encodeCompact(const nlohmann::json& value);

// The pretty JSON text of generated files: two-space indentation, one member or element
// per line, members as the quoted key, " : " and the value, keys in ascending byte order,
// "/" not escaped, non-ASCII written as is except the controls DEL and U+0080 to U+009F
// (written as "\u007f" …, as every other control character is), integral numbers without a fraction and other
// reals in their shortest round-trip form. Empty containers are "{}" and "[]"; a bare
// string or number is accepted at the top. Fails with an Error, as encodeCompact does, for
// a number that is not finite or a text that is not valid UTF-8.
std::string encodePrettySorted(const nlohmann::json& value);

// The pretty sorted form above with "/" inside strings (keys too) written as "\/".
std::string encodePrettySortedEscapingSlashes(const nlohmann::json& value);

// The compact JSON text embedded in generated scripts: no spaces or line breaks, keys in
// ascending byte order, "/" not escaped, non-ASCII written as is except U+2028 and U+2029,
// which become "\u2028" and "\u2029" so the text is also a JavaScript literal, and the
// controls DEL and U+0080 to U+009F, written as "\u007f" …; integral
// numbers without a fraction and other reals in their shortest round-trip form. Fails as
// encodeCompact does.
std::string encodeCompactSortedForScript(const nlohmann::json& value);

// JSON text with its raw DEL and C1 controls (U+0080 to U+009F), which only strings can
// hold, written as "\u007f" …, so an exported file carries no control character.
std::string escapingRawControls(std::string_view jsonText);

}  // namespace glyphmere::JsonEncoder
