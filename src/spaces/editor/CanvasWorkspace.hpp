#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/document/CanvasBoardPosition.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/editor/TypeBoardEditorRecords.hpp"

namespace glyphmere {

struct CanvasPlan;
struct TypeBoard;

// The view state a workspace pass reads.
struct CanvasWorkspaceState {
    double zoom = 0;  // 0: fit width
    std::optional<double> interactionZoom;
    std::optional<CanvasSoloViewport> soloViewport;
    std::optional<CanvasFrameInteraction> frameInteraction;
};

// One visible canvas as the board draws it: the plan of the canvas as displayed (altered by
// the frame drag under way, if any) and where, in board points and on screen.
struct CanvasWorkspaceItem {
    std::string id;
    std::shared_ptr<const CanvasPlan> plan;
    // The canvas as the drag under way would leave it; absent while it is drawn as stored.
    std::optional<TypeDirection> preview;
    CanvasBoardPosition position;
    double x = 0;  // screen points: zoom × (offset + position)
    double y = 0;
};

// The board's metrics for one layout pass.
struct CanvasWorkspaceMetrics {
    std::map<std::string, CanvasBoardPosition> positions;
    CanvasBoardLayout::Offset offset;
    double contentWidth = 0;                    // W, board points
    double availableWidth = 1;                  // A, screen points
    double zoom = 1;                            // Z, the effective zoom
    CanvasSize extent;                          // E, board points
    CanvasSize contentSize;                     // the scrolled content, screen points
    std::vector<CanvasWorkspaceItem> canvases;  // the visible ones, in board order
};

// The board of the typeboard editor: lays out its visible canvases at their board positions
// and the zoom in force. It keeps the plans of the board's canvases by canvas id, reused while
// the canvas is unchanged, and asks the shared plan cache once per changed canvas, so a board
// with more canvases than the cache holds is not laid out again on every pass. Main thread.
class CanvasWorkspace {
public:
    static constexpr double defaultX = 24;
    static constexpr double defaultY = 52;
    static constexpr double minimumContentWidth = 48;
    static constexpr double rightMargin = 24;
    static constexpr double soloMargin = 48;
    static constexpr double minimumExtentHeight = 120;
    static constexpr double bottomAllowance = 58;
    static constexpr double fitInset = 32;
    static constexpr double minimumWidth = 300;
    static constexpr double headerGap = 10;

    // One pass over the board: visible are the canvases whose id is current or in shown.
    CanvasWorkspaceMetrics layout(const std::vector<TypeDirection>& canvases,
                                  const std::set<std::string>& shown, const std::string& currentID,
                                  const CanvasWorkspaceState& state, double width, double height);

    // The held plan of a canvas, laid out (and held) when it is new or changed.
    std::shared_ptr<const CanvasPlan> plan(const TypeDirection& canvas);
    // Positions as CanvasBoardLayout::shownPositions gives them, from the held plans.
    std::map<std::string, CanvasBoardPosition> positions(
        const std::vector<TypeDirection>& canvases, const std::function<bool(const TypeDirection&)>& shown);
    // The canvas and position to draw, altered by the state's frame drag when it is this canvas's.
    CanvasWorkspaceItem displayedCanvas(const TypeDirection& canvas,
                                        const std::map<std::string, CanvasBoardPosition>& positions,
                                        double zoom, const CanvasWorkspaceState& state);
    // The unzoomed size of the board content.
    CanvasSize extent(const std::vector<const TypeDirection*>& visible,
                      const std::map<std::string, CanvasBoardPosition>& positions,
                      CanvasBoardLayout::Offset offset, double zoom, const CanvasWorkspaceState& state);

    // Forgets the plans of canvases no longer on the board.
    void prune(const std::vector<TypeDirection>& canvases);
    std::size_t heldCount() const { return held_.size(); }

private:
    struct Held {
        TypeDirection canvas;
        std::shared_ptr<const CanvasPlan> plan;
    };
    std::map<std::string, Held> held_;
};

// The banner above the board and the texts of its footer.
namespace CanvasWorkspaceTexts {

struct Banner {
    enum class Kind { none, progress, warning };
    Kind kind = Kind::none;
    std::string text;
    bool operator==(const Banner&) const = default;
};
Banner banner(bool loading, bool hasFamilies, const std::vector<std::string>& missingFonts);
// "Changes could not be saved" while the store reports an error, else the status, else "Saved".
std::string status(const std::string& storeError, const std::string& status);
// "A/B: " and the partner's stored name, when the partner is on the board.
std::optional<std::string> abText(const std::vector<TypeDirection>& canvases,
                                  const std::optional<std::string>& abID);
// "Fit width" for 0, else the zoom in percent truncated toward zero ("28%").
std::string zoomText(double zoom);
// "960 × 700 px, Fit width": the current canvas's artboard, unit and the chosen zoom.
std::string sizeText(CanvasSize artboard, const std::string& unit, double zoom);
// A number truncated toward zero, as text; 0 for a value that is not finite.
std::string truncated(double value);

}  // namespace CanvasWorkspaceTexts
}  // namespace glyphmere
