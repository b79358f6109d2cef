// Starting a Spaces typeboard from fonts picked in the Library.
#include <algorithm>
#include <set>

#include "library/Library.hpp"
#include "platform/Date.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

constexpr const char* defaultSpaceName = "My projects";

bool spaceExists(const StudioStore& store, const std::string& id) {
    const auto& spaces = store.state().spaces;
    return std::any_of(spaces.begin(), spaces.end(), [&](const DesignSpace& space) { return space.id == id; });
}

// The focused space when it still exists, else the first space, else none.
std::optional<std::string> fallbackSpace(const StudioStore& store) {
    if (store.focusedSpace() && spaceExists(store, *store.focusedSpace())) return store.focusedSpace();
    if (!store.state().spaces.empty()) return store.state().spaces.front().id;
    return std::nullopt;
}

}  // namespace

void Library::setTypeboardDraft(std::optional<TypeboardSeedDraft> value) {
    willChange_.emit(LibraryProperty::typeboardDraft);
    typeboardDraft_ = std::move(value);
    didStore(LibraryProperty::typeboardDraft);
    changed_.emit(LibraryProperty::typeboardDraft);
}

const Face& Library::chosenFace(const Family& family) const {
    const std::vector<Face> matching = matchingFaces(family);
    const auto findNamed = [&](const std::string& name) -> const Face* {
        for (const Face& face : matching) {
            if (face.name == name) {
                // Answer the family's own face, which outlives this call.
                for (const Face& own : family.faces) {
                    if (own.name == name) return &own;
                }
            }
        }
        return nullptr;
    };
    const auto preview = pro_.mainPreviews.find(family.name);
    if (preview != pro_.mainPreviews.end()) {
        if (const Face* face = findNamed(preview->second)) return *face;
    }
    if (const Face* face = findNamed(family.representative().name)) return *face;
    if (!matching.empty()) {
        if (const Face* face = findNamed(matching.front().name)) return *face;
    }
    return family.representative();
}

Library::TypeboardSeed Library::contextualTypeboardSeed() const {
    if (!selectedFamilies_.empty()) {
        TypeboardSeed seed{{}, "Selected Library fonts"};
        for (const Family& family : families_) {
            if (selectedFamilies_.contains(family.name)) seed.fonts.push_back(chosenFace(family).name);
        }
        return seed;
    }
    if (selection_ == "Favorites" || selection_.starts_with("collection:")) {
        TypeboardSeed seed{{},
                           selection_ == "Favorites" ? std::string("Favorites")
                                                     : "Collection \u201c" + selection_.substr(11) + "\u201d"};
        for (const Family& family : families_) {
            if (matchesSection(family, selection_)) seed.fonts.push_back(chosenFace(family).name);
        }
        if (!seed.fonts.empty()) return seed;
    }
    TypeboardSeed seed{{}, comparison_.empty() ? "Blank typeboard" : "Shortlist"};
    for (const Family& family : compared()) seed.fonts.push_back(chosenFace(family).name);
    return seed;
}

void Library::pairSelection(const std::vector<std::string>& fonts, const std::string& source,
                            const std::optional<std::string>& spaceID) {
    StudioStore& store = studio();
    if (store.readBlocked()) {
        setMessage(store.error());
        return;
    }
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const std::string& font : fonts) {
        if (seen.insert(font).second) unique.push_back(font);
    }
    if (!unique.empty()) {
        setTypeboardDraft(TypeboardSeedDraft(unique, source, spaceID));
        return;
    }
    // A blank board goes to the given space when it exists, else the focused or first space.
    const std::optional<std::string> target =
        spaceID && spaceExists(store, *spaceID) ? spaceID : fallbackSpace(store);
    if (store.createBoard(target, defaultSpaceName, {}, {}))
        setWorkspace(WorkspaceMode::spaces);
    else
        setMessage(store.error());
}

void Library::createTypeboard(const TypeboardSeedDraft& draft, const std::map<std::string, std::string>& roles) {
    StudioStore& store = studio();
    if (store.readBlocked()) {
        setMessage(store.error());
        return;
    }
    const std::optional<std::string> target =
        draft.spaceID && spaceExists(store, *draft.spaceID) ? draft.spaceID : fallbackSpace(store);
    if (!store.createBoard(target, defaultSpaceName, draft.fonts, roles)) {
        setMessage(store.error());
        return;
    }
    std::vector<std::string> used;
    std::set<std::string> seen;
    for (const auto& [role, font] : roles) {
        if (seen.insert(font).second) used.push_back(font);
    }
    recordFontUses(used, Date::now());
    setTypeboardDraft(std::nullopt);
    setWorkspace(WorkspaceMode::spaces);
}

}  // namespace glyphmere
