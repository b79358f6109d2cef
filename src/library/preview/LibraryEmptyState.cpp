/*
 * Picks the title and hint for an empty Library list by testing cases from the most specific to
 * the most general, where the first match returns.
 */
#include "library/preview/LibraryEmptyState.hpp"

#include "library/records/SavedLibrary.hpp"

namespace glyphmere {

LibraryEmptyState LibraryEmptyState::forSection(const std::string& selection, bool filtersActive,
                                                const SavedLibrary& saved) {
    // With filters active this case is skipped, because the filters may be what hides the imported
    // fonts.
    if (selection == "Last Import" && !filtersActive) {
        if (!saved.lastImportNames || saved.lastImportNames->empty())
            return {"No imports yet",
                    "Your next font-folder import or Google Fonts download will appear here."};
        return {
            "Recent import unavailable",
            "The last import has no fonts available in the current catalog. Choose its folder again in Live "
            "folders or import it again."};
    }
    const std::string prefix = "collection:";
    // Matches only at the start: "collection:Serif" looks up "Serif". An empty collection is
    // reported even with filters active; an unknown or filled one falls through to the general
    // messages.
    if (selection.rfind(prefix, 0) == 0) {
        const std::optional<NameSetView> found = saved.collections.find(selection.substr(prefix.size()));
        if (found && found->empty())
            return {"This collection is empty", "Browse fonts, then add families through their More menu."};
    }
    if (filtersActive)
        return {"No matching fonts",
                "Try a different search or filter. Your current collection or Library section will stay "
                "selected."};
    return {"No fonts in this section yet", "Browse all fonts or add a font folder."};
}

}  // namespace glyphmere
