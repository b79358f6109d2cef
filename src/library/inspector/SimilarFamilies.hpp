#pragma once
#include <functional>
#include <set>
#include <string>

#include "library/catalog/Family.hpp"

namespace glyphmere {

class Library;

// What the inspector's "Similar" tab does beyond listing Library::similarFamilies.
namespace SimilarFamilies {

inline constexpr int limit = 12;

// Closes the inspector (dismiss), then 0.15 s later on the main context opens it on the family.
void open(Library& library, const Family& family, const std::function<void()>& dismiss);

// Adds the visual-label tag to, or removes it from, every face of the family holding the
// reference face in the advanced settings; answers whether the save succeeded.
bool setTag(Library& library, const Face& reference, const std::string& tag, bool enabled);

// The visual-label tags ("visual/…") set on any face of the reference's family.
std::set<std::string> visualTags(const Library& library, const Face& reference);

}  // namespace SimilarFamilies
}  // namespace glyphmere
