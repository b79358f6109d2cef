#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/catalog/Face.hpp"

namespace glyphmere {

class Library;

// The rules of the "Families" tool: the style list with its search and "Modified only"
// filter, the selection line and the grouping and restoring of the chosen faces through the
// Library's family overrides. Operations answer the status line they leave.
namespace FamilyEditorRules {

inline constexpr const char* saveFailedText = "Could not save family changes.";

// The faces of the catalogue that pass the filters, sorted by PostScript name in code point
// order of the canonical names.
std::vector<Face> faces(const Library& library, std::string_view query, bool modifiedOnly);
// The family a face is listed under now: its override, else its original family.
std::string currentFamily(const Library& library, const Face& face);
// "3 styles selected (1 outside results)".
std::string selectionLine(const std::set<std::string>& selected, const std::vector<Face>& faces);
std::string groupLabel(std::size_t count);
std::string restoreLabel(std::size_t count);
bool canGroup(const std::set<std::string>& selected, std::string_view name);

// The PostScript names of the faces.
std::set<std::string> names(const std::vector<Face>& faces);

std::string group(Library& library, const std::set<std::string>& selected, std::string_view name);
std::string restore(Library& library, const std::set<std::string>& selected);

}  // namespace FamilyEditorRules
}  // namespace glyphmere
