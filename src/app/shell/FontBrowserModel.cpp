/*
 * Decides which families a font browser window lists and how each row looks. A family is listed
 * when it passes both the window's scope and its search text, and results are worked out afresh
 * from the library on every call. Scopes are plain strings: the shortlist and folder forms are
 * resolved by the model, and the others are passed to the library's section test. The options
 * offered to the user carry the same strings, so their prefixes must stay in step with the tests
 * that parse them.
 */
#include "app/shell/FontBrowserModel.hpp"

#include <algorithm>

#include <glib.h>

#include "library/folders/FontFolderSnapshot.hpp"
#include "library/values/Category.hpp"

namespace glyphmere {

namespace {

// Case-folds for comparison, not display; GLib allocates the result, so it is copied and freed
// here.
std::string folded(const std::string& text) {
    gchar* result = g_utf8_casefold(text.c_str(), static_cast<gssize>(text.size()));
    if (result == nullptr) return text;
    std::string copy(result);
    g_free(result);
    return copy;
}

// Trailing slashes go first, so "/data/Fonts//" is labelled "Fonts" and not with an empty text.
std::string lastComponent(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

const Face* FontBrowserLibrary::chosenFace(const Family& family) const {
    if (family.faces.empty()) return nullptr;
    return &family.representative();
}

bool FontBrowserLibrary::matchesSection(const Family& family, const std::string& section) const {
    if (section == "All Fonts") return true;
    if (section == "Favorites") return isFavorite(family.name);
    if (section.starts_with("collection:")) {
        // 11 is the length of "collection:". A scope naming a collection that no longer exists
        // matches no family.
        const std::optional<NameSetView> found = collections().find(section.substr(11));
        return found && found->contains(family.name);
    }
    return rawName(family.automaticCategory) == section;
}

bool FontBrowserModel::matchesScope(const FontBrowserLibrary& library, const Family& family,
                                    const std::string& scope) {
    if (scope == "Shortlist") {
        const auto& shortlist = library.comparison();
        return std::find(shortlist.begin(), shortlist.end(), family.name) != shortlist.end();
    }
    if (scope.starts_with("folder:")) {
        const std::string root = scope.substr(7);
        // One face inside the folder is enough to list the whole family; faces without a file
        // location never match.
        return std::any_of(family.faces.begin(), family.faces.end(), [&](const Face& face) {
            return face.url && FontFolderSnapshot::contains(face.url->string(), root);
        });
    }
    return library.matchesSection(family, scope);
}

bool FontBrowserModel::matchesSearch(const Family& family, const std::string& search) {
    if (search.empty()) return true;
    const std::string needle = folded(search);
    if (folded(family.name).find(needle) != std::string::npos) return true;
    return std::any_of(family.faces.begin(), family.faces.end(),
                       [&](const Face& face) { return folded(face.name).find(needle) != std::string::npos; });
}

// The pointers refer to the library's own families, in its order, and must not be kept once that
// list changes.
std::vector<const Family*> FontBrowserModel::families() const {
    std::vector<const Family*> shown;
    for (const Family& family : library_.families()) {
        if (matchesScope(library_, family, scope) && matchesSearch(family, search)) shown.push_back(&family);
    }
    return shown;
}

std::vector<FontBrowserModel::ScopeOption> FontBrowserModel::scopeOptions() const {
    std::vector<ScopeOption> options = {
        {"All fonts", "All Fonts"}, {"Shortlist", "Shortlist"}, {"Favorites", "Favorites"}};
    // The collection names are kept in ascending plain text order.
    for (const auto& [name, members] : library_.collections())
        options.push_back({std::string(name), "collection:" + std::string(name)});
    for (const std::string& folder : library_.folders())
        options.push_back({lastComponent(folder), "folder:" + folder});
    return options;
}

const Face* FontBrowserModel::shownFace(const Family& family) const {
    // A style name chosen earlier may no longer be among the family's faces; the row then falls
    // back to the library's choice, which is null for a family without faces.
    if (const auto entry = styles.find(family.name); entry != styles.end()) {
        for (const Face& face : family.faces) {
            if (face.name == entry->second) return &face;
        }
    }
    return library_.chosenFace(family);
}

std::string FontBrowserModel::previewText(const Family& family) const {
    return preview.empty() ? family.name : preview;
}

bool FontBrowserModel::inShortlist(const std::string& family) const {
    const auto& shortlist = library_.comparison();
    return std::find(shortlist.begin(), shortlist.end(), family) != shortlist.end();
}

}  // namespace glyphmere
