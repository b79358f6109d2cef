// Contour copy and paste of the Bézier editor.
#include <algorithm>

#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

// One selected node is enough to copy its whole contour. With nothing selected the pasteboard
// keeps what it held.
void VuveZirVectorEditor::copyPaths() {
    std::vector<VuveZirVectorPath> copied;
    for (const VuveZirVectorPath& contour : paths()) {
        const bool selected =
            std::any_of(contour.nodes.begin(), contour.nodes.end(),
                        [&](const VuveZirVectorNode& node) { return selection_.contains(node.id); });
        if (selected) copied.push_back(contour);
    }
    if (copied.empty()) return;
    pasteboard_->write(VuveZirVectorPayload::encode(copied));
    setMessage("Copied " + std::to_string(copied.size()) + " contours. Paste into any glyph.");
}

void VuveZirVectorEditor::pastePaths() {
    std::weak_ptr<int> alive = lifetime_;
    pasteboard_->read([this, alive](std::optional<std::string> bytes) {
        // The answer may come after the editor is gone, so the token is checked before any member
        // is touched.
        if (alive.expired()) return;
        paste(bytes);
    });
}

void VuveZirVectorEditor::paste(const std::optional<std::string>& bytes) {
    std::optional<std::vector<VuveZirVectorPath>> decoded;
    if (bytes) decoded = VuveZirVectorPayload::decode(*bytes);
    if (!decoded) {
        setMessage(pasteMessage);
        return;
    }
    if (decoded->empty()) return;
    std::vector<VuveZirVectorPath> next = paths();
    NodeIds pasted;
    for (VuveZirVectorPath& contour : *decoded) {
        // Fresh ids let the same payload be pasted repeatedly, or into the glyph it came from,
        // without two nodes sharing an id that the selection would match twice.
        contour.id = makeUuid();
        for (VuveZirVectorNode& node : contour.nodes) {
            node.id = makeUuid();
            pasted.insert(node.id);
        }
        next.push_back(std::move(contour));
    }
    // The new ids are selected only once the contours holding them have been accepted.
    if (apply(next, true)) setSelection(std::move(pasted));
}

}  // namespace glyphmere
