#pragma once
#include <vector>

#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::test {

// The four control glyphs every exported font starts with, and the characters mapped to them.
inline std::vector<VuveZirTrueTypeExporter::GlyphRecord> controlGlyphs() {
    using namespace VuveZirTrueTypeExporter;
    return {notdefGlyph(), emptyGlyph(0), emptyGlyph(300), emptyGlyph(300)};
}

inline VuveZirTrueTypeExporter::CharacterMap controlMap() {
    return {{0x00, 1}, {0x08, 1}, {0x1D, 1}, {0x0D, 2}, {0x09, 3}, {0xA0, 3}, {0x20, 3}};
}

}  // namespace glyphmere::test
