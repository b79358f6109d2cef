#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"

namespace glyphmere::StudioChecks {

// What the Figma round trip and reload group records: the client board's ids, the boards
// imported from the saved client board's Figma payloads, their codings, and what a second
// store opened on the main fixture store's file reads.
struct FigmaReloadValues {
    std::string clientBoardID;                // the client board as read back
    std::optional<std::string> addedBoardID;  // what addBoard answered
    std::optional<std::string> clientSpace;

    TypeDirection directionB;
    std::size_t savedCanvases = 0;
    // Elements with text in the plan of the saved client board's first canvas.
    std::size_t sourceTextElements = 0;
    TypeBoard board1;  // imported with the catalogue faces

    // The modified payload: the font names of board 3's styled layers in layer order, and the
    // import warnings of the first canvas of board 3 (catalogue faces) and board 2 (none).
    std::vector<std::string> mappedFonts;
    std::optional<std::vector<std::string>> mappedWarnings;
    std::optional<std::vector<std::string>> fontlessWarnings;

    TypeBoard board1Decoded;   // board 1 encoded and decoded again
    TypeDirection sourceFree;  // c1 decoded without its "importedSource" key
    TypeBoard reloaded;        // the reopened store's first typeboard
    std::optional<std::string> reopenedFocusedSpace;
    std::optional<std::string> reopenedFocusedBoard;
};

const Rows<FigmaReloadValues>& figmaReloadRows();

// Checks 473 to 534 on the main fixture store: Direction B, the saved client board and its
// checkpoint; the Figma payload imported back (board 1), with repeated, case-changed and
// missing fonts; the codings of imported canvases; and the store reopened on the file, which
// is kept with Direction B, the saved client board and board 1 for the later groups.
void figmaReloadGroup(Run& run);

// Direction B: a copy of the client board's first canvas named "Direction B", its Body style
// set in Courier at weight 520 without ligatures, right-aligned, unkerned, upper-case and
// underlined, on a custom canvas of heading, body and caption with a saved note.
TypeDirection makeDirectionB(const TypeDirection& first);
// The client board with a checkpoint of Direction B, and Direction B appended and selected.
TypeBoard savedClientBoard(const TypeBoard& client, const TypeDirection& directionB);

// The font name names the platform font or the face that stands in for it here.
bool namesFont(const std::string& fontName, const std::string& platformName);

}  // namespace glyphmere::StudioChecks
