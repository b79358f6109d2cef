#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <string>

#include "library/records/CollectionCreationResult.hpp"
#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// What the collection, chooser filter and rename group observed on a Library of its own in
// the fixture root, over the first installed family F.
struct CollectionsValues {
    std::string family;                                 // F's name
    std::set<std::string> faceNames;                    // PostScript names of F's faces
    std::optional<CollectionCreationResult> created;    // "Canvas fonts" from faceNames
    std::optional<std::set<std::string>> canvasFonts;   // saved members of "Canvas fonts"
    std::optional<CollectionCreationResult> recreated;  // the same call again
    std::optional<CollectionCreationResult> missing;    // "Missing fonts" from an absent face
    std::set<std::string> scriptChoices;                // chooser: "Studio shortlist", "Script"
    std::size_t serifChoices = 1;                       // chooser: "Studio shortlist", "Serif"
    std::size_t favoriteChoices = 0;                    // chooser: "Favorites", "All categories"
    std::optional<bool> renamed;                        // to " Project fonts "
    std::optional<std::set<std::string>> projectFonts;
    bool oldNameKept = true;
    std::string selection;
    std::optional<bool> renamedOntoExisting;
    std::optional<bool> renamedToBlank;
    std::optional<std::set<std::string>> reopenedProjectFonts;
};

const Rows<CollectionsValues>& collectionsRows();

// Checks 459 to 472 on "filters/library.json" in the fixture root.
void collectionsGroup(Run& run);

}  // namespace glyphmere::StudioChecks
