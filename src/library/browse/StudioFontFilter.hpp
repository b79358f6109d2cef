#pragma once
#include <string>
#include <vector>

namespace glyphmere {

class LibraryBrowse;
struct Face;

// The faces the Spaces font picker offers: those of the families that pass the collection
// filter ("All fonts", or a Library section such as "Favorites" or "collection:" + a name)
// and the category filter ("All categories", or a category's stored name), whose PostScript
// name, file family name or style contains the search's free text (or whose file family name
// or style contains each of its words) and that satisfy its "#" tokens; sorted by PostScript
// name in the file-browser order, equal names keeping catalogue order. Reads the Library and
// changes nothing in it; the folded names and the name order are prepared once per
// catalogue. The faces refer into the catalogue and stay valid until it changes. Main thread
// only.
namespace StudioFontFilter {

std::vector<const Face*> faces(LibraryBrowse& library, const std::string& collection,
                               const std::string& category, const std::string& search);

}  // namespace StudioFontFilter
}  // namespace glyphmere
