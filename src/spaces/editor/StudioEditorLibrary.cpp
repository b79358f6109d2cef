/*
 * Supplies face entries that carry only a name, and a handoff catalog that is empty.
 */
#include "spaces/editor/StudioEditorLibrary.hpp"

#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere {

std::vector<StudioFaceEntry> StudioEditorLibrary::offeredFaceEntries(const std::string& collection,
                                                                     const std::string& category,
                                                                     const std::string& search) {
    std::vector<StudioFaceEntry> entries;
    // The loop variable is non-const so each name can be moved into its entry; the other two
    // fields stay value-initialised.
    for (std::string& name : offeredFaces(collection, category, search))
        entries.push_back(StudioFaceEntry{std::move(name), {}, {}});
    return entries;
}

std::vector<DeveloperHandoff::CatalogFamily> StudioEditorLibrary::handoffCatalog() const {
    return {};
}

}  // namespace glyphmere
