#include "spaces/editor/StudioEditorLibrary.hpp"

namespace glyphmere {

std::vector<StudioFaceEntry> StudioEditorLibrary::offeredFaceEntries(const std::string& collection,
                                                                     const std::string& category,
                                                                     const std::string& search) {
    std::vector<StudioFaceEntry> entries;
    for (std::string& name : offeredFaces(collection, category, search))
        entries.push_back(StudioFaceEntry{std::move(name), {}, {}});
    return entries;
}

}  // namespace glyphmere
