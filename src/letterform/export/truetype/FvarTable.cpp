/*
 * Fills the fvar fields for a font with two weights and turns them into bytes.
 */
#include "letterform/export/truetype/FvarTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

Bytes fvarTable(const FvarFields& f) {
    return fieldBytes(f);
}

Bytes fvarTable(std::uint16_t weight0, std::uint16_t weight1) {
    FvarFields f;
    f.axis.minValue = fixedWeight(weight0);
    f.axis.defaultValue = fixedWeight(weight0);
    f.axis.maxValue = fixedWeight(weight1);
    // These name IDs follow the axis's 256; the name table must supply the texts.
    f.instances = {FvarInstance{257, 0, fixedWeight(weight0)}, FvarInstance{258, 0, fixedWeight(weight1)}};
    return fvarTable(f);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
