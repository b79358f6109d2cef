/*
 * Computes the maxp table from the glyph records: maxpFields gathers the maxima and the struct is
 * then serialised as it stands.
 */
#include "letterform/export/truetype/MaxpTable.hpp"

#include <algorithm>

#include "letterform/document/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

MaxpFields maxpFields(const std::vector<GlyphRecord>& glyphs) {
    // Points and contours are maximised separately, so the two results can come from different
    // glyphs; an empty list gives 0 for both.
    long maxPoints = 0, maxContours = 0;
    for (const GlyphRecord& g : glyphs) {
        maxPoints = std::max(maxPoints, g.pointCount);
        maxContours = std::max(maxContours, g.contourCount);
    }
    // Tested before the casts below, which would wrap 65536 to 0.
    if (maxPoints >= 65536 || maxContours >= 65536)
        throw ExportError::valueOutOfRange("maximum glyph profile");
    MaxpFields f;
    f.numGlyphs = static_cast<std::uint16_t>(glyphs.size());
    f.maxPoints = static_cast<std::uint16_t>(maxPoints);
    f.maxContours = static_cast<std::uint16_t>(maxContours);
    return f;
}

Bytes maxpTable(const MaxpFields& f) {
    return fieldBytes(f);
}

Bytes maxpTable(const std::vector<GlyphRecord>& glyphs) {
    return maxpTable(maxpFields(glyphs));
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
