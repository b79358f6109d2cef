#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library/values/AdvancedFilter.hpp"

namespace glyphmere {

class LibraryBrowse;

// The advanced filter form's rules without a window: its option lists, the tag options built
// from the stored tags, its number text in the user's locale and the edit of one field.
namespace AdvancedFilterForm {

inline constexpr int width = 330;
inline constexpr int inset = 22;
inline constexpr int spacing = 14;
inline constexpr int weightFieldWidth = 65;
inline constexpr const char* note =
    "Filters must match the same font style. They combine with language, category, and "
    "preview-character filters.";

// Label and value pairs, in menu order.
using Options = std::vector<std::pair<std::string, std::string>>;
const Options& formatOptions();
const Options& slantOptions();
const Options& activationOptions();

// ("Any", "") followed by every distinct tag of every face: strings that are canonically
// equivalent are one tag (the first spelling met is offered), case counts, and the tags are in
// the code-point order of their canonical composition. Parent paths are not added.
Options tagOptions(const std::map<std::string, std::set<std::string>>& tagsByFace);

// The ICU name of the user's numeric locale (LC_NUMERIC as the process set it, else the
// environment; "en_US_POSIX" for C and POSIX), read on each call.
std::string currentLocale();
// A number as the field shows it in the locale (current when empty): a decimal with up to three
// fraction digits, or a whole number.
std::string numberText(double value, bool whole, const std::string& locale = {});
// The whole text (white space at the ends ignored) read as a number of the locale; none when
// it is no number, or, for a whole-number field, not a whole number in the int range.
std::optional<double> parseNumber(const std::string& text, bool whole, const std::string& locale = {});

// Reads the Library's filter, changes it and writes the whole value back, which publishes it
// and discards the cached filtered catalogue.
void edit(LibraryBrowse& library, const std::function<void(AdvancedFilter&)>& change);
// Puts the default filter back.
void reset(LibraryBrowse& library);

}  // namespace AdvancedFilterForm
}  // namespace glyphmere
