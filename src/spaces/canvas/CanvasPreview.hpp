#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/TypeRole.hpp"

namespace glyphmere {

// What a host hands to the canvas view at every update: the plan to draw, the zoom, the
// selection and the callbacks through which every edit leaves the view. Without a canvas id
// the view is a read-only preview. An absent callback switches its interaction off. Lengths
// and points handed to callbacks are canvas points.
struct CanvasPreview {
    CanvasPlan plan;
    double zoom = 1;
    std::optional<std::string> directionID;
    std::optional<std::string> selectedSection;
    std::optional<std::string> selectedTextID;
    std::function<void(const std::string& sectionID)> onSelect;
    // Puts the moved section before (true) or after (false) the target section.
    std::function<void(const std::string& moved, const std::string& target, bool before)> onMove;
    std::function<void(TypeRole role, const std::optional<std::string>& target, bool before)> onAddRole;
    std::function<void(const std::string& sectionID, double dx, double dy)> onTranslate;
    std::function<void(const std::string& sectionID, double dx, double dy)> onArtworkTranslate;
    std::function<void(const std::filesystem::path& file, CanvasPoint point)> onImportArtwork;
    std::function<void(const CanvasElement& element)> onTextSelect;
    std::function<void(const CanvasElement& element, const std::string& text)> onTextEdit;
    std::function<bool(const std::string& fontName)> acceptsFont;
    // True when the font was applied to the element.
    std::function<bool(const std::string& fontName, const CanvasElement& element)> onDropFont;
};

}  // namespace glyphmere
