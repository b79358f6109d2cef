#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "library/catalog/Family.hpp"
#include "library/records/NameSetMap.hpp"

namespace glyphmere {

// What a font browser window reads of the Library: the families, the shortlist,
// favourites, collections and watched folders, with one change signal.
class FontBrowserLibrary {
public:
    virtual ~FontBrowserLibrary() = default;
    virtual const std::vector<Family>& families() const = 0;
    virtual const std::vector<std::string>& comparison() const = 0;
    // Adds the family to the shortlist or removes it; refused (with the Library's
    // message) when six families are in it already.
    virtual void compare(const std::string& family) = 0;
    virtual bool isFavorite(const std::string& family) const = 0;
    // Collection name → family names.
    virtual const NameSetMap& collections() const = 0;
    virtual const std::vector<std::string>& folders() const = 0;
    // Whether the family belongs to a Library section ("All Fonts", "Favorites",
    // "collection:" + name, a category …), as the Library defines its sections.
    virtual bool matchesSection(const Family& family, const std::string& section) const;
    // The Library's preferred face of the family.
    virtual const Face* chosenFace(const Family& family) const;
    virtual sigc::signal<void()>& signalChanged() = 0;
};

// One browser window's state and the families it lists; nothing of it is saved.
class FontBrowserModel {
public:
    static constexpr const char* defaultPreview = "Hamburgefontsiv";
    static constexpr std::size_t shortlistLimit = 6;

    struct ScopeOption {
        std::string label;
        std::string scope;
        bool operator==(const ScopeOption&) const = default;
    };

    FontBrowserModel(FontBrowserLibrary& library, std::string initialScope)
        : library_(library), scope(std::move(initialScope)) {}

    FontBrowserLibrary& library() const { return library_; }

    std::vector<const Family*> families() const;
    std::vector<ScopeOption> scopeOptions() const;
    // The face a row shows: the one chosen in this window, else the Library's.
    const Face* shownFace(const Family& family) const;
    // The preview text of a row.
    std::string previewText(const Family& family) const;
    bool inShortlist(const std::string& family) const;

    static bool matchesScope(const FontBrowserLibrary& library, const Family& family,
                             const std::string& scope);
    static bool matchesSearch(const Family& family, const std::string& search);

private:
    FontBrowserLibrary& library_;

public:
    std::string scope;
    std::string search;
    std::string preview = defaultPreview;
    std::map<std::string, std::string> styles;
};

}  // namespace glyphmere
