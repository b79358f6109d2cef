#pragma once
#include <optional>
#include <string>

#include "platform/Color.hpp"
#include "platform/Json.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/ImportedLayout.hpp"

namespace glyphmere::StudioChecks {

// What the shape stroke group records.
struct StrokeValues {
    ImportedLayer stroked;  // the Shape layer with stroke "32547A", opacity 0.75, width 5
    ImportedLayer decodedStroked;
    bool strokedLayoutValid = false;
    bool infiniteWidthLayoutValid = true;
    bool badColourLayoutValid = true;
    double wideStrokeMaximumScale = 0;  // one stroke of width 500
    double drawnStrokeWidth = 0;        // first element of the plan at canvas scale 2
    std::optional<Color> drawnStrokeColor;
    Json figmaElement;                               // first element of the first frame of the Figma payload
    std::optional<ImportedLayout> reimportedLayout;  // first canvas of the re-imported typeboard
    std::string builderScript;
    bool negativeWidthValid = true;
    bool negativeLeadingValid = true;
};

const Rows<StrokeValues>& strokeRows();

// Checks 720 to 756 on the carried Shape layer and Direction B.
void strokeGroup(Run& run);

}  // namespace glyphmere::StudioChecks
