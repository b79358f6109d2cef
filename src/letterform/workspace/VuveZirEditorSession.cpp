/*
 * Creates and renews the glyph edit token and holds one Bézier editor, replaced when its key
 * changes.
 */
#include "letterform/workspace/VuveZirEditorSession.hpp"

#include "platform/Uuid.hpp"

namespace glyphmere {

VuveZirEditorSession::VuveZirEditorSession() : glyphEditRevision_(makeUuid()) {}

VuveZirEditorSession::~VuveZirEditorSession() = default;

void VuveZirEditorSession::renewGlyphEditRevision() {
    setGlyphEditRevision(makeUuid());
}

VuveZirVectorEditor& VuveZirEditorSession::vector(const std::string& key, const VuveZirGlyph& glyph,
                                                  const VuveZirMetrics& metrics) {
    if (vectorEditor_ && key == vectorKey_) return *vectorEditor_;
    // The previous editor is destroyed here, so references and pointers from earlier calls must
    // not be used afterwards.
    vectorEditor_ = std::make_unique<VuveZirVectorEditor>(glyph, metrics);
    vectorKey_ = key;
    return *vectorEditor_;
}

}  // namespace glyphmere
