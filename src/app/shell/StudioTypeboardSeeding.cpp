/*
 * Prepares typeboards from a list of fonts and has the Spaces store create them. A draft pairs
 * each role with a suggested font, destination() names the space the board would go to, and
 * createBoard() hands the fonts and chosen roles to the store. Both resolve the space by one rule,
 * so the name shown and the space used agree while the store is unchanged.
 */
#include "app/shell/StudioTypeboardSeeding.hpp"

#include <algorithm>

#include "spaces/document/TypeDirection.hpp"
#include "spaces/document/TypeRole.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

bool spaceExists(const StudioStore& store, const std::string& id) {
    const auto& spaces = store.state().spaces;
    return std::any_of(spaces.begin(), spaces.end(),
                       [&](const DesignSpace& space) { return space.id == id; });
}

// The focused space when it still exists, else the first space, else none.
std::optional<std::string> fallbackSpace(const StudioStore& store) {
    // The focused identifier is checked against the present spaces, so one whose space is gone is
    // passed over.
    if (store.focusedSpace() && spaceExists(store, *store.focusedSpace())) return store.focusedSpace();
    if (!store.state().spaces.empty()) return store.state().spaces.front().id;
    return std::nullopt;
}

}  // namespace

bool StudioTypeboardSeeding::readBlocked() const {
    return store_.readBlocked();
}

std::string StudioTypeboardSeeding::error() const {
    // While the store is loading, this message takes precedence over the store's own error.
    if (store_.loading()) return "Spaces is still loading. Try again once its typeboards are shown.";
    return store_.error();
}

TypeboardSeedDraft StudioTypeboardSeeding::draft(const std::vector<std::string>& fonts, std::string source,
                                                 std::optional<std::string> spaceID) const {
    TypeboardSeedDraft draft(fonts, std::move(source), std::move(spaceID));
    // Every role is suggested the font at its seeded index (none when there are no fonts).
    if (draft.fonts.empty()) return draft;
    // The index is taken from the size of the draft's own list, the one it is used on, and not
    // from the argument's.
    for (TypeRole role : allTypeRoles) {
        draft.suggested[rawName(role)] =
            draft.fonts[TypeDirection::seededFontIndex(role, draft.fonts.size())];
    }
    return draft;
}

std::string StudioTypeboardSeeding::destination(const StudioStore& store,
                                                const std::optional<std::string>& spaceID,
                                                const std::string& defaultSpaceName) {
    // With spaces A and B and B focused, a request for a missing C gives B; if nothing valid is
    // focused, it gives A. Keep this in step with createBoard().
    const std::optional<std::string> target =
        spaceID && spaceExists(store, *spaceID) ? spaceID : fallbackSpace(store);
    if (target)
        for (const DesignSpace& space : store.state().spaces)
            if (space.id == *target) return space.displayName();
    return defaultSpaceName;
}

bool StudioTypeboardSeeding::createBoard(const std::optional<std::string>& spaceID,
                                         const std::string& defaultSpaceName,
                                         const std::vector<std::string>& fonts,
                                         const std::map<std::string, std::string>& roles) {
    // With no space to go to, the target stays empty and the store gets defaultSpaceName with it.
    const std::optional<std::string> target =
        spaceID && spaceExists(store_, *spaceID) ? spaceID : fallbackSpace(store_);
    return store_.createBoard(target, defaultSpaceName, fonts, roles).has_value();
}

}  // namespace glyphmere
