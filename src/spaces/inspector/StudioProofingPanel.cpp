/*
 * Finds the text element being edited in the canvas plan and words its contrast and line
 * measurements as captions. The editor overload of captions takes the cached plan, lets
 * proofedElement choose the element from the selection or role, and passes both to the overload
 * that builds the lines. That overload needs no editor, so its result depends only on its
 * arguments.
 */
#include "spaces/inspector/StudioProofingPanel.hpp"

#include <cmath>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/canvas/CanvasProofing.hpp"
#include "spaces/canvas/SpacesProofing.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere::StudioProofingPanel {

std::string heading(const TypeBoardEditorModel& editor) {
    return editor.selectedTextID() ? "Selected text" : "Sample text";
}

std::optional<CanvasElement> proofedElement(const CanvasPlan& plan, bool imported,
                                            const std::optional<std::string>& selectedSection,
                                            const std::optional<std::string>& selectedTextID, TypeRole role) {
    // Leaving here also makes the dereference of selectedSection in the loop valid.
    if (imported && !selectedSection) return std::nullopt;
    for (const CanvasElement& element : plan.elements) {
        if (!element.isText()) continue;
        if (imported) {
            if (element.sectionID == *selectedSection) return element;
        } else if (selectedTextID) {
            // A selected text that is not in the plan yields no element; the search does not fall
            // back to the role.
            if (element.textID == selectedTextID) return element;
        } else if (element.role == role) {
            return element;
        }
    }
    return std::nullopt;
}

std::string ratioText(double ratio) {
    // Rounding infinity or NaN to an integer has no defined value, so they print as zero.
    if (!std::isfinite(ratio)) return "0.00";
    // Hundredths rounded half away from zero, written without the process locale.
    const long long hundredths = std::llround(ratio * 100);
    // For example, 4.567 becomes 457 hundredths, then whole 4 and part 57, giving "4.57".
    const long long whole = hundredths / 100;
    const long long part = std::llabs(hundredths % 100);
    // Integer division drops the sign of values between -1 and 0: -0.25 gives whole 0 and part 25,
    // so the minus is added by hand.
    std::string text = (hundredths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + ".";
    if (part < 10) text += "0";
    return text + std::to_string(part);
}

std::vector<Caption> captions(const CanvasPlan& plan, const std::optional<CanvasElement>& element,
                              const std::string& styleText) {
    std::vector<Caption> lines;
    if (!element) {
        lines.push_back({"Longest entered line: " + std::to_string(SpacesProofing::longestLine(styleText)) +
                         " characters"});
        lines.push_back({selectHint});
        return lines;
    }
    // Any image whose rect meets the text frame counts, whether it is drawn before or after the
    // text. The contrast lines are then left out altogether.
    bool artwork = false;
    for (const CanvasElement& other : plan.elements)
        if (other.image && other.rect.intersects(element->rect)) artwork = true;
    if (artwork) {
        lines.push_back({artworkOverlap});
    } else if (const std::optional<CanvasProofing::Contrast> contrast =
                   CanvasProofing::contrast(*element, plan)) {
        lines.push_back({"Lowest sampled text/background contrast: " + ratioText(contrast->minimum) + ":1"});
        // The unrounded ratio is compared, so 4.499 is shown as "4.50:1" and still gets the
        // warning.
        if (contrast->minimum < 4.5) lines.push_back({lowContrast, true});
        if (contrast->overlaid) lines.push_back({shapesOverlap});
    }
    if (const std::optional<CanvasProofing::RenderedLines> rendered =
            CanvasProofing::renderedLines(*element)) {
        lines.push_back({"Longest rendered line: " + std::to_string(rendered->longestCharacters) +
                         " characters across " + std::to_string(rendered->count) + " " +
                         (rendered->count == 1 ? "line" : "lines")});
    }
    lines.push_back({contrastNote});
    return lines;
}

std::vector<Caption> captions(const TypeBoardEditorModel& editor) {
    const TypeDirection& canvas = editor.direction();
    // The element must come from the same plan it is measured against. The style's text matters
    // only when no element is found.
    const CanvasPlan plan = CanvasPlanCache::plan(canvas);
    const std::optional<CanvasElement> element =
        proofedElement(plan, canvas.canvas == CanvasKind::imported, editor.selectedSection(),
                       editor.selectedTextID(), editor.role());
    return captions(plan, element, editor.style().text);
}

}  // namespace glyphmere::StudioProofingPanel
