#pragma once
#include <string>
#include <string_view>

namespace glyphmere {

// The text with case and diacritic distinctions removed, for comparing names in plain
// string order: canonical decomposition, nonspacing marks dropped, default case folding,
// recomposition. Independent of the process locale; safe on any thread. ASCII text is
// answered lower-cased without a trip through ICU.
std::string foldedCaseAndDiacritics(std::string_view text);

// The text in lower case by the Unicode default rules, whatever the process locale.
std::string lowerCased(std::string_view text);

}  // namespace glyphmere
