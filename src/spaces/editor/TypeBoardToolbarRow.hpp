#pragma once
#include <optional>
#include <string>
#include <vector>

#include "spaces/document/CanvasKind.hpp"
#include "spaces/editor/StudioInspectorMode.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// What the board editor's toolbar row shows, computed from the editor each time it is drawn:
// the inspector layout menu, the canvas chips, the Canvas, Canvases and zoom menus and the
// Swap A/B button, with their labels, help texts and enabled states.
struct TypeBoardToolbarRow {
    struct Item {
        std::string label;
        bool enabled = true;
        bool operator==(const Item&) const = default;
    };
    struct Chip {
        std::string id;
        std::string name;
        bool selected = false;
        bool marked = false;  // the dot: selected or shown
        std::string help;     // "Edit and show " + name
        std::string value;    // "Editing", "Shown" or "Hidden"
        bool operator==(const Chip&) const = default;
    };
    struct CanvasRow {
        std::string id;
        Item item;  // "✓ " + name while visible; the current canvas's row is disabled
        bool operator==(const CanvasRow&) const = default;
    };
    struct Format {
        CanvasKind kind;
        std::string label;
        bool operator==(const Format&) const = default;
    };
    struct Width {
        std::string label;
        double width;
        bool operator==(const Width&) const = default;
    };
    struct Zoom {
        std::string label;
        double zoom;
        bool operator==(const Zoom&) const = default;
    };

    // The inspector layout menu.
    std::string layoutHelp;
    std::string layoutAccessibilityLabel;
    std::vector<Item> layoutModes;  // one per mode, "✓ " before the current one's title

    std::vector<Chip> chips;

    std::string canvasHelp;
    std::vector<Format> formats;
    std::vector<Width> widths;  // empty: no Width submenu (imported canvases)

    std::string canvasesLabel;  // "Canvases", or "A/B" while a partner is set
    std::string canvasesHelp;
    Item only;
    Item showEvery;
    std::vector<CanvasRow> canvasRows;
    bool quickABEnabled = false;
    std::vector<CanvasRow> abCandidates;  // empty: the two hint lines instead
    bool swapShown = false;

    std::string zoomLabel;
    std::vector<Zoom> zoomChoices;  // "Fit width of visible canvases", then the presets

    static TypeBoardToolbarRow of(const TypeBoardEditorModel& editor);
};

namespace TypeBoardToolbarTexts {

inline constexpr const char* noCandidate = "Duplicate a canvas to start";
inline constexpr const char* noCandidateHint = "Use the same format, width, and scale";
inline constexpr const char* zoomHelp =
    "Pinch to zoom, or hold Ctrl while scrolling with a mouse. Scroll normally to pan.";
inline constexpr const char* swapLabel = "Swap A/B";
// The key is the desktop's form of ⌘\; nothing else in the menus or the canvas takes it.
inline constexpr const char* swapAccelerator = "<Control>backslash";
inline constexpr const char* swapHelp = "Swap A/B (Ctrl+\\)";
inline constexpr const char* focusCanvas = "Focus canvas";
inline constexpr const char* toggleInspector = "Toggle inspector";

}  // namespace TypeBoardToolbarTexts
}  // namespace glyphmere
