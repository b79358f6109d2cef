/*
 * Adapts the Library to the interface the font browsers read. Queries are forwarded at each call
 * and nothing is cached here, while the Library's property changes are narrowed to one signal
 * without arguments. The Library is held by reference and must outlive this object.
 */
#include "app/shell/LibraryFontBrowserLibrary.hpp"

#include "library/Library.hpp"

namespace glyphmere {

LibraryFontBrowserLibrary::LibraryFontBrowserLibrary(Library& library) : library_(library) {
    libraryChanged_ = library_.signalChanged().connect([this](LibraryProperty property) {
        // Other properties are dropped, so they cause no refresh in the browsers. A new query that
        // reads another property needs its case here, or its listeners would miss the change.
        switch (property) {
            case LibraryProperty::families:
            case LibraryProperty::comparison:
            case LibraryProperty::saved:
            case LibraryProperty::pro:
            case LibraryProperty::search:  // the preferred face is one the Library's search matches
                changed_.emit();
                break;
            default:
                break;
        }
    });
}

LibraryFontBrowserLibrary::~LibraryFontBrowserLibrary() {
    // The handler captures this, so a Library that lives on would otherwise call into a destroyed
    // object.
    libraryChanged_.disconnect();
}

const std::vector<Family>& LibraryFontBrowserLibrary::families() const {
    return library_.families();
}

const std::vector<std::string>& LibraryFontBrowserLibrary::comparison() const {
    return library_.comparison();
}

void LibraryFontBrowserLibrary::compare(const std::string& family) {
    if (const Family* found = library_.family(family)) {
        library_.compare(*found);
        return;
    }
    // A family that left the catalogue can still leave the shortlist.
    std::vector<std::string> names = library_.comparison();
    // Works on a copy and publishes it only when a name was removed, so a family found in neither
    // the catalogue nor the shortlist changes nothing.
    if (std::erase(names, family) > 0) library_.setComparison(std::move(names));
}

bool LibraryFontBrowserLibrary::isFavorite(const std::string& family) const {
    return library_.saved().favorites.contains(family);
}

const NameSetMap& LibraryFontBrowserLibrary::collections() const {
    return library_.saved().collections;
}

const std::vector<std::string>& LibraryFontBrowserLibrary::folders() const {
    return library_.saved().folders;
}

bool LibraryFontBrowserLibrary::matchesSection(const Family& family, const std::string& section) const {
    return library_.matchesSection(family, section);
}

const Face* LibraryFontBrowserLibrary::chosenFace(const Family& family) const {
    // The Library answers with a reference, which cannot stand for "no face", so a family without
    // faces is caught first. Callers must expect null.
    if (family.faces.empty()) return nullptr;
    return &library_.chosenFace(family);
}

}  // namespace glyphmere
