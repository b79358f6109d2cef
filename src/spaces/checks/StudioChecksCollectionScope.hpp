#pragma once
#include <set>
#include <string>

#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// What the button label, collection scope and Markdown group observed.
struct CollectionScopeValues {
    bool buttonLabel = false;  // the default canvas's plan has a button label
    std::set<std::string> canvasScope;
    std::set<std::string> summaryFonts;  // of the carried "Canvas 1" summary
    std::set<std::string> boardScope;    // Canvas 1 and a default canvas on one typeboard
    std::set<std::string> clientBoardScope;
    std::set<std::string> projectScope;  // both typeboards together
    std::string markdown;                // the "Font names" Markdown of "A *test*"
};

const Rows<CollectionScopeValues>& collectionScopeRows();

// Checks 444 to 451 on the carried "Canvas 1", its summary and the client typeboard.
void collectionScopeGroup(Run& run);

}  // namespace glyphmere::StudioChecks
