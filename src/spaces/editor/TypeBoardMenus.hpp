#pragma once
#include <string>
#include <vector>

#include "platform/Date.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// What the typeboard row's Insert, Export and Board menus show, computed from the editor
// each time the row is drawn: the labels that carry counts and names, the checkpoint lines,
// the restore entries and the enabled states.
struct TypeBoardMenus {
    struct Checkpoint {
        std::string id;
        std::string label;  // the stored canvas name, ", " and the short date and time
        bool operator==(const Checkpoint&) const = default;
    };

    std::string countLabel;  // "1 canvas", "3 canvases"
    std::string handoffLabel;
    std::string previewPDFLabel;
    std::string figmaLabel;
    std::string checkpointCount;      // "3 of 50 checkpoints saved"
    std::vector<Checkpoint> restore;  // newest first
    bool restoreEnabled = false;
    bool deleteCanvasEnabled = false;

    // Dates are written in the locale and time zone given, else the user's own.
    static TypeBoardMenus of(const TypeBoardEditorModel& editor, const char* locale = nullptr,
                             const char* timeZone = nullptr);
    bool operator==(const TypeBoardMenus&) const = default;
};

// A checkpoint's date in the short date and short time styles of the locale (the user's
// own when none is given), in the time zone given or the user's own.
std::string checkpointDateText(Date date, const char* locale = nullptr, const char* timeZone = nullptr);

namespace TypeBoardMenuTexts {

inline constexpr const char* insert = "Insert";
inline constexpr const char* insertHelp = "Add a canvas or import artwork";
inline constexpr const char* exportMenu = "Export";
inline constexpr const char* board = "Board";
inline constexpr const char* boardHelp = "Typeboard actions";
inline constexpr const char* blankCanvas = "Blank canvas";
inline constexpr const char* duplicateCanvas = "Duplicate current canvas";
inline constexpr const char* artwork = "Artwork\u2026";
inline constexpr const char* typographySummary = "Typography summary for shown canvases\u2026";
inline constexpr const char* webFontPerformance = "Web-font performance for shown canvases\u2026";
inline constexpr const char* renameTypeboard = "Rename typeboard\u2026";
inline constexpr const char* saveCheckpoint = "Save checkpoint";
inline constexpr const char* oldestReplaced = "After 50, the oldest is replaced";
inline constexpr const char* restoreCheckpoint = "Restore checkpoint as canvas";
inline constexpr const char* addShortlist = "Add shortlist as candidates";
inline constexpr const char* createCollection = "Create font collection";
inline constexpr const char* fromCanvas = "From this canvas\u2026";
inline constexpr const char* fromTypeboard = "From this typeboard\u2026";
inline constexpr const char* fromProject = "From this project\u2026";
inline constexpr const char* deleteCanvas = "Delete canvas";
inline constexpr const char* deleteTypeboard = "Delete typeboard\u2026";
// The alert before the shown typeboard is deleted names it, and the undo step that brings it
// back.
inline std::string deleteTypeboardTitle(const std::string& name) {
    return "Delete \u201C" + name + "\u201D?";
}
inline constexpr const char* deleteTypeboardMessage =
    "Its canvases will be removed from this space. You can undo this with Edit \u203A Undo Delete Typeboard "
    "(Ctrl+Z).";
inline constexpr const char* artworkMessage =
    "Choose artwork for the current canvas, or drag an image from your file manager onto any canvas.";

}  // namespace TypeBoardMenuTexts
}  // namespace glyphmere
