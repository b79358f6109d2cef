#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasDragPayload.hpp"

namespace glyphmere::StudioChecks {

// What the role insertion and drag payload group records.
struct RoleDragValues {
    std::string insertedID;
    std::vector<std::string> sectionsAfter;  // the role canvas's plan after the insertion, in order
    std::string headingSample;               // style(.heading).text of the changed canvas
    // The texts of the plan's Heading elements in the inserted section, in drawing order.
    std::vector<std::string> insertedHeadingTexts;
    std::size_t headingScope = 0;
    std::size_t headingTexts = 0;  // Heading elements with text in the plan after

    std::size_t missingRoleScope = 1;
    std::string addedID;
    std::vector<std::string> customSectionsAfter;
    std::size_t addedRoleScope = 0;

    std::optional<CanvasDragPayload::Source> rolePayload;
    std::optional<CanvasDragPayload::Source> refusedRolePayload;
    std::optional<CanvasDragPayload::Source> sectionPayload;
    std::string firstSectionAfter;
};

const Rows<RoleDragValues>& roleDragRows();

// Checks 363 to 377 on a default canvas with a Heading dropped before its second section and
// a Custom layout canvas that shows only Body.
void roleDragGroup(Run& run);

}  // namespace glyphmere::StudioChecks
