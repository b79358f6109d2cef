#pragma once
#include <sigc++/connection.h>

#include "app/shell/FontBrowserModel.hpp"

namespace glyphmere {

class Library;

// The browsers' view of the program's Library: its catalogue, shortlist, favourites,
// collections, watched folders and sections. Announces a change whenever the Library
// publishes one of those.
class LibraryFontBrowserLibrary : public FontBrowserLibrary {
public:
    explicit LibraryFontBrowserLibrary(Library& library);
    ~LibraryFontBrowserLibrary() override;
    LibraryFontBrowserLibrary(const LibraryFontBrowserLibrary&) = delete;
    LibraryFontBrowserLibrary& operator=(const LibraryFontBrowserLibrary&) = delete;

    const std::vector<Family>& families() const override;
    const std::vector<std::string>& comparison() const override;
    void compare(const std::string& family) override;
    bool isFavorite(const std::string& family) const override;
    const NameSetMap& collections() const override;
    const std::vector<std::string>& folders() const override;
    bool matchesSection(const Family& family, const std::string& section) const override;
    const Face* chosenFace(const Family& family) const override;
    sigc::signal<void()>& signalChanged() override { return changed_; }

private:
    Library& library_;
    sigc::signal<void()> changed_;
    sigc::connection libraryChanged_;
};

}  // namespace glyphmere
