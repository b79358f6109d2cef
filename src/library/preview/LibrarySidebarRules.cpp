/*
 * Turns the sidebar's rows and prompts into reads and changes of the Library model, and holds no
 * state of its own. Selecting a section, a script or a tag also clears the cached filtered
 * catalogue, which was built under the former filter. The refusal functions only check a name and
 * return the text to show. Saving, renaming and deleting then act on the model and report the
 * outcome through its notice or message.
 */
#include "library/preview/LibrarySidebarRules.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"
#include "platform/Defaults.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere::LibrarySidebarRules {

namespace {

void dropCache(Library& library) {
    library.setCachedFilteredCatalog(std::nullopt);
}

// Strips ASCII white space only; a no-break space or another Unicode space stays and counts as
// text.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

// Adds the tag to one set and stores the query, then takes the tag out of the other set and stores
// it again, so the tag does not end up both included and excluded. Between the two stores the
// model may hold it in both.
void moveTag(Library& library, const std::string& tag, bool include) {
    TagQuery query = library.tagQuery();
    (include ? query.included : query.excluded).insert(tag);
    library.setTagQuery(query);
    dropCache(library);
    // Read again so that the erase works on what the model holds after the first store.
    query = library.tagQuery();
    (include ? query.excluded : query.included).erase(tag);
    library.setTagQuery(query);
    dropCache(library);
    selectSection(library, "All Fonts");
}

}  // namespace

std::int64_t count(const LibrarySidebarSnapshot& snapshot, const std::string& key) {
    return snapshot.count(key);
}

std::int64_t count(const LibrarySidebarSnapshot& snapshot, WritingSystem system) {
    auto found = snapshot.writingSystems.find(system);
    return found == snapshot.writingSystems.end() ? 0 : found->second;
}

std::string countText(std::int64_t count) {
    return NumberFormat::integer(static_cast<long long>(count));
}

// The workspace is tested too, so no section row is highlighted in another workspace even if the
// selection still holds its key.
bool sectionSelected(const Library& library, const std::string& key) {
    return library.workspace() == WorkspaceMode::library && library.selection() == key;
}

bool writingSystemSelected(const Library& library, WritingSystem system) {
    return library.writing() == system;
}

void selectSection(Library& library, const std::string& key) {
    library.setWorkspace(WorkspaceMode::library);
    library.setSelection(key);
    dropCache(library);
}

void toggleWritingSystem(Library& library, WritingSystem system) {
    std::optional<WritingSystem> next = system;
    if (library.writing() == system) next.reset();
    library.setWriting(next);
    dropCache(library);
}

void includeTag(Library& library, const std::string& tag) {
    moveTag(library, tag, true);
}

void excludeTag(Library& library, const std::string& tag) {
    moveTag(library, tag, false);
}

// The path "serif/old/french" has two slashes and gives 16; a tag without a slash gives 0.
int tagIndent(const std::string& path) {
    return 8 * static_cast<int>(std::count(path.begin(), path.end(), '/'));
}

std::string liveFoldersLabel(std::size_t folders) {
    return "Live folders (" + NumberFormat::integer(static_cast<long long>(folders)) + ")";
}

std::vector<std::string> collectionNames(const Library& library) {
    // Kept in UTF-8 byte order, which is code point order.
    const NameSet& kept = library.saved().collections.names();
    std::vector<std::string> names;
    names.reserve(kept.size());
    // A string_view does not own its characters, so each name is copied and the list stays valid
    // when the collections change.
    for (std::string_view name : kept) names.emplace_back(name);
    return names;
}

std::vector<std::string> savedSearchNames(const Library& library) {
    std::vector<std::string> names;
    // The saved searches may be absent altogether, which gives an empty list.
    if (const auto& searches = library.saved().savedSearches) {
        for (const auto& [name, search] : *searches) names.push_back(name);
    }
    // Strings compare byte by byte, so "Zebra" comes before "apple".
    std::sort(names.begin(), names.end());
    return names;
}

// The name "Logos" becomes "collection:Logos", the form that selectSection stores and
// sectionSelected compares with.
std::string collectionKey(const std::string& name) {
    return collectionPrefix + name;
}

void openCollection(Library& library, const std::string& name) {
    selectSection(library, collectionKey(name));
}

void applySavedSearch(Library& library, Defaults& defaults, const std::string& name) {
    if (std::optional<std::string> preview = library.applySavedSearch(name)) {
        // By now the Library has handled the search itself, so a store that throws affects only
        // the preview text: the error becomes a message and nothing of the search is undone here.
        try {
            defaults.set("previewText", *preview);
        } catch (const std::exception& error) {
            library.setMessage(error.what());
        }
    }
}

std::optional<std::string> savedSearchRefusal(const Library& library, const std::string& name) {
    const auto& searches = library.saved().savedSearches;
    if (searches && searches->contains(name)) return "A saved search with this name already exists.";
    return std::nullopt;
}

bool saveSearch(Library& library, const std::string& name, const std::string& previewText) {
    if (library.saveCurrentSearch(name, previewText)) {
        library.setResultNotice("Saved search \u201c" + name + "\u201d with its preview text and filters.");
        return true;
    }
    // The failed save has put its own reason in the message.
    library.setMessage("Could not save this search. " + library.message());
    return false;
}

std::optional<std::string> collectionRenameRefusal(const Library& library, const std::string& old,
                                                   const std::string& name) {
    // The old name must pass because the collection being renamed is itself in the set and would
    // otherwise refuse its own name.
    if (name != old && library.saved().collections.contains(name))
        return "A collection with this name already exists. Choose another name.";
    return std::nullopt;
}

bool renameCollection(Library& library, const std::string& old, const std::string& name) {
    if (library.renameCollection(old, name)) {
        library.setResultNotice("Collection \u201c" + old + "\u201d renamed to \u201c" + name + "\u201d.");
        return true;
    }
    // A reason already in the message is kept; the general text is used only when the message is
    // empty. deleteCollection follows the same rule.
    if (library.message().empty()) library.setMessage("The collection could not be renamed.");
    return false;
}

std::size_t collectionEntryCount(const Library& library, const std::string& name) {
    const std::optional<NameSetView> found = library.saved().collections.find(name);
    return found ? found->size() : 0;
}

std::string deleteCollectionTitle(const std::string& name) {
    return "Delete collection \u201c" + name + "\u201d?";
}

// One entry reads "its 1 saved family"; 0 and 2 take "families".
std::string deleteCollectionText(std::size_t entries) {
    return "Remove this collection and its " + NumberFormat::integer(static_cast<long long>(entries)) +
           " saved " + (entries == 1 ? "family" : "families") +
           "? The font files and other collections stay in place.";
}

bool deleteCollection(Library& library, const std::string& name) {
    if (library.deleteCollection(name)) {
        library.setResultNotice("Collection \u201c" + name + "\u201d deleted. Font files were not changed.");
        return true;
    }
    if (library.message().empty()) library.setMessage("The collection could not be deleted.");
    return false;
}

// The trimmed copy serves this test only and is not handed back, so a name with blanks around it
// passes as it is.
std::optional<std::string> newCollectionRefusal(const std::string& name) {
    if (trimmed(name).empty()) return "Please enter a name.";
    return std::nullopt;
}

// One seed supplies both the fonts and the source, so the two belong to the same context.
void createContextualTypeboard(Library& library) {
    const Library::TypeboardSeed seed = library.contextualTypeboardSeed();
    library.pairSelection(seed.fonts, seed.source, std::nullopt);
}

}  // namespace glyphmere::LibrarySidebarRules
