#include "letterform/export/truetype/StatTable.hpp"

#include "letterform/export/truetype/FvarTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

Bytes statTable(const StatFields& f) {
    return fieldBytes(f);
}

Bytes statTable(std::uint16_t weight0, std::uint16_t weight1, bool defaultIsRegular) {
    StatFields f;
    f.axisValues = {StatAxisValue{1, 0, static_cast<std::uint16_t>(defaultIsRegular ? 0x0002 : 0), 257,
                                  fixedWeight(weight0)},
                    StatAxisValue{1, 0, 0, 258, fixedWeight(weight1)}};
    return statTable(f);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
